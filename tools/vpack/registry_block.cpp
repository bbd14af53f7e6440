/*
 * Turns a list of registry keys into one compact byte block, and reads such a block back as lines
 * of text. Encoding first gathers the keys into trees of KeyNode, one per root, so that keys with
 * a common path prefix open it only once; EncodeKey then writes each tree depth first and an end
 * mark closes every level. Text the format cannot carry is refused while the trees are built,
 * before a byte is written. BlockDescriber goes the other way, with one cursor shared by its
 * recursive Key calls.
 */
#include "tools/vpack/registry_block.h"

#include <memory>

#include "base/ansi.h"
#include "base/errors.h"
#include "package/registry_codes.h"

namespace vpack {

namespace {

using namespace package::registry_code;
constexpr uint8_t RootLead = OpenSubkey;
const char* const Roots[] = {"HKEY_CURRENT_USER", "HKEY_LOCAL_MACHINE"};

// Values points into the RegistryKey list given to EncodeRegistryBlock, so a tree must not outlive
// that list. Subkeys holds its nodes by pointer, so a KeyNode& handed out earlier stays valid when
// the vector grows.
struct KeyNode {
    std::string Name;
    std::vector<const RegistryValue*> Values;
    std::vector<std::unique_ptr<KeyNode>> Subkeys;

    // Finds the subkey or adds it at the end, so subkeys keep the order in which they were first
    // named. When two spellings count as the same for AnsiSameText, the first one is the one
    // written.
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

// Names and strings end at their first zero byte in the block. One inside the text would cut it
// short, and the rest would be read as entry codes.
void CheckText(const RegistryKey& key, const std::string& text, const std::string& what) {
    if (text.find('\0') != std::string::npos) Refuse(key, "its " + what + " holds a zero byte");
}

// Walks the path one backslash at a time, adding missing nodes on the way. "Software\Acme" gives
// "Software" (end is 8, start becomes 9) and then "Acme", where no further backslash ends the
// walk. An empty path means the root itself; a leading, doubled or trailing backslash yields an
// empty name and is refused.
KeyNode& FindNode(KeyNode& root, const RegistryKey& key) {
    KeyNode* node = &root;
    if (key.Path.empty()) return *node;
    size_t start = 0;
    for (;;) {
        size_t end = key.Path.find('\\', start);
        std::string name = key.Path.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (name.empty()) Refuse(key, "its path has an empty subkey name");
        CheckText(key, name, "path");
        node = &node->Subkey(name);
        if (end == std::string::npos) return *node;
        start = end + 1;
    }
}

// Writes the lowest byte first: 258 (0x102) becomes 02 01 00 00, which Number puts together again.
void PutU32(std::string& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out += static_cast<char>(v >> (8 * i) & 0xFF);
}

void EncodeValue(std::string& out, const RegistryValue& v) {
    // Removing a whole key concerns the key being written, not one of its values, so the entry is
    // a lone code and v.Name is not written.
    if (v.Type == RegistryValueType::RemoveKey) {
        out += static_cast<char>(LogWholeKey);
        return;
    }
    out += static_cast<char>(ValueName);
    out += v.Name + '\0';
    switch (v.Type) {
        case RegistryValueType::String:
            out += static_cast<char>(StringValue) + v.Data + '\0';
            break;
        case RegistryValueType::Dword:
            out += static_cast<char>(DwordValue);
            PutU32(out, v.Number);
            break;
        case RegistryValueType::Binary:
            out += static_cast<char>(BinaryValue);
            // The byte count goes first because binary data may hold zero bytes; that is also why
            // CheckText is not applied to it.
            PutU32(out, static_cast<uint32_t>(v.Data.size()));
            out += v.Data;
            break;
        default:
            out += static_cast<char>(LogValue);
            break;
    }
}

// The key's entries and its subkeys, without the key's own end mark.
void EncodeKey(std::string& out, const KeyNode& node) {
    // Every value brings its own ValueName entry, so none relies on the name that an opened subkey
    // leaves behind in the reader.
    for (const RegistryValue* v : node.Values) EncodeValue(out, *v);
    for (const auto& s : node.Subkeys) {
        out += static_cast<char>(OpenSubkey) + s->Name + '\0';
        EncodeKey(out, *s);
        out += static_cast<char>(EndOfKey);
    }
}

// Walks a block as the runtime's interpreter does, one cursor for all levels.
class BlockDescriber {
public:
    explicit BlockDescriber(std::string_view block) : b_(block) {}

    std::vector<std::string> Describe() {
        try {
            // One pass per root. At least two bytes must be left, a lead byte and something after
            // it, so a single trailing byte is ignored. A root's name has no closing zero: it runs
            // up to the first byte below 32 or the EndOfKey code.
            while (i_ + 1 < b_.size()) {
                ++i_;  // the lead byte
                size_t start = i_;
                while (i_ < b_.size() && Byte(i_) >= 32 && Byte(i_) != EndOfKey) ++i_;
                Key(std::string(b_.substr(start, i_ - start)), 0);
            }
        } catch (const Damaged&) {
            // Lines collected before the damage are kept. The offset is where the failed read
            // began: for a binary value whose count is too large, that is the byte after the four
            // count bytes.
            lines_.push_back("(the block is damaged at byte " + std::to_string(i_) + ")");
        }
        return std::move(lines_);
    }

private:
    struct Damaged {};

    uint8_t Byte(size_t at) const { return static_cast<uint8_t>(b_[at]); }

    std::string UpToZero() {
        size_t zero = b_.find('\0', i_);
        if (zero == std::string_view::npos) throw Damaged{};
        std::string text(b_.substr(i_, zero - i_));
        i_ = zero + 1;
        return text;
    }

    uint32_t Number() {
        // The cursor is at most b_.size() here, because Key has just read a code byte inside the
        // block, so the subtraction cannot wrap around.
        if (b_.size() - i_ < 4) throw Damaged{};
        uint32_t v = 0;
        for (int k = 3; k >= 0; --k) v = v << 8 | Byte(i_ + static_cast<size_t>(k));
        i_ += 4;
        return v;
    }

    // Reads the entries of one key until its end mark or the end of the block, calling itself for
    // each subkey. The depth limit stops a damaged block of endless OpenSubkey codes from
    // exhausting the stack.
    void Key(const std::string& path, int depth) {
        if (depth > 1000) throw Damaged{};
        std::string name;
        auto line = [&](const std::string& what) { lines_.push_back(path + "  \"" + name + "\" " + what); };
        while (i_ < b_.size() && Byte(i_) != EndOfKey) {
            switch (Byte(i_++)) {
                case OpenSubkey:
                    // The subkey's name also replaces the current value name of this level, and a
                    // value entry that follows without a ValueName of its own is listed under it.
                    name = UpToZero();
                    lines_.push_back(path + "\\" + name);
                    Key(path + "\\" + name, depth + 1);
                    break;
                case ValueName:
                    name = UpToZero();
                    break;
                case LogValue:
                    line("removed at uninstall");
                    break;
                case StringValue:
                    line("= string \"" + UpToZero() + "\"");
                    break;
                case DwordValue:
                    line("= dword " + std::to_string(Number()));
                    break;
                case BinaryValue: {
                    uint32_t n = Number();
                    if (b_.size() - i_ < n) throw Damaged{};
                    line("= binary " + Hex(b_.substr(i_, n)));
                    i_ += n;
                    break;
                }
                case LogWholeKey:
                    lines_.push_back(path + "  (whole key removed at uninstall)");
                    break;
                // An unknown code is skipped as a single byte, and reading goes on with the next
                // one.
                default:
                    break;
            }
        }
        ++i_;  // the key's end mark
    }

    static std::string Hex(std::string_view bytes) {
        static const char digits[] = "0123456789abcdef";
        std::string out;
        for (char c : bytes) {
            if (!out.empty()) out += ' ';
            // Without the cast to an unsigned byte, a char of 0x80 or more could be negative and
            // index outside the digits. 0xAF gives "af".
            out += digits[static_cast<uint8_t>(c) >> 4];
            out += digits[static_cast<uint8_t>(c) & 15];
        }
        return out;
    }

    std::string_view b_;
    size_t i_ = 0;
    std::vector<std::string> lines_;
};

}  // namespace

std::vector<std::string> DescribeRegistryBlock(std::string_view block) { return BlockDescriber(block).Describe(); }

std::string EncodeRegistryBlock(const std::vector<RegistryKey>& keys) {
    std::vector<std::unique_ptr<KeyNode>> roots;
    for (const RegistryKey& key : keys) {
        bool known = false;
        // The root must match exactly, including its case.
        for (const char* r : Roots) known = known || key.Root == r;
        if (!known) Refuse(key, "a package writes only below HKEY_CURRENT_USER and HKEY_LOCAL_MACHINE");
        KeyNode* root = nullptr;
        for (auto& r : roots)
            if (r->Name == key.Root) root = r.get();
        // Roots are written in the order in which the list first names them, and later keys of the
        // same root join its tree.
        if (!root) {
            roots.push_back(std::make_unique<KeyNode>());
            root = roots.back().get();
            root->Name = key.Root;
        }
        KeyNode& node = FindNode(*root, key);
        for (const RegistryValue& v : key.Values) {
            CheckText(key, v.Name, "value name");
            if (v.Type == RegistryValueType::String) CheckText(key, v.Data, "string " + v.Name);
            node.Values.push_back(&v);
        }
    }
    std::string out;
    for (const auto& root : roots) {
        // Unlike a subkey's name, the root's gets no closing zero; the first code after it ends
        // the name for the reader.
        out += static_cast<char>(RootLead) + root->Name;
        EncodeKey(out, *root);
        out += static_cast<char>(EndOfKey);
    }
    return out;
}

}  // namespace vpack
