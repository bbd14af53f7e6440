#include "tools/vpack/registry_listing.h"

#include "base/lereader.h"
#include "package/registry_codes.h"

namespace vpack {

namespace {

using namespace package::registry_code;

// Walks a block as the runtime's interpreter does, one cursor for all levels.
class BlockDecoder {
public:
    explicit BlockDecoder(std::string_view block) : b_(block) {}

    DecodedRegistryBlock Decode() {
        try {
            while (i_ + 1 < b_.size()) {
                ++i_;  // the lead byte
                size_t start = i_;
                while (i_ < b_.size() && Byte(i_) >= 32 && Byte(i_) != EndOfKey) ++i_;
                Key(std::string(b_.substr(start, i_ - start)), 0);
            }
        } catch (const Damaged&) {
            decoded_.DamagedAt = i_;
        }
        return std::move(decoded_);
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
        if (b_.size() - i_ < 4) throw Damaged{};
        uint32_t v = base::LoadLe32(b_.data() + i_);
        i_ += 4;
        return v;
    }

    void Key(const std::string& path, int depth) {
        if (depth > 1000) throw Damaged{};
        // One value name per level: an opened subkey's name is also the name
        // a later value entry of this level takes, as in the runtime.
        std::string name;
        auto add = [&](RegistryAction action, std::string data = {}, uint32_t number = 0) {
            decoded_.Entries.push_back({path, action, name, std::move(data), number});
        };
        while (i_ < b_.size() && Byte(i_) != EndOfKey) {
            switch (Byte(i_++)) {
                case OpenSubkey:
                    name = UpToZero();
                    decoded_.Entries.push_back({path + "\\" + name, RegistryAction::OpenKey, "", "", 0});
                    Key(path + "\\" + name, depth + 1);
                    break;
                case ValueName:
                    name = UpToZero();
                    break;
                case LogValue:
                    add(RegistryAction::RemoveValue);
                    break;
                case StringValue:
                    add(RegistryAction::String, UpToZero());
                    break;
                case DwordValue:
                    add(RegistryAction::Dword, {}, Number());
                    break;
                case BinaryValue: {
                    uint32_t n = Number();
                    if (b_.size() - i_ < n) throw Damaged{};
                    add(RegistryAction::Binary, std::string(b_.substr(i_, n)));
                    i_ += n;
                    break;
                }
                case LogWholeKey:
                    decoded_.Entries.push_back({path, RegistryAction::RemoveKey, "", "", 0});
                    break;
                default:
                    break;
            }
        }
        ++i_;  // the key's end mark
    }

    std::string_view b_;
    size_t i_ = 0;
    DecodedRegistryBlock decoded_;
};

std::string SpacedHex(std::string_view bytes) {
    static const char digits[] = "0123456789abcdef";
    std::string out;
    for (char c : bytes) {
        if (!out.empty()) out += ' ';
        out += digits[static_cast<uint8_t>(c) >> 4];
        out += digits[static_cast<uint8_t>(c) & 15];
    }
    return out;
}

std::string LineOf(const RegistryBlockEntry& e) {
    std::string value = e.Key + "  \"" + e.ValueName + "\" ";
    switch (e.Action) {
        case RegistryAction::OpenKey:
            return e.Key;
        case RegistryAction::String:
            return value + "= string \"" + e.Data + "\"";
        case RegistryAction::Dword:
            return value + "= dword " + std::to_string(e.Number);
        case RegistryAction::Binary:
            return value + "= binary " + SpacedHex(e.Data);
        case RegistryAction::RemoveValue:
            return value + "removed at uninstall";
        case RegistryAction::RemoveKey:
            return e.Key + "  (whole key removed at uninstall)";
    }
    return e.Key;
}

}  // namespace

DecodedRegistryBlock DecodeRegistryBlock(std::string_view block) { return BlockDecoder(block).Decode(); }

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
    lines.reserve(decoded.Entries.size() + 1);
    for (const RegistryBlockEntry& entry : decoded.Entries) lines.push_back(LineOf(entry));
    if (decoded.DamagedAt) lines.push_back("(the block is damaged at byte " + std::to_string(*decoded.DamagedAt) + ")");
    return lines;
}

}  // namespace vpack
