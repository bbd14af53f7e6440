/*
 * Prints a package that has already been read as sections of plain text for a terminal. DumpText
 * makes a TextDump, whose Run calls one method per section in the order of the output, and each of
 * them appends to the same stream. Heading and Row give the sections their common look, while
 * lists such as components and files lay out their own lines. Package texts are converted to UTF-8
 * on the way out, and numbers that point to files go through FileRef, so a bad number is shown and
 * does not stop the dump.
 */
#include <cstdio>
#include <sstream>

#include "base/crc32.h"
#include "base/errors.h"
#include "package/entries.h"
#include "base/windows_1252.h"
#include "tools/vpack/dump.h"
#include "tools/vpack/registry_listing.h"

namespace vpack {

using namespace package;
using base::AnsiToUtf8;

namespace {

// Package text shown on the terminal, quoted.
std::string Q(std::string_view ansi) { return "\"" + AnsiToUtf8(ansi) + "\""; }

std::string Hex32(uint32_t v) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%08x", v);
    return text;
}

std::string Hex8(uint8_t v) {
    char text[8];
    std::snprintf(text, sizeof text, "0x%02x", v);
    return text;
}

std::string YesNo(bool v) { return v ? "yes" : "no"; }

// Gives "3 demo.exe" for a file in the table and "99 (no such file)" for a number beyond it.
// NoFile is tested first because it stands for a deliberate absence, not a bad reference.
std::string FileRef(const FileTable& t, uint16_t number) {
    if (number == NoFile) return "none";
    return std::to_string(number) + (t.IsValid(number) ? " " + AnsiToUtf8(t.FileNameOf(number)) : " (no such file)");
}

// Holds references into the dumped package, which must outlive it, and gathers the text in out_.
// Meant for a single Run: a second one would append all sections again.
class TextDump {
public:
    explicit TextDump(const DumpedPackage& d) : d_(d), c_(d.Contents), t_(d.Contents.Files) {}

    std::string Run() {
        Package();
        Texts();
        Header();
        Background();
        Startup();
        Components();
        Files();
        Registry();
        FileTypes();
        Finish();
        return out_.str();
    }

private:
    // The stream position is 0 only before the first heading, so the blank line comes between
    // sections and not at the top.
    void Heading(const std::string& title) { out_ << (out_.tellp() > 0 ? "\n" : "") << title << "\n"; }
    void Row(const std::string& label, const std::string& value) {
        char head[40];
        // Pads the label to 18 characters so the values line up at column 21. A longer label
        // pushes its value to the right, and one beyond 36 is cut by the buffer. The value goes
        // straight to the stream and may have any length.
        std::snprintf(head, sizeof head, "  %-18s ", label.c_str());
        out_ << head << value << "\n";
    }

    void Package() {
        Heading("Package " + d_.Path);
        Row("DataOffset", std::to_string(c_.DataOffset));
        Row("VolumeSize", std::to_string(c_.VolumeSize) + (c_.VolumeSize > 0 ? "" : " (one file)"));
    }

    void Texts() {
        Heading("Texts (" + std::to_string(c_.Header.Texts.size()) + " items)");
        for (size_t i = 0; i < c_.Header.Texts.size(); ++i) Row(std::to_string(i), Q(c_.Header.Texts[i]));
    }

    void Header() {
        const HeaderFieldValues& f = c_.Fields;
        Heading("Header");
        // Fields that matter only with a background window are left out when the package does not
        // use one.
        for (const package::HeaderFieldRole& role : package::HeaderFieldRoles())
            if (!role.BackgroundOnly || c_.Header.BackgroundWindow) Row(role.Name, FieldText(f, role));
        std::string asked;
        // Bit k stands for field k + 1: a mask of 0x05 has bits 0 and 2 set and prints "fields 1,
        // 3".
        for (int k = 0; k < 4; ++k)
            if (f.IdentityMask & (1 << k)) asked += (asked.empty() ? "" : ", ") + std::to_string(k + 1);
        Row("IdentityFields",
            Hex8(f.IdentityMask) + (asked.empty() ? " (no identity page)" : " (fields " + asked + ")"));
        Row("GradientWindow", YesNo(c_.Header.GradientWindow));
        Row("BackgroundWindow", YesNo(c_.Header.BackgroundWindow));
    }

    // The release date with the calendar date it stands for.
    static std::string FieldText(const HeaderFieldValues& f, const package::HeaderFieldRole& role) {
        std::string text = Q(f.*role.Member);
        if (role.Member != &HeaderFieldValues::ReleaseDate) return text;
        std::optional<std::string> released = IsoReleaseDate(f);
        // The quoted raw text is shown in both cases, so a field that is no day number can still
        // be read.
        return text + (released ? " (" + *released + ")" : " (not a day number)");
    }

    static std::string FontText(const TFontRecord& f) {
        std::string text = Q(f.Name) + ", " + std::to_string(f.Size) + " pt, colour " + Hex32(f.Color);
        const char* const styles[] = {"bold", "italic", "underline", "strikeout"};
        // The style is a bit mask in the order of the array: 5 is 1 + 4, which adds "bold" and
        // "underline".
        for (int k = 0; k < 4; ++k)
            if (f.Style & (1 << k)) text += std::string(", ") + styles[k];
        return text;
    }

    void Background() {
        // Without a background the whole section is left out, heading included.
        if (!c_.Header.Background) return;
        const TBackground& b = *c_.Header.Background;
        Heading("Background");
        Row("TopColor", Hex32(b.TopColor));
        Row("BottomColor", Hex32(b.BottomColor));
        Row("TopShadowColor", Hex32(b.TopShadowColor));
        Row("BottomShadowColor", Hex32(b.BottomShadowColor));
        Row("ImageTransparent", YesNo(b.ImageTransparent));
        Row("TopShadow", YesNo(b.TopShadow));
        Row("BottomShadow", YesNo(b.BottomShadow));
        Row("TopFont", FontText(b.TopFont));
        Row("BottomFont", FontText(b.BottomFont));
    }

    void Startup() {
        Heading("Start-up files (" + std::to_string(c_.StartupFiles.size()) + ")");
        for (size_t i = 0; i < c_.StartupFiles.size(); ++i) {
            const StartupFile& f = c_.StartupFiles[i];
            // The CRC is worked out from the data here; these files have no row in the file table
            // below.
            Row(std::to_string(i) + " " + f.Role, Q(f.Name) + ", " + std::to_string(f.Data.size()) + " bytes, CRC " +
                                                      Hex32(base::UpdateCrc32(0, f.Data.data(), f.Data.size())));
        }
    }

    void Entry(const package::Entry& entry, const std::string& indent) {
        out_ << indent;
        if (auto f = std::get_if<FileEntry>(&entry)) {
            // Indexed by the overwrite mode, which must lie in 0 to 3. Modes 2 and 3 read the same
            // in the text; the JSON form keeps the number.
            const char* const modes[] = {"replace if different", "replace if older", "never replace", "never replace"};
            out_ << "file " << FileRef(t_, f->FileNumber) << ", " << modes[f->OverwriteMode()]
                 << (f->RegisterAfterInstall() ? ", register" : "");
        } else if (auto s = std::get_if<ShortcutEntry>(&entry)) {
            // The int{} around the icon index makes the stream print a number; a byte-sized value
            // would come out as a character.
            out_ << "shortcut " << Q(s->Name) << " to " << FileRef(t_, s->Target) << ", description "
                 << Q(s->Description) << ", arguments " << Q(s->Arguments) << ", icon " << int{s->IconIndex} << " of "
                 << FileRef(t_, s->IconFile);
        } else if (auto u = std::get_if<UrlEntry>(&entry)) {
            out_ << "internet shortcut " << Q(u->Name) << " to " << Q(u->Address) << ", icon " << int{u->IconIndex}
                 << " of " << FileRef(t_, u->IconFile);
        }
        out_ << "\n";
    }

    void Entries(const TComponentFolder& folder, const std::string& where, const std::string& indent) {
        try {
            // The list is decoded completely before the first entry is printed, so a damaged list
            // gives only the message in brackets and no partial output.
            for (const package::Entry& entry : DecodeEntries(folder.Entries, where)) Entry(entry, indent);
        } catch (const base::Exception& e) {
            out_ << indent << "(" << e.what() << ")\n";
        }
    }

    // Prints the subfolders of `parent`, each followed by its entries and then its own subfolders,
    // two spaces further in per level. The line shows the raw name, while the path for error
    // messages is made of the map keys.
    void Folder(const TComponentFolder& parent, const std::string& path, const std::string& indent) {
        for (const auto& [name, folder] : parent.Children) {
            std::string where = path.empty() ? name : path + "\\" + name;
            out_ << indent << AnsiToUtf8(folder->RawName) << "\\" << (folder->Shared ? " (shared)" : "") << "\n";
            Entries(*folder, where, indent + "  ");
            Folder(*folder, where, indent + "  ");
        }
    }

    void Components() {
        Heading("Components (" + std::to_string(c_.Components.size()) + ")");
        for (size_t i = 0; i < c_.Components.size(); ++i) {
            const TComponent& c = c_.Components[i];
            std::string needs;
            // A dependency is an index into the component list. One past the end is shown as "(no
            // component 9)" instead of being looked up.
            for (uint8_t d : c.Dependencies)
                needs +=
                    (needs.empty() ? "" : ", ") +
                    (d < c_.Components.size() ? Q(c_.Components[d].Name) : "(no component " + std::to_string(d) + ")");
            out_ << "  " << i << " " << Q(c.Name) << (c.Visible ? ", visible" : ", invisible")
                 << (c.Selected ? ", selected" : ", not selected") << (needs.empty() ? "" : ", needs " + needs) << "\n";
            if (!c.Description.empty()) out_ << "    description " << Q(c.Description) << "\n";
            // Entries in the root belong to no named folder, so they are printed here, before the
            // walk through the folders.
            if (!c.Folders->Entries.empty()) Entries(*c.Folders, "the root of " + c.Name, "    ");
            Folder(*c.Folders, "", "    ");
        }
    }

    void Files() {
        Heading("File table (" + std::to_string(t_.Count()) + " files, the last is the uninstaller)");
        out_ << "  No    Position    Date                 Version          Size        CRC         Check  Name\n";
        for (size_t i = 0; i < t_.Count(); ++i) {
            // Checks is filled only when the data were verified, so Verified has to be tested
            // before it is indexed.
            std::string check = !d_.Verified ? "-" : d_.Checks[i].Problem.empty() ? "ok" : d_.Checks[i].Problem;
            char row[160];
            // Eleven places hold the longest 32-bit number, "-2147483648". The columns add up to
            // 82 characters, well within the buffer; the check result and the name have no fixed
            // limit and go to the stream directly.
            std::snprintf(row, sizeof row, "  %-5zu %-11d %-20s %-16s %-11d %-11s ", i, t_.FileDataPos[i],
                          DosDateText(t_.FileDates[i]).c_str(), VersionText(t_.FileVersions[i]).c_str(),
                          t_.FileSizes[i], Hex32(t_.FileCrcs[i]).c_str());
            out_ << row << check << "  " << AnsiToUtf8(t_.FileNameOf(static_cast<uint32_t>(i))) << "\n";
        }
    }

    void Registry() {
        Heading("Registry block (" + std::to_string(c_.RegistryData.size()) + " bytes)");
        // The listing comes back in the package's code page, so each line is converted here.
        for (const std::string& line : DescribeRegistryBlock(c_.RegistryData)) out_ << "  " << AnsiToUtf8(line) << "\n";
    }

    void FileTypes() {
        Heading("File types (" + std::to_string(c_.FileTypes.size()) + ")");
        for (const auto& [text, type] : c_.FileTypes) {
            out_ << "  " << AnsiToUtf8(text) << ", register " << YesNo(type.Register) << ", icon "
                 << int{type.IconIndex} << " of " << FileRef(t_, type.IconFile) << "\n";
            for (const auto& [verb, a] : type.Actions)
                out_ << "    " << Q(a.Verb) << ": " << FileRef(t_, a.ProgramFile) << " " << Q(a.Arguments) << "\n";
        }
    }

    void Finish() {
        const FinishOptions& f = c_.Finish;
        Heading("Finish options");
        std::string names;
        const std::pair<uint8_t, const char*> flags[] = {{finish::RestartWindows, "restart-windows"},
                                                         {finish::OpenMenuFolder, "open-menu-folder"},
                                                         {finish::RunProgram, "run-program"},
                                                         {finish::KeepDonePage, "keep-done-page"}};
        // Only the four known bits get names; any other bit can be seen in the hex value alone.
        for (const auto& [bit, name] : flags)
            if (f.FinishFlags & bit) names += std::string(names.empty() ? "" : ", ") + name;
        Row("FinishFlags", Hex8(f.FinishFlags) + (names.empty() ? "" : " (" + names + ")"));
        // The program and its parameters are shown only when the flag asks for it to be run.
        if (f.FinishFlags & finish::RunProgram) {
            Row("RunFileIndex", FileRef(t_, f.RunFileIndex));
            Row("RunParameters", Q(f.RunParameters));
        }
        // Here 0 means that nothing is run, unlike the other file numbers, which use NoFile for
        // that.
        Row("UninstallRunIndex", f.UninstallRunIndex ? FileRef(t_, f.UninstallRunIndex) : "0 (none)");
        if (f.UninstallRunIndex) Row("UninstallRunParams", Q(f.UninstallRunParameters));
        Row("UninstallShortcut", YesNo(f.UninstallShortcut));
    }

    const DumpedPackage& d_;
    const PackageContents& c_;
    const FileTable& t_;
    std::ostringstream out_;
};

}  // namespace

// The temporary lives until Run has returned its string by value, so nothing refers to it
// afterwards.
std::string DumpText(const DumpedPackage& dumped) { return TextDump(dumped).Run(); }

}  // namespace vpack
