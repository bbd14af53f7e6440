/*
 * Checks a folder's entries against the widths of their encoded fields and then hands the whole
 * list to EncodeEntries. The checks run over all entries first, so a bad one throws before any
 * encoding starts. The folder name serves only the messages.
 */
#include "package/writer/draft_checks.h"
#include "package/writer/writer.h"

namespace package::writer {

namespace {

constexpr size_t MaxCounted = 255;
// The largest value of four bits; 16 would need a fifth.
constexpr uint8_t MaxIconIndex = 15;

// Lengths are counted in bytes and must fit one byte: 255 passes, 256 is refused. An empty string
// passes.
void CheckCounted(const std::string& value, const std::string& what, const std::string& folder) {
    if (value.size() > MaxCounted)
        Refuse(what + " \"" + value + "\" in folder " + folder + " is " + std::to_string(value.size()) +
               " bytes long; at most 255 fit.");
}

void CheckIconIndex(uint8_t index, const std::string& what, const std::string& folder) {
    if (index > MaxIconIndex)
        Refuse("the icon index " + std::to_string(index) + " of " + what + " in folder " + folder +
               " is beyond 15, the largest an entry holds.");
}

}  // namespace

// Each get_if gives null unless the entry is of that kind, so exactly one branch at most applies.
// An entry of another kind reaches the encoder without a check here, so a new kind with limited
// fields needs its own branch.
std::string EncodeEntryBlock(const std::vector<Entry>& entries, const std::string& folder) {
    for (const Entry& entry : entries) {
        if (auto s = std::get_if<ShortcutEntry>(&entry)) {
            CheckCounted(s->Name, "the shortcut name", folder);
            CheckCounted(s->Description, "the description of shortcut " + s->Name, folder);
            CheckCounted(s->Arguments, "the arguments of shortcut " + s->Name, folder);
            CheckIconIndex(s->IconIndex, "shortcut " + s->Name, folder);
        } else if (auto u = std::get_if<UrlEntry>(&entry)) {
            CheckCounted(u->Address, "the web address", folder);
            CheckCounted(u->Name, "the internet shortcut name", folder);
            CheckIconIndex(u->IconIndex, "internet shortcut " + u->Name, folder);
        } else if (auto f = std::get_if<FileEntry>(&entry)) {
            // Flags share the four-bit limit: 0x0F passes and 0x10 is refused, as it has a bit
            // outside the low four.
            if (f->Flags > 0x0F)
                Refuse("the flags " + std::to_string(f->Flags) + " of the entry for file number " +
                       std::to_string(f->FileNumber) + " in folder " + folder + " do not fit in four bits.");
        }
    }
    return EncodeEntries(entries);
}

}  // namespace package::writer
