/*
 * Encodes a draft's sections into one growing string, in the fixed order set by EncodeSections,
 * with most parts as compressed blocks. Start-up files come before the draft's own files in every
 * array of the file table, and that order gives the file numbers. Positions, sizes and checksums
 * of the draft's files are not known at this stage, so zeros hold their places and EncodedSections
 * keeps the offsets of those arrays. Counts and lengths are narrowed here without a test, so
 * CheckDraft has to accept the draft first.
 */
#include "package/writer/sections.h"

#include "base/crc32.h"
#include "package/writer/bytes.h"

namespace package::writer {

namespace {

// Both marks stand where a subfolder's length byte would, so one byte tells a further subfolder
// (up to 253) from the end of the list.
constexpr uint8_t EntryBlockFollows = 254;
constexpr uint8_t NoEntries = 255;

// Every item gets a line end, the last one too: {a, b} becomes 6 bytes. A line break inside an
// item would add a line and shift all that follow, hence CheckLine.
std::string Lines(const std::vector<std::string>& items) {
    std::string text;
    for (const std::string& item : items) text += item + "\r\n";
    return text;
}

void EncodeHeader(std::string& out, const PackageDraft& d) {
    PutI32(out, d.VolumeSize);
    out += CompressBlock(Lines(d.Texts.empty() ? DefaultTexts() : d.Texts), "the text table");
    out += CompressBlock(EncodeHeaderFields(d.Fields, d.BackgroundWindow), "the header fields");
    PutU8(out, d.GradientWindow ? 1 : 0);
    PutU8(out, d.BackgroundWindow ? 1 : 0);
    // The flag byte just written tells whether this record follows, so the two must agree.
    if (d.BackgroundWindow) out += CompressBlock(EncodeBackground(d.Background), "the background record");
}

void EncodeStartupFiles(std::string& out, const std::vector<StartupItem>& items) {
    for (const StartupItem& item : items) out += CompressBlock(item.Data, "the start-up file " + item.Name);
}

void EncodeComponents(std::string& out, const std::vector<TComponent>& components) {
    PutU8(out, static_cast<uint8_t>(components.size()));
    for (const TComponent& c : components) out += CompressBlock(EncodeComponent(c), "the component " + c.Name);
}

// Subfolders first, depth first, then the folder's own entry block.
void EncodeChildren(std::string& out, const TComponentFolder& folder) {
    // A root holding only bin, which has entries but no subfolders, gives 3, "bin", 254, the entry
    // block of bin, and then 255 for the root itself.
    for (const auto& [name, child] : folder.Children) {
        PutU8(out, static_cast<uint8_t>(child->RawName.size()));
        out += child->RawName;
        EncodeChildren(out, *child);
    }
    if (folder.Entries.empty()) {
        PutU8(out, NoEntries);
    } else {
        PutU8(out, EntryBlockFollows);
        out += CompressBlock(folder.Entries, "the entry block of folder " + folder.RawName);
    }
}

void EncodeFolderTrees(std::string& out, const std::vector<TComponent>& components) {
    for (const TComponent& c : components) {
        if (c.Folders) {
            EncodeChildren(out, *c.Folders);
        } else {
            // Gives the same byte as a tree with no folders or entries. Trees carry no component
            // number, so leaving it out would hand the next tree to the wrong component.
            PutU8(out, NoEntries);
        }
    }
}

void EncodeFileTable(EncodedSections& s, const PackageDraft& d, const std::vector<StartupItem>& startup) {
    std::string& out = s.Bytes;
    std::vector<std::string> names;
    names.reserve(d.Files.size());
    for (const DraftFile& f : d.Files) names.push_back(f.Name);
    out += CompressBlock(Lines(names), "the file names");

    // The offset is the start of the whole array, start-up files included. With two of them, the
    // position of the draft's first file lies 8 bytes further on.
    s.FileDataPosAt = out.size();
    // Start-up files have their data in blocks of their own earlier in the sections, so they get
    // -1 instead of a position.
    for (size_t i = 0; i < startup.size(); ++i) PutI32(out, -1);
    for (size_t i = 0; i < d.Files.size(); ++i) PutI32(out, 0);
    for (const StartupItem& item : startup) PutI32(out, item.Facts.Date);
    for (const DraftFile& f : d.Files) PutI32(out, f.Date);
    auto putVersion = [&out](const FileVersion& v) {
        PutU32(out, v.Low);
        PutU32(out, v.High);
    };
    for (const StartupItem& item : startup) putVersion(item.Facts.Version);
    for (const DraftFile& f : d.Files) putVersion(f.Version);
    s.FileSizesAt = out.size();
    // Start-up data is in memory, so its size and CRC are final here; CheckStartupFile has kept
    // the size within an Int32.
    for (const StartupItem& item : startup) PutI32(out, static_cast<int32_t>(item.Data.size()));
    for (size_t i = 0; i < d.Files.size(); ++i) PutI32(out, 0);
    s.FileCrcsAt = out.size();
    for (const StartupItem& item : startup) PutU32(out, base::UpdateCrc32(0, item.Data.data(), item.Data.size()));
    for (size_t i = 0; i < d.Files.size(); ++i) PutU32(out, 0);
}

void EncodeFinishOptions(std::string& out, const FinishOptions& f) {
    PutU8(out, f.FinishFlags);
    if (f.FinishFlags & finish::RunProgram) {
        PutU16(out, f.RunFileIndex);
        out += CompressBlock(f.RunParameters, "the parameters of the program to run when done");
    }
    // Always written, since 0 is what says that no uninstall program and no parameters follow.
    PutU16(out, f.UninstallRunIndex);
    if (f.UninstallRunIndex != 0)
        out += CompressBlock(f.UninstallRunParameters, "the parameters of the uninstall program");
    PutU8(out, f.UninstallShortcut ? 1 : 0);
}

}  // namespace

// The order of the calls sets the file numbers. With only an icon and a license named, they are 0
// and 1 and the draft's first file is 2. A file without a name takes no number.
std::vector<StartupItem> NamedStartupFiles(const PackageDraft& d) {
    const HeaderFieldValues& f = d.Fields;
    std::vector<StartupItem> items;
    auto add = [&items](const char* role, const std::string& name, const std::string& data, const StartupFacts& facts) {
        if (!name.empty()) items.push_back({role, name, data, facts});
    };
    add("icon", f.IconFile, d.IconData, d.IconFacts);
    add("readme", f.ReadmeFile, d.ReadmeData, d.ReadmeFacts);
    add("license", f.LicenseFile, d.LicenseData, d.LicenseFacts);
    add("supportdll", f.SupportDll, d.SupportDllData, d.SupportDllFacts);
    if (d.BackgroundWindow) add("background", f.BackgroundImage, d.BackgroundImageData, d.BackgroundImageFacts);
    return items;
}

// The list of start-up files is made once and used for the count, the data blocks and the file
// table, so the three agree. The offsets kept in the result count from the start of Bytes, so
// anything put in front of it must be added to them.
EncodedSections EncodeSections(const PackageDraft& d) {
    EncodedSections s;
    std::vector<StartupItem> startup = NamedStartupFiles(d);
    s.StartupCount = startup.size();
    EncodeHeader(s.Bytes, d);
    EncodeStartupFiles(s.Bytes, startup);
    EncodeComponents(s.Bytes, d.Components);
    EncodeFileTable(s, d, startup);
    EncodeFolderTrees(s.Bytes, d.Components);
    s.Bytes += CompressBlock(d.RegistryData, "the registry block");
    s.Bytes += CompressBlock(EncodeFileTypes(d.FileTypes), "the file types");
    EncodeFinishOptions(s.Bytes, d.Finish);
    return s;
}

}  // namespace package::writer
