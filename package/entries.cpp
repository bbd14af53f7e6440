#include "package/entries.h"

#include "base/lereader.h"

namespace package {

namespace {

enum : uint8_t { UrlType = 2, ShortcutType = 4, FileType = 8 };

void PutCounted(std::string& out, const std::string& s) {
    // The length has to fit one byte, so a longer text is cut: 300 characters are stored as the
    // byte 255 and the first 255 characters.
    size_t n = s.size() > 255 ? 255 : s.size();
    out += static_cast<char>(n);
    out.append(s, 0, n);
}

}  // namespace

std::vector<Entry> DecodeEntries(std::string_view block, const std::string& folder) {
    base::LeReader in(block, "the entry block of folder " + folder);
    std::vector<Entry> entries;
    while (!in.AtEnd()) {
        uint8_t first = in.U8();
        switch (first >> 4) {
            case FileType: entries.push_back(FileEntry{static_cast<uint8_t>(first & 0x0F), in.U16()}); break;
            case ShortcutType: {
                ShortcutEntry s;
                s.Target = in.U16();
                s.Name = in.CountedString();
                s.Description = in.CountedString();
                s.Arguments = in.CountedString();
                s.IconIndex = in.U8() & 0x0F;
                s.IconFile = in.U16();
                entries.push_back(std::move(s));
                break;
            }
            case UrlType: {
                UrlEntry u;
                u.Address = in.CountedString();
                u.Name = in.CountedString();
                u.IconIndex = in.U8() & 0x0F;
                u.IconFile = in.U16();
                entries.push_back(std::move(u));
                break;
            }
            default: break;
        }
    }
    return entries;
}

std::string EncodeEntries(const std::vector<Entry>& entries) {
    std::string out;
    for (const Entry& entry : entries) {
        if (auto f = std::get_if<FileEntry>(&entry)) {
            out += static_cast<char>(FileType << 4 | (f->Flags & 0x0F));
            base::AppendLe16(out, f->FileNumber);
        } else if (auto s = std::get_if<ShortcutEntry>(&entry)) {
            out += static_cast<char>(ShortcutType << 4);
            base::AppendLe16(out, s->Target);
            PutCounted(out, s->Name);
            PutCounted(out, s->Description);
            PutCounted(out, s->Arguments);
            // The low four bits are kept, as in decoding: an index of 16 is stored as 0.
            out += static_cast<char>(s->IconIndex & 0x0F);
            base::AppendLe16(out, s->IconFile);
        } else if (auto u = std::get_if<UrlEntry>(&entry)) {
            out += static_cast<char>(UrlType << 4);
            PutCounted(out, u->Address);
            PutCounted(out, u->Name);
            out += static_cast<char>(u->IconIndex & 0x0F);
            base::AppendLe16(out, u->IconFile);
        }
    }
    return out;
}

}  // namespace package
