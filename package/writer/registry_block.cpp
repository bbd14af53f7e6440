/*
 * Turns a list of registry keys into one block of codes, names and data. The keys are first merged
 * into a tree per root, which gathers the values of a path given several times, and only then is
 * each tree written depth first. Names and strings are checked while the tree is built, so the
 * encoding functions take them as valid. The tree points at the caller's values instead of copying
 * them, so `keys` must stay unchanged until EncodeRegistryBlock returns.
 */
#include "package/writer/registry_block.h"

#include <memory>

#include "base/ansi.h"
#include "base/errors.h"
#include "package/registry_codes.h"
#include "package/writer/bytes.h"

namespace package::writer {

namespace {

using namespace package::registry_code;
constexpr uint8_t RootLead = OpenSubkey;
const char* const Roots[] = {"HKEY_CURRENT_USER", "HKEY_LOCAL_MACHINE"};

// Subkeys are held by pointer so that a KeyNode& returned by Subkey stays valid when the vector
// grows.
struct KeyNode {
    std::string Name;
    std::vector<const RegistryValue*> Values;
    std::vector<std::unique_ptr<KeyNode>> Subkeys;

    // Finds or creates the subkey. When base::AnsiSameText takes two names as the same, the
    // spelling that came first is the one written.
    KeyNode& Subkey(const std::string& name) {
        for (auto& s : Subkeys)
            if (base::AnsiSameText(s->Name, name)) return *s;
        Subkeys.push_back(std::make_unique<KeyNode>());
        Subkeys.back()->Name = name;
        return *Subkeys.back();
    }
};

[[noreturn]] void Refuse(const RegistryKey& key, const std::string& problem) {
    throw base::Exception("Cannot encode the registry key " + key.Root + (key.Path.empty() ? "" : "\\") + key.Path +
                          ": " + problem + ".");
}

// Strings end at a zero byte in the block, so one inside would cut the text short and make the
// rest read as codes.
void CheckText(const RegistryKey& key, const std::string& text, const std::string& what) {
    if (text.find('\0') != std::string::npos) Refuse(key, "its " + what + " holds a zero byte");
}

// Key paths and value names are lines of the install log.
void CheckName(const RegistryKey& key, const std::string& name, const std::string& what, bool keyName) {
    CheckText(key, name, what);
    if (name.find_first_of("\r\n") != std::string::npos) Refuse(key, "its " + what + " holds a line break");
    if (keyName && name.find('\t') != std::string::npos) Refuse(key, "its " + what + " holds a tab");
}

// Walks the path from the root, creating missing nodes. For Software\Demo the separator is at 8,
// giving Software; the next part starts at 9 and, with no separator left, Demo is the node
// returned. A leading, doubled or trailing backslash gives an empty part and is refused.
KeyNode& FindNode(KeyNode& root, const RegistryKey& key) {
    KeyNode* node = &root;
    if (key.Path.empty()) return *node;
    size_t start = 0;
    for (;;) {
        size_t end = key.Path.find('\\', start);
        std::string name = key.Path.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (name.empty()) Refuse(key, "its path has an empty subkey name");
        CheckName(key, name, "path", true);
        node = &node->Subkey(name);
        if (end == std::string::npos) return *node;
        start = end + 1;
    }
}

void EncodeValue(std::string& out, const RegistryValue& v) {
    // Concerns the key as a whole, so neither name nor data is written.
    if (v.Type == RegistryValueType::RemoveKey) {
        out += static_cast<char>(LogWholeKey);
        return;
    }
    out += static_cast<char>(ValueName);
    out += v.Name + '\0';
    switch (v.Type) {
        case RegistryValueType::String: out += static_cast<char>(StringValue) + v.Data + '\0'; break;
        case RegistryValueType::Dword:
            out += static_cast<char>(DwordValue);
            PutU32(out, v.Number);
            break;
        // The length goes before the bytes, so they may contain zeros; this is why only String
        // data goes through CheckText.
        case RegistryValueType::Binary:
            out += static_cast<char>(BinaryValue);
            PutU32(out, static_cast<uint32_t>(v.Data.size()));
            out += v.Data;
            break;
        // RemoveValue ends up here: the name is already written and no data follows.
        default: out += static_cast<char>(LogValue); break;
    }
}

// The key's entries and its subkeys, without the key's own end mark.
void EncodeKey(std::string& out, const KeyNode& node) {
    // A value belongs to the key open at that point. A subkey Software with one Dword N takes 19
    // bytes: opening code 1, name with its zero 9, value code 1, N with its zero 2, type code 1,
    // number 4, end mark 1.
    for (const RegistryValue* v : node.Values) EncodeValue(out, *v);
    for (const auto& s : node.Subkeys) {
        out += static_cast<char>(OpenSubkey) + s->Name + '\0';
        EncodeKey(out, *s);
        out += static_cast<char>(EndOfKey);
    }
}

}  // namespace

std::string EncodeRegistryBlock(const std::vector<RegistryKey>& keys) {
    std::vector<std::unique_ptr<KeyNode>> roots;
    for (const RegistryKey& key : keys) {
        bool known = false;
        // The root must match exactly, including case.
        for (const char* r : Roots) known = known || key.Root == r;
        if (!known) Refuse(key, "a package writes only below HKEY_CURRENT_USER and HKEY_LOCAL_MACHINE");
        KeyNode* root = nullptr;
        for (auto& r : roots)
            if (r->Name == key.Root) root = r.get();
        if (!root) {
            roots.push_back(std::make_unique<KeyNode>());
            root = roots.back().get();
            root->Name = key.Root;
        }
        KeyNode& node = FindNode(*root, key);
        for (const RegistryValue& v : key.Values) {
            CheckName(key, v.Name, "value name", false);
            if (v.Type == RegistryValueType::String) CheckText(key, v.Data, "string " + v.Name);
            // Keeps the address of the caller's element, which is why the loops go by reference; a
            // copy would be gone after its turn.
            node.Values.push_back(&v);
        }
    }
    // Without keys the block stays an empty string.
    std::string out;
    for (const auto& root : roots) {
        out += static_cast<char>(RootLead) + root->Name;
        EncodeKey(out, *root);
        out += static_cast<char>(EndOfKey);
    }
    return out;
}

}  // namespace package::writer
