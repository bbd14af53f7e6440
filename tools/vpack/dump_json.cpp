#include "base/crc32.h"
#include "base/errors.h"
#include "package/entries.h"
#include "tools/vpack/dump.h"
#include "tools/vpack/json_writer.h"

namespace vpack {

using namespace package;

namespace {

template <class List>
void NumberArray(JsonWriter& j, std::string_view key, const List& values) {
    j.Key(key);
    j.BeginArray(true);
    for (auto v : values) j.Number(static_cast<int64_t>(v));
    j.EndArray();
}

void StringArray(JsonWriter& j, std::string_view key, const std::vector<std::string>& values) {
    j.Key(key);
    j.BeginArray();
    for (const std::string& v : values) j.String(v);
    j.EndArray();
}

void Font(JsonWriter& j, std::string_view key, const TFontRecord& f) {
    j.Key(key);
    j.BeginObject();
    j.Field("Name", f.Name);
    j.Field("Color", f.Color);
    j.Field("Size", f.Size);
    j.Field("Style", f.Style);
    j.EndObject();
}

void Background(JsonWriter& j, const std::optional<TBackground>& background) {
    j.Key("Background");
    if (!background) return j.Null();
    const TBackground& b = *background;
    j.BeginObject();
    j.Field("TopColor", b.TopColor);
    j.Field("BottomColor", b.BottomColor);
    j.Field("TopShadowColor", b.TopShadowColor);
    j.Field("BottomShadowColor", b.BottomShadowColor);
    j.Field("ImageTransparent", b.ImageTransparent);
    j.Field("TopShadow", b.TopShadow);
    j.Field("BottomShadow", b.BottomShadow);
    Font(j, "TopFont", b.TopFont);
    Font(j, "BottomFont", b.BottomFont);
    j.EndObject();
}

void HeaderFields(JsonWriter& j, const HeaderFieldValues& f) {
    for (const package::HeaderFieldRole& role : package::HeaderFieldRoles()) j.Field(role.Name, f.*role.Member);
}

void FileName(JsonWriter& j, std::string_view key, const FileTable& t, uint16_t number) {
    if (t.IsValid(number)) j.Field(key, t.FileNameOf(number));
}

void EntryObject(JsonWriter& j, const Entry& entry, const FileTable& t) {
    j.BeginObject();
    if (auto f = std::get_if<FileEntry>(&entry)) {
        j.Field("Type", "file");
        j.Field("FileNumber", f->FileNumber);
        FileName(j, "FileName", t, f->FileNumber);
        j.Field("Overwrite", f->OverwriteMode());
        j.Field("Register", f->RegisterAfterInstall());
        j.Field("Flags", f->Flags);
    } else if (auto s = std::get_if<ShortcutEntry>(&entry)) {
        j.Field("Type", "shortcut");
        j.Field("Target", s->Target);
        FileName(j, "TargetName", t, s->Target);
        j.Field("Name", s->Name);
        j.Field("Description", s->Description);
        j.Field("Arguments", s->Arguments);
        j.Field("IconIndex", s->IconIndex);
        j.Field("IconFile", s->IconFile);
    } else if (auto u = std::get_if<UrlEntry>(&entry)) {
        j.Field("Type", "url");
        j.Field("Address", u->Address);
        j.Field("Name", u->Name);
        j.Field("IconIndex", u->IconIndex);
        j.Field("IconFile", u->IconFile);
    }
    j.EndObject();
}

void Entries(JsonWriter& j, std::string_view key, const TComponentFolder& folder, const std::string& where,
             const FileTable& t) {
    std::vector<Entry> entries;
    try {
        entries = DecodeEntries(folder.Entries, where);
    } catch (const base::Exception& e) {
        j.Field("EntriesError", e.what());
    }
    j.Key(key);
    j.BeginArray();
    for (const Entry& entry : entries) EntryObject(j, entry, t);
    j.EndArray();
}

void Folders(JsonWriter& j, const TComponentFolder& parent, const std::string& path, const FileTable& t) {
    j.Key("Folders");
    j.BeginArray();
    for (const auto& [name, folder] : parent.Children) {
        std::string where = path.empty() ? name : path + "\\" + name;
        j.BeginObject();
        j.Field("Name", name);
        j.Field("RawName", folder->RawName);
        j.Field("Shared", folder->Shared);
        Entries(j, "Entries", *folder, where, t);
        Folders(j, *folder, where, t);
        j.EndObject();
    }
    j.EndArray();
}

void Components(JsonWriter& j, const PackageContents& c) {
    j.Key("Components");
    j.BeginArray();
    for (const TComponent& component : c.Components) {
        j.BeginObject();
        j.Field("Name", component.Name);
        j.Field("Visible", component.Visible);
        j.Field("Selected", component.Selected);
        NumberArray(j, "Dependencies", component.Dependencies);
        j.Field("Description", component.Description);
        if (!component.Folders->Entries.empty())
            Entries(j, "RootEntries", *component.Folders, "the root of " + component.Name, c.Files);
        Folders(j, *component.Folders, "", c.Files);
        j.EndObject();
    }
    j.EndArray();
}

void FileTableFields(JsonWriter& j, const DumpedPackage& d) {
    const FileTable& t = d.Contents.Files;
    StringArray(j, "TempFileNames", t.TempFileNames);
    StringArray(j, "FileNames", t.FileNames);
    NumberArray(j, "FileDataPos", t.FileDataPos);
    NumberArray(j, "FileDates", t.FileDates);
    j.Key("FileVersions");
    j.BeginArray(true);
    for (const FileVersion& v : t.FileVersions) {
        j.BeginArray(true);
        j.Number(v.Low);
        j.Number(v.High);
        j.EndArray();
    }
    j.EndArray();
    NumberArray(j, "FileSizes", t.FileSizes);
    NumberArray(j, "FileCrcs", t.FileCrcs);
    if (!d.Verified) return;
    std::vector<std::string> checks;
    for (const FileCheck& check : d.Checks) checks.push_back(check.Problem.empty() ? "ok" : check.Problem);
    StringArray(j, "FileChecks", checks);
}

void FileTypes(JsonWriter& j, const FileTypeList& types) {
    j.Key("FileTypes");
    j.BeginArray();
    for (const auto& [text, type] : types) {
        j.BeginObject();
        j.Field("DisplayText", text);
        j.Field("Register", type.Register);
        j.Field("Description", type.Description);
        j.Field("Extension", type.Extension);
        j.Field("IconFile", type.IconFile);
        j.Field("IconIndex", type.IconIndex);
        j.Key("Actions");
        j.BeginArray();
        for (const auto& [key, action] : type.Actions) {
            j.BeginObject();
            j.Field("Verb", action.Verb);
            j.Field("ProgramFile", action.ProgramFile);
            j.Field("Arguments", action.Arguments);
            j.EndObject();
        }
        j.EndArray();
        j.EndObject();
    }
    j.EndArray();
}

}  // namespace

std::string DumpJson(const DumpedPackage& d) {
    const PackageContents& c = d.Contents;
    JsonWriter j;
    j.BeginObject();
    j.Field("VolumeSize", c.VolumeSize);
    j.Field("DataOffset", c.DataOffset);
    StringArray(j, "Texts", c.Header.Texts);
    HeaderFields(j, c.Fields);
    j.Field("GradientWindow", c.Header.GradientWindow);
    j.Field("BackgroundWindow", c.Header.BackgroundWindow);
    Background(j, c.Header.Background);
    j.Field("IdentityFields", c.Fields.IdentityMask);
    j.Key("StartupFiles");
    j.BeginArray();
    for (size_t i = 0; i < c.StartupFiles.size(); ++i) {
        j.BeginObject();
        j.Field("Role", c.StartupFiles[i].Role);
        j.Field("Name", c.StartupFiles[i].Name);
        const std::string& data = c.StartupFiles[i].Data;
        j.Field("Size", data.size());
        j.Field("Crc", base::UpdateCrc32(0, data.data(), data.size()));
        j.EndObject();
    }
    j.EndArray();
    Components(j, c);
    FileTableFields(j, d);
    j.Field("RegistryData", HexBytes(c.RegistryData));
    FileTypes(j, c.FileTypes);
    j.Field("FinishFlags", c.Finish.FinishFlags);
    j.Field("RunFileIndex", c.Finish.RunFileIndex);
    j.Field("RunParameters", c.Finish.RunParameters);
    j.Field("UninstallRunIndex", c.Finish.UninstallRunIndex);
    j.Field("UninstallRunParameters", c.Finish.UninstallRunParameters);
    j.Field("UninstallShortcut", c.Finish.UninstallShortcut);
    j.EndObject();
    return j.Text();
}

}  // namespace vpack
