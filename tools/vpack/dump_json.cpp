/*
 * Writes a package that has already been read as a single JSON object. DumpJson adds the keys one
 * after another, and the ordered JSON type keeps them in that order; the helpers either return a
 * value for one key or add several keys to the object they are given. Package texts pass through
 * Text, because the library refuses to print strings that are not valid UTF-8. Damaged entry lists
 * and registry blocks are recorded inside the output, so the rest of the package is still shown.
 */
#include <nlohmann/json.hpp>

#include "base/crc32.h"
#include "base/errors.h"
#include "base/windows_1252.h"
#include "package/entries.h"
#include "tools/vpack/dump.h"
#include "tools/vpack/registry_listing.h"

namespace vpack {

using namespace package;
using Json = nlohmann::ordered_json;

namespace {

// Package texts are Windows-1252; JSON is UTF-8.
Json Text(std::string_view ansi) { return base::AnsiToUtf8(ansi); }

Json Texts(const std::vector<std::string>& values) {
    // Starts as an explicit array so that an empty list prints as [] and not as null.
    Json list = Json::array();
    for (const std::string& v : values) list.push_back(Text(v));
    return list;
}

// Widening to 64 bits keeps the value of signed and unsigned 32-bit numbers alike: a CRC above
// 0x7fffffff stays positive, and a negative number stays negative.
template <class List>
Json Numbers(const List& values) {
    Json list = Json::array();
    for (auto v : values) list.push_back(static_cast<int64_t>(v));
    return list;
}

Json Font(const TFontRecord& f) {
    return {{"Name", Text(f.Name)}, {"Color", f.Color}, {"Size", f.Size}, {"Style", f.Style}};
}

Json Background(const std::optional<TBackground>& background) {
    // The key "Background" is written in either case, with null for a package that has none.
    if (!background) return nullptr;
    const TBackground& b = *background;
    return {{"TopColor", b.TopColor},
            {"BottomColor", b.BottomColor},
            {"TopShadowColor", b.TopShadowColor},
            {"BottomShadowColor", b.BottomShadowColor},
            {"ImageTransparent", b.ImageTransparent},
            {"TopShadow", b.TopShadow},
            {"BottomShadow", b.BottomShadow},
            {"TopFont", Font(b.TopFont)},
            {"BottomFont", Font(b.BottomFont)}};
}

// Adds the name only when the number is in the file table. For other numbers the key is left out,
// and the bare number beside it is all a reader gets.
void FileName(Json& object, const char* key, const FileTable& t, uint16_t number) {
    if (t.IsValid(number)) object[key] = Text(t.FileNameOf(number));
}

// "Type" tells a reader which keys to expect, as each of the three kinds of entry has its own set.
// File numbers are written raw, and a file or a shortcut target gets its name beside the number.
Json EntryObject(const Entry& entry, const FileTable& t) {
    Json j = Json::object();
    if (auto f = std::get_if<FileEntry>(&entry)) {
        j["Type"] = "file";
        j["FileNumber"] = f->FileNumber;
        FileName(j, "FileName", t, f->FileNumber);
        j["Overwrite"] = f->OverwriteMode();
        j["Register"] = f->RegisterAfterInstall();
        j["Flags"] = f->Flags;
    } else if (auto s = std::get_if<ShortcutEntry>(&entry)) {
        j["Type"] = "shortcut";
        j["Target"] = s->Target;
        FileName(j, "TargetName", t, s->Target);
        j["Name"] = Text(s->Name);
        j["Description"] = Text(s->Description);
        j["Arguments"] = Text(s->Arguments);
        j["IconIndex"] = s->IconIndex;
        j["IconFile"] = s->IconFile;
    } else if (auto u = std::get_if<UrlEntry>(&entry)) {
        j["Type"] = "url";
        j["Address"] = Text(u->Address);
        j["Name"] = Text(u->Name);
        j["IconIndex"] = u->IconIndex;
        j["IconFile"] = u->IconFile;
    }
    return j;
}

// Decodes the entries of one folder into object[key]. `where` only describes the place for the
// error message.
void Entries(Json& object, const char* key, const TComponentFolder& folder, const std::string& where,
             const FileTable& t) {
    std::vector<Entry> entries;
    try {
        // Assigned only if the whole list decodes, so after an error the array is empty and
        // "EntriesError" holds the reason. The array itself is written either way.
        entries = DecodeEntries(folder.Entries, where);
    } catch (const base::Exception& e) {
        object["EntriesError"] = Text(e.what());
    }
    Json list = Json::array();
    for (const Entry& entry : entries) list.push_back(EntryObject(entry, t));
    object[key] = std::move(list);
}

// Calls itself for the subfolders, building the path as it goes down: "Docs" at the top, then
// "Docs\Images". "Name" is the key the parent files the folder under, "RawName" the text held by
// the folder itself.
Json Folders(const TComponentFolder& parent, const std::string& path, const FileTable& t) {
    Json list = Json::array();
    for (const auto& [name, folder] : parent.Children) {
        std::string where = path.empty() ? name : path + "\\" + name;
        Json j = {{"Name", Text(name)}, {"RawName", Text(folder->RawName)}, {"Shared", folder->Shared}};
        Entries(j, "Entries", *folder, where, t);
        j["Folders"] = Folders(*folder, where, t);
        list.push_back(std::move(j));
    }
    return list;
}

Json Components(const PackageContents& c) {
    Json list = Json::array();
    for (const TComponent& component : c.Components) {
        Json j = {{"Name", Text(component.Name)},
                  {"Visible", component.Visible},
                  {"Selected", component.Selected},
                  {"Dependencies", Numbers(component.Dependencies)},
                  {"Description", Text(component.Description)}};
        // Entries directly in the root are written only if there are any, so most readers should
        // treat "RootEntries" as optional.
        if (!component.Folders->Entries.empty())
            Entries(j, "RootEntries", *component.Folders, "the root of " + component.Name, c.Files);
        j["Folders"] = Folders(*component.Folders, "", c.Files);
        list.push_back(std::move(j));
    }
    return list;
}

// Writes the file table as parallel arrays: position n in each array belongs to file number n.
// Every array therefore needs an element for each file, even where there is nothing to say.
void FileTableFields(Json& j, const DumpedPackage& d) {
    const FileTable& t = d.Contents.Files;
    j["TempFileNames"] = Texts(t.TempFileNames);
    j["FileNames"] = Texts(t.FileNames);
    j["FileDataPos"] = Numbers(t.FileDataPos);
    j["FileDates"] = Numbers(t.FileDates);
    Json dates = Json::array();
    for (int32_t date : t.FileDates) dates.push_back(IsoDateTime(date));
    j["FileDateTimes"] = std::move(dates);
    Json versions = Json::array(), quads = Json::array();
    for (const FileVersion& v : t.FileVersions) {
        // Each version is a pair with the low half first.
        versions.push_back({v.Low, v.High});
        // A file without a version gets null rather than being skipped, which would shift the
        // later files to wrong positions.
        quads.push_back(v.HasVersion() ? Json(VersionText(v)) : Json(nullptr));
    }
    j["FileVersions"] = std::move(versions);
    j["FileVersionTexts"] = std::move(quads);
    j["FileSizes"] = Numbers(t.FileSizes);
    j["FileCrcs"] = Numbers(t.FileCrcs);
    // Without verification "FileChecks" is missing altogether, so unchecked files cannot be
    // mistaken for files that passed.
    if (!d.Verified) return;
    Json checks = Json::array();
    for (const FileCheck& check : d.Checks) checks.push_back(check.Problem.empty() ? "ok" : Text(check.Problem));
    j["FileChecks"] = std::move(checks);
}

Json RegistryEntries(std::string_view block) {
    DecodedRegistryBlock decoded = DecodeRegistryBlock(block);
    Json list = Json::array();
    for (const RegistryBlockEntry& e : decoded.Entries) {
        Json j = {{"Key", Text(e.Key)}, {"Action", RegistryActionName(e.Action)}};
        // These two actions concern a whole key, so they carry neither a value name nor data.
        if (e.Action == RegistryAction::OpenKey || e.Action == RegistryAction::RemoveKey) {
            list.push_back(std::move(j));
            continue;
        }
        j["ValueName"] = Text(e.ValueName);
        // The type of "Data" follows the action: text for strings, hex digits for binary data, a
        // number for DWORDs. Any other action that reaches this point has a value name but no
        // "Data".
        if (e.Action == RegistryAction::String) j["Data"] = Text(e.Data);
        if (e.Action == RegistryAction::Binary) j["Data"] = HexBytes(e.Data);
        if (e.Action == RegistryAction::Dword) j["Data"] = e.Number;
        list.push_back(std::move(j));
    }
    // Damage is reported as one more element at the end, holding only "DamagedAt"; the entries
    // decoded before it stay in the list.
    if (decoded.DamagedAt) list.push_back({{"DamagedAt", *decoded.DamagedAt}});
    return list;
}

Json FileTypes(const FileTypeList& types) {
    Json list = Json::array();
    for (const auto& [text, type] : types) {
        Json actions = Json::array();
        // The map key is not used; the verb is written from the action itself.
        for (const auto& [key, action] : type.Actions)
            actions.push_back({{"Verb", Text(action.Verb)},
                               {"ProgramFile", action.ProgramFile},
                               {"Arguments", Text(action.Arguments)}});
        list.push_back({{"DisplayText", Text(text)},
                        {"Register", type.Register},
                        {"Description", Text(type.Description)},
                        {"Extension", Text(type.Extension)},
                        {"IconFile", type.IconFile},
                        {"IconIndex", type.IconIndex},
                        {"Actions", std::move(actions)}});
    }
    return list;
}

// The fields by role, the release date followed by the calendar date it stands for.
void HeaderFields(Json& j, const HeaderFieldValues& fields) {
    for (const package::HeaderFieldRole& role : package::HeaderFieldRoles()) {
        // role.Member is a pointer to a member of HeaderFieldValues, so a new role appears in the
        // dump without a change here. The names land in the top-level object and must not collide
        // with the keys DumpJson writes itself.
        j[role.Name] = Text(fields.*role.Member);
        if (role.Member != &HeaderFieldValues::ReleaseDate) continue;
        std::optional<std::string> released = IsoReleaseDate(fields);
        // Null when the field is not a day number; the raw text stands just before it.
        j["ReleaseDateIso"] = released ? Json(*released) : Json(nullptr);
    }
}

Json StartupFiles(const PackageContents& c) {
    Json list = Json::array();
    // The CRC is computed here from the bytes in memory, starting from 0, not taken from the
    // package.
    for (const auto& file : c.StartupFiles)
        list.push_back({{"Role", file.Role},
                        {"Name", Text(file.Name)},
                        {"Size", file.Data.size()},
                        {"Crc", base::UpdateCrc32(0, file.Data.data(), file.Data.size())}});
    return list;
}

}  // namespace

std::string DumpJson(const DumpedPackage& d) {
    const PackageContents& c = d.Contents;
    Json j = Json::object();
    // Comes first, so that a reader can check the format before it interprets anything else.
    j["DumpFormat"] = JsonDumpFormat;
    j["VolumeSize"] = c.VolumeSize;
    j["DataOffset"] = c.DataOffset;
    j["Texts"] = Texts(c.Header.Texts);
    HeaderFields(j, c.Fields);
    j["GradientWindow"] = c.Header.GradientWindow;
    j["BackgroundWindow"] = c.Header.BackgroundWindow;
    j["Background"] = Background(c.Header.Background);
    j["IdentityFields"] = c.Fields.IdentityMask;
    j["StartupFiles"] = StartupFiles(c);
    j["Components"] = Components(c);
    FileTableFields(j, d);
    // The raw bytes are kept beside the decoded entries, so nothing is lost if the block cannot be
    // decoded to its end.
    j["RegistryData"] = HexBytes(c.RegistryData);
    j["RegistryEntries"] = RegistryEntries(c.RegistryData);
    j["FileTypes"] = FileTypes(c.FileTypes);
    // The finish options are written whether or not they apply; a reader has to test the flags
    // before using "RunFileIndex".
    j["FinishFlags"] = c.Finish.FinishFlags;
    j["RunFileIndex"] = c.Finish.RunFileIndex;
    j["RunParameters"] = Text(c.Finish.RunParameters);
    j["UninstallRunIndex"] = c.Finish.UninstallRunIndex;
    j["UninstallRunParameters"] = Text(c.Finish.UninstallRunParameters);
    j["UninstallShortcut"] = c.Finish.UninstallShortcut;
    return j.dump(2) + "\n";
}

}  // namespace vpack
