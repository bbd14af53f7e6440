#include <algorithm>

#include "base/ansi.h"
#include "tools/vpack/manifest_builder.h"
#include "package/writer/registry_block.h"

namespace vpack {

using namespace package;
using writer::RegistryKey;
using writer::RegistryValue;
using writer::RegistryValueType;

namespace {

// Accepts the short or the long spelling and returns the long one, so later code meets just two
// root names.
std::string RootName(TomlTable& t) {
    std::string root = t.RequiredText("root");
    if (base::AnsiSameText(root, "HKCU") || base::AnsiSameText(root, "HKEY_CURRENT_USER")) return "HKEY_CURRENT_USER";
    if (base::AnsiSameText(root, "HKLM") || base::AnsiSameText(root, "HKEY_LOCAL_MACHINE")) return "HKEY_LOCAL_MACHINE";
    t.Fail("root", "a package writes only below HKEY_CURRENT_USER (HKCU) and HKEY_LOCAL_MACHINE (HKLM), not " + root);
}

// Hexadecimal digits, in pairs, spaces allowed between them.
std::string BinaryData(TomlTable& v, const toml::node& node) {
    std::string where = v.KeyPath("data"), bytes;
    // An array gives one byte per item, each limited to 0 to 255; anything else is read as text.
    if (const toml::array* list = node.as_array()) {
        for (const toml::node& item : *list) bytes += static_cast<char>(v.IntegerOf(item, where, 0, 255));
        return bytes;
    }
    std::string text = v.TextOf(node, where), digits;
    for (char c : text)
        if (c != ' ') digits += c;
    // This check must come before std::stoi, which would throw its own exception on a pair without
    // digits and would accept a pair such as "1g" as 1.
    if (digits.size() % 2 != 0 || digits.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos)
        v.Fail("data", "expected pairs of hexadecimal digits such as \"00 1f ff\", or an array of bytes");
    // "00 1f ff" has become "001fff" here and gives the three bytes 0, 31 and 255. Empty text
    // gives no bytes.
    for (size_t i = 0; i < digits.size(); i += 2)
        bytes += static_cast<char>(std::stoi(digits.substr(i, 2), nullptr, 16));
    return bytes;
}

// Keys that are not one product's own: removing one at uninstall would take
// the settings of every other program with it.
bool IsSharedKey(const std::string& key) {
    std::string k = base::AnsiUpperCase(key);
    while (k.ends_with("\\")) k.pop_back();
    if (k.find('\\') == std::string::npos) return true;  // the root or a key just below it
    for (std::string shared :
         {"SOFTWARE\\MICROSOFT", "SOFTWARE\\CLASSES", "SOFTWARE\\POLICIES", "SYSTEM", "CONTROL PANEL"})
        if (k == shared || k.starts_with(shared + "\\")) return true;
    return false;
}

RegistryValue ReadValue(TomlTable& v, const std::string& key) {
    RegistryValue value;
    std::string type = v.RequiredText("type");
    value.Name = v.Text("name").value_or("");
    const toml::node* data = v.Node("data");
    const char* const types[] = {"string", "dword", "binary", "remove-value", "remove-key"};
    if (std::find(std::begin(types), std::end(types), type) == std::end(types))
        v.Fail("type", "expected string, dword, binary, remove-value or remove-key, found \"" + type + "\"");
    bool wantsData = type == "string" || type == "dword" || type == "binary";
    if (wantsData && !data) v.Fail("", "a " + type + " value needs data");
    if (!wantsData && data) v.Fail("data", "a " + type + " entry takes no data");
    if (type == "string") {
        value.Data = v.TextOf(*data, v.KeyPath("data"));
    } else if (type == "dword") {
        value.Type = RegistryValueType::Dword;
        value.Number = static_cast<uint32_t>(v.IntegerOf(*data, v.KeyPath("data"), INT32_MIN, UINT32_MAX));
    } else if (type == "binary") {
        value.Type = RegistryValueType::Binary;
        value.Data = BinaryData(v, *data);
    } else if (type == "remove-value") {
        value.Type = RegistryValueType::RemoveValue;
    } else if (type == "remove-key") {
        value.Type = RegistryValueType::RemoveKey;
        if (v.Node("name")) v.Fail("name", "remove-key stands for the whole key and takes no value name");
        if (IsSharedKey(key))
            v.Fail("type", "remove-key would remove the whole key \"" + key +
                               "\", which other programs share, at uninstall; remove the product's own key, "
                               "such as Software\\Publisher\\Product, or use remove-value");
    }
    v.Done();
    return value;
}

// Combines the flags into one byte, from a number or an array of names. No key gives 0.
uint8_t FinishFlags(TomlTable& t) {
    const toml::node* node = t.Node("flags");
    if (!node) return 0;
    // A number is taken as it stands, so it can also set bits that have no name in the list below.
    if (node->is_integer()) return static_cast<uint8_t>(t.IntegerOf(*node, t.KeyPath("flags"), 0, 255));
    const toml::array* list = node->as_array();
    if (!list) t.Fail("flags", "expected an array of flag names or a number");
    const std::pair<const char*, uint8_t> names[] = {{"restart-windows", finish::RestartWindows},
                                                     {"open-menu-folder", finish::OpenMenuFolder},
                                                     {"run-program", finish::RunProgram},
                                                     {"keep-done-page", finish::KeepDonePage}};
    uint8_t flags = 0;
    for (const toml::node& item : *list) {
        std::string name = t.TextOf(item, t.KeyPath("flags"));
        // 0 doubles as "not found", which works because each known flag has a nonzero value.
        uint8_t bit = 0;
        for (const auto& [known, value] : names)
            if (name == known) bit = value;
        if (!bit)
            t.FailAt(item, t.KeyPath("flags"),
                     "\"" + name + "\" is none of restart-windows, open-menu-folder, run-program, keep-done-page");
        // With OR, a name listed twice has the same effect as once.
        flags |= bit;
    }
    return flags;
}

}  // namespace

void ManifestBuilder::ReadRegistry(TomlTable& root) {
    std::vector<RegistryKey> keys;
    for (TomlTable& t : root.Tables("registry")) {
        RegistryKey key{RootName(t), t.Text("key").value_or(""), {}};
        for (TomlTable& v : t.Tables("values")) {
            key.Values.push_back(ReadValue(v, key.Path));
            if (key.Values.back().Type == RegistryValueType::String)
                Check(v, "data", Placeholders().Value(key.Values.back().Data));
        }
        t.Done();
        keys.push_back(std::move(key));
    }
    draft_.RegistryData = writer::EncodeRegistryBlock(keys);
}

void ManifestBuilder::ReadFileTypes(TomlTable& root) {
    for (TomlTable& t : root.Tables("file_types")) {
        TFileType type;
        type.Extension = t.RequiredText("extension");
        // At least one character must follow the dot, so "." fails on its length and "txt" on its
        // first character.
        if (type.Extension.size() < 2 || type.Extension[0] != '.')
            t.Fail("extension", "expected an extension with its leading dot, such as \".txt\"");
        type.Description = t.Text("description").value_or("");
        type.Register = t.Flag("register").value_or(true);
        std::optional<Reference> icon = ReferenceAt(t, "icon_file");
        type.IconFile = icon ? Resolve(*icon) : NoFile;
        // The limit is 255 here, while shortcuts and urls stop at 15.
        type.IconIndex = static_cast<uint8_t>(t.Integer("icon_index", 0, 255).value_or(0));
        for (TomlTable& a : t.Tables("actions")) {
            TFileTypeAction action;
            action.Verb = a.RequiredText("verb");
            std::optional<Reference> program = ReferenceAt(a, "program");
            action.ProgramFile = program ? Resolve(*program) : NoFile;
            action.Arguments = a.Text("arguments").value_or("");
            a.Done();
            // Actions are keyed by the lowercased verb, so "Open" and "open" clash. The message
            // quotes the verb as the earlier action spelled it.
            std::string key = base::AnsiLowerCase(action.Verb);
            for (const auto& [known, other] : type.Actions)
                if (known == key)
                    a.Fail("verb", "the file type " + type.Extension + " already has the verb " + other.Verb);
            type.Actions.emplace_back(std::move(key), std::move(action));
        }
        t.Done();
        draft_.FileTypes.push_back(std::move(type));
    }
}

void ManifestBuilder::ReadFinish(TomlTable& root) {
    std::optional<TomlTable> t = root.Table("finish");
    if (!t) return;
    FinishOptions& f = draft_.Finish;
    f.FinishFlags = FinishFlags(*t);
    std::optional<Reference> run = ReferenceAt(*t, "run");
    if (run) {
        f.FinishFlags |= finish::RunProgram;
        f.RunFileIndex = Resolve(*run);
        f.RunParameters = t->Text("run_parameters").value_or("");
    } else if (f.FinishFlags & finish::RunProgram) {
        t->Fail("flags", "the run-program flag needs the program: set run");
    } else if (t->Node("run_parameters")) {
        t->Fail("run_parameters", "parameters need the program to run: set run");
    }
    if (std::optional<Reference> uninstall = ReferenceAt(*t, "uninstall_run")) {
        f.UninstallRunIndex = Resolve(*uninstall);
        if (f.UninstallRunIndex == 0)
            t->Fail("uninstall_run",
                    "file number 0 cannot be named here (0 means none); it is the package's first "
                    "file, so add a start-up file or another file before it");
        f.UninstallRunParameters = t->Text("uninstall_run_parameters").value_or("");
    } else if (t->Node("uninstall_run_parameters")) {
        t->Fail("uninstall_run_parameters", "parameters need the program: set uninstall_run");
    }
    f.UninstallShortcut = t->Flag("uninstall_shortcut").value_or(false);
    // Both need %APPMENU%; without it the installer leaves them out, which
    // harms nothing but is hardly meant.
    for (const auto& [wanted, key] : {std::pair{f.UninstallShortcut, "uninstall_shortcut"},
                                      std::pair{(f.FinishFlags & finish::OpenMenuFolder) != 0, "flags"}}) {
        if (!wanted) continue;
        PlaceholderVerdict verdict = Placeholders().Folder("%APPMENU%");
        verdict.Warning = true;
        Check(*t, key, verdict);
    }
    t->Done();
}

}  // namespace vpack
