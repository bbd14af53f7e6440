/*
 * Turns a registry block into a list of entries and into lines of text. BlockDecoder passes itself
 * to WalkRegistryBlock, and its callbacks append entries to decoded_ in the order they are called.
 * When the walk reports damage, the entries met so far are kept together with the position.
 * DescribeRegistryBlock builds its lines from that result.
 */
#include "tools/vpack/registry_listing.h"

#include "package/registry_block.h"

namespace vpack {

namespace {

// The entries as the runtime's walk of the block meets them: every root
// group is listed, as the block holds it.
class BlockDecoder : public package::RegistryBlockVisitor {
public:
    // Good for one call, since the result is moved out of decoded_; DecodeRegistryBlock makes a
    // new decoder for each block.
    DecodedRegistryBlock Decode(std::string_view block) {
        try {
            package::WalkRegistryBlock(block, *this);
        } catch (const package::ERegistryBlockDamaged& damage) {
            decoded_.DamagedAt = damage.At;
        }
        return std::move(decoded_);
    }

    // A root makes no entry of its own.
    bool OnRoot(const std::string&, size_t) override { return true; }
    void OnSubkey(const std::string& path, const std::string&, size_t) override { Add(path, RegistryAction::OpenKey); }
    void OnLogValue(const std::string& key, const std::string& name) override {
        Add(key, RegistryAction::RemoveValue, name);
    }
    void OnString(const std::string& key, const std::string& name, const std::string& text) override {
        Add(key, RegistryAction::String, name, text);
    }
    void OnDword(const std::string& key, const std::string& name, uint32_t number) override {
        // The empty braces fill the data parameter, so that the number lands in Number and not in
        // Data.
        Add(key, RegistryAction::Dword, name, {}, number);
    }
    void OnBinary(const std::string& key, const std::string& name, const std::string& bytes) override {
        Add(key, RegistryAction::Binary, name, bytes);
    }
    void OnLogWholeKey(const std::string& key) override { Add(key, RegistryAction::RemoveKey); }

private:
    void Add(const std::string& key, RegistryAction action, const std::string& name = {}, std::string data = {},
             uint32_t number = 0) {
        // The members are filled by position, so a change to their order in RegistryBlockEntry
        // must be followed here.
        decoded_.Entries.push_back({key, action, name, std::move(data), number});
    }

    DecodedRegistryBlock decoded_;
};

std::string SpacedHex(std::string_view bytes) {
    static const char digits[] = "0123456789abcdef";
    std::string out;
    for (char c : bytes) {
        // The space goes before each byte except the first, so none trails: the bytes 01 and FF
        // give "01 ff".
        if (!out.empty()) out += ' ';
        out += digits[static_cast<uint8_t>(c) >> 4];
        out += digits[static_cast<uint8_t>(c) & 15];
    }
    return out;
}

std::string LineOf(const RegistryBlockEntry& e) {
    // Shared by the four actions that concern a value; OpenKey and RemoveKey use the key alone.
    std::string value = e.Key + "  \"" + e.ValueName + "\" ";
    switch (e.Action) {
        case RegistryAction::OpenKey: return e.Key;
        case RegistryAction::String: return value + "= string \"" + e.Data + "\"";
        case RegistryAction::Dword: return value + "= dword " + std::to_string(e.Number);
        case RegistryAction::Binary: return value + "= binary " + SpacedHex(e.Data);
        case RegistryAction::RemoveValue: return value + "removed at uninstall";
        case RegistryAction::RemoveKey: return e.Key + "  (whole key removed at uninstall)";
    }
    // Reached only by a value outside the enumeration. Having no default lets a compiler warn when
    // a new action lacks a case.
    return e.Key;
}

}  // namespace

DecodedRegistryBlock DecodeRegistryBlock(std::string_view block) { return BlockDecoder().Decode(block); }

const char* RegistryActionName(RegistryAction action) {
    switch (action) {
        case RegistryAction::OpenKey: return "key";
        case RegistryAction::String: return "string";
        case RegistryAction::Dword: return "dword";
        case RegistryAction::Binary: return "binary";
        case RegistryAction::RemoveValue: return "remove value";
        case RegistryAction::RemoveKey: return "remove key";
    }
    return "";
}

std::vector<std::string> DescribeRegistryBlock(std::string_view block) {
    DecodedRegistryBlock decoded = DecodeRegistryBlock(block);
    std::vector<std::string> lines;
    // The extra place is for the damage line.
    lines.reserve(decoded.Entries.size() + 1);
    for (const RegistryBlockEntry& entry : decoded.Entries) lines.push_back(LineOf(entry));
    // Tests the optional and not the number, so that damage at byte 0 is reported too.
    if (decoded.DamagedAt) lines.push_back("(the block is damaged at byte " + std::to_string(*decoded.DamagedAt) + ")");
    return lines;
}

}  // namespace vpack
