#include "package/filetypes.h"

#include "base/ansi.h"
#include "base/lereader.h"
#include "package/compressed.h"
#include "package/plain_name_checks.h"

namespace package {

namespace {

constexpr char FormFeed = '\f';

}  // namespace

std::string FileTypeDisplayText(const TFileType& type) {
    std::string text = type.Extension + " -> " + type.Description;
    if (type.Actions.empty()) return text;
    text += " (";
    // Two actions give for example ".txt -> Text file (open, print)"; a type without actions has
    // no brackets.
    for (size_t i = 0; i < type.Actions.size(); ++i) {
        if (i) text += ", ";
        text += type.Actions[i].first;
    }
    return text + ")";
}

std::vector<TFileType> DecodeFileTypes(const std::string& block) {
    base::LeReader in(block, "the file types");
    std::vector<TFileType> types;
    while (!in.AtEnd()) {
        TFileType t;
        t.Register = in.U8() != 0;
        t.Description = in.UpTo(FormFeed);
        t.Extension = in.UpTo(FormFeed);
        t.IconFile = in.U16();
        t.IconIndex = in.U8();
        uint8_t count = in.U8();
        std::string what = "the file type " + t.Extension;
        CheckOneLine(t.Extension, "the extension of a file type");
        CheckOneLine(t.Description, "the description of " + what);
        for (uint8_t i = 0; i < count; ++i) {
            TFileTypeAction a;
            a.Verb = in.UpTo(FormFeed);
            a.ProgramFile = in.U16();
            a.Arguments = in.UpTo(FormFeed);
            CheckOneLine(a.Verb, "an action's verb of " + what);
            CheckOneLine(a.Arguments, "the arguments of an action of " + what);
            t.Actions.emplace_back(base::AnsiLowerCase(a.Verb), std::move(a));
        }
        types.push_back(std::move(t));
    }
    return types;
}

std::string EncodeFileTypes(const std::vector<TFileType>& types) {
    std::string out;
    for (const TFileType& t : types) {
        out += static_cast<char>(t.Register ? 1 : 0);
        out += t.Description + FormFeed;
        out += t.Extension + FormFeed;
        base::AppendLe16(out, t.IconFile);
        out += static_cast<char>(t.IconIndex);
        out += static_cast<char>(t.Actions.size());
        for (const auto& [key, a] : t.Actions) {
            // Writes the verb as stored, not the lower-cased key, so its spelling survives
            // decoding and encoding.
            out += a.Verb + FormFeed;
            base::AppendLe16(out, a.ProgramFile);
            out += a.Arguments + FormFeed;
        }
    }
    return out;
}

void ReadFileTypes(Package& package, FileTypeList& fileTypes) {
    ReadingScope scope(package, "the file types");
    // The whole block is decoded before the first type is appended, so a record cut short leaves
    // the list unchanged.
    for (TFileType& t : DecodeFileTypes(ReadCompressedBlock(package))) {
        std::string text = FileTypeDisplayText(t);
        fileTypes.emplace_back(std::move(text), std::move(t));
    }
}

}  // namespace package
