#include "package/registry_roots.h"

#include <cstdint>
#include <string>

#include "base/ansi.h"
#include "base/errors.h"
#include "base/lereader.h"
#include "package/registry_codes.h"

namespace package {

namespace {

using namespace registry_code;

constexpr uint8_t FirstNameByte = 0x20;
constexpr int DeepestKey = 512;  // as deep as the installation follows subkeys

class RootWalk {
public:
    explicit RootWalk(std::string_view block) : block_(block) {}

    void Check() {
        while (i_ + 1 < block_.size()) {
            ++i_;  // the byte in front of the root name
            size_t start = i_;
            while (i_ < block_.size() && Byte(i_) >= FirstNameByte && Byte(i_) != EndOfKey) ++i_;
            std::string_view root = block_.substr(start, i_ - start);
            if (!base::AnsiSameText(root, "HKEY_CURRENT_USER") && !base::AnsiSameText(root, "HKEY_LOCAL_MACHINE"))
                throw base::EDamagedPackage("The setup package is damaged: its registry block names the root \"" +
                                            std::string(root) + "\" at byte " + std::to_string(start + 1) +
                                            ", which is neither HKEY_CURRENT_USER nor HKEY_LOCAL_MACHINE.");
            if (!SkipKey(0)) return;
        }
    }

private:
    uint8_t Byte(size_t at) const { return static_cast<uint8_t>(block_[at]); }

    bool SkipZeroEnded() {
        size_t zero = block_.find('\0', i_);
        if (zero == std::string_view::npos) return false;
        i_ = zero + 1;
        return true;
    }

    // A name is one line of the install log's registry section, a tab
    // between the key's path and the value's name: a line break in either,
    // or a tab in a key's name, would let the package write another line.
    bool SkipName(const char* what, std::string_view forbidden) {
        size_t start = i_;
        if (!SkipZeroEnded()) return false;
        std::string_view name = block_.substr(start, i_ - 1 - start);
        if (name.find_first_of(forbidden) != std::string_view::npos)
            throw base::EDamagedPackage("The setup package is damaged: the " + std::string(what) +
                                        " at byte " + std::to_string(start + 1) + " of its registry block holds " +
                                        (name.find_first_of("\r\n") != std::string_view::npos ? "a line break"
                                                                                                : "a tab") +
                                        ".");
        return true;
    }

    bool SkipBytes(uint64_t count) {
        if (block_.size() - i_ < count) return false;
        i_ += count;
        return true;
    }

    // False when the block ends inside an entry or nests too deep.
    bool SkipKey(int depth) {
        while (i_ < block_.size() && Byte(i_) != EndOfKey) {
            switch (Byte(i_++)) {
                case OpenSubkey:
                    if (depth + 1 > DeepestKey || !SkipName("key name", "\r\n\t") || !SkipKey(depth + 1))
                        return false;
                    break;
                case ValueName:
                    if (!SkipName("value name", "\r\n")) return false;
                    break;
                case StringValue:
                    if (!SkipZeroEnded()) return false;
                    break;
                case DwordValue:
                    if (!SkipBytes(4)) return false;
                    break;
                case BinaryValue: {
                    if (block_.size() - i_ < 4) return false;
                    uint32_t length = base::LoadLe32(block_.data() + i_);
                    i_ += 4;
                    if (!SkipBytes(length)) return false;
                    break;
                }
                default: break;
            }
        }
        ++i_;  // the key's end byte
        return true;
    }

    std::string_view block_;
    size_t i_ = 0;
};

}  // namespace

void CheckRegistryRoots(std::string_view block) { RootWalk(block).Check(); }

}  // namespace package
