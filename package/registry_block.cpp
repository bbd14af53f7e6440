/*
 * Turns the byte-coded block into visitor calls with one cursor, i_, that the reading methods
 * share and only move forward. Walk takes the root groups in turn, and WalkKey and WalkSubkey call
 * each other for nested keys, so the call stack mirrors the key path. Reads check their bounds
 * before they move the cursor, so when one throws, i_ still marks the start of the data that was
 * cut short.
 */
#include "package/registry_block.h"

#include <algorithm>

#include "base/lereader.h"
#include "package/registry_codes.h"

namespace package {

namespace {

using namespace registry_code;

constexpr uint8_t FirstNameByte = 0x20;

class BlockWalk {
public:
    BlockWalk(std::string_view block, RegistryBlockVisitor& visitor) : block_(block), visitor_(visitor) {}

    void Walk() {
        // A group needs the byte in front and at least one more, so a single byte left at the end
        // is ignored.
        while (i_ + 1 < block_.size()) {
            ++i_;  // the byte in front of the root name
            size_t start = i_;
            std::string root = ReadRootName();
            if (!visitor_.OnRoot(root, start)) continue;
            WalkKey(root, 0);
        }
    }

private:
    uint8_t Byte(size_t at) const { return static_cast<uint8_t>(block_[at]); }

    // The message counts bytes from 1, the exception from 0: a cursor of 41 gives "byte 42" and At
    // 41.
    [[noreturn]] void CutShort(const char* what, const std::string& keyPath) const {
        throw ERegistryBlockDamaged("The setup package is damaged: its registry block ends inside the " +
                                        std::string(what) + " at byte " + std::to_string(i_ + 1) + " in the key " +
                                        keyPath + ".",
                                    i_);
    }

    std::string ReadRootName() {
        size_t start = i_;
        while (i_ < block_.size() && Byte(i_) >= FirstNameByte && Byte(i_) != EndOfKey) ++i_;
        return std::string(block_.substr(start, i_ - start));
    }

    std::string ReadZeroEnded(const char* what, const std::string& keyPath) {
        size_t zero = block_.find('\0', i_);
        if (zero == std::string_view::npos) CutShort(what, keyPath);
        std::string text(block_.substr(i_, zero - i_));
        i_ = zero + 1;
        return text;
    }

    std::string ReadBytes(size_t count, const char* what, const std::string& keyPath) {
        // i_ is at most the block's size here, so the subtraction can't wrap; i_ + count could,
        // for a huge length where size_t has 32 bits.
        if (block_.size() - i_ < count) CutShort(what, keyPath);
        std::string bytes(block_.substr(i_, count));
        i_ += count;
        return bytes;
    }

    uint32_t ReadNumber(const char* what, const std::string& keyPath) {
        std::string bytes = ReadBytes(4, what, keyPath);
        return base::LoadLe32(bytes.data());
    }

    void WalkKey(const std::string& keyPath, int depth) {
        std::string valueName;
        // Running out of block between two entries is no damage: the open keys are then closed as
        // if their end bytes were there.
        while (i_ < block_.size() && Byte(i_) != EndOfKey) {
            switch (Byte(i_++)) {
                // After a subkey "Run" closes, a string entry with no value name before it is
                // reported for this key under the value name "Run".
                case OpenSubkey: valueName = WalkSubkey(keyPath, depth); break;
                case ValueName: {
                    size_t at = i_;
                    valueName = ReadZeroEnded("value name", keyPath);
                    visitor_.OnValueName(keyPath, valueName, at);
                    break;
                }
                case LogValue: visitor_.OnLogValue(keyPath, valueName); break;
                case StringValue: {
                    std::string text = ReadZeroEnded("string value", keyPath);
                    visitor_.OnString(keyPath, valueName, text);
                    break;
                }
                case DwordValue: {
                    uint32_t number = ReadNumber("number value", keyPath);
                    visitor_.OnDword(keyPath, valueName, number);
                    break;
                }
                case BinaryValue: {
                    uint32_t length = ReadNumber("length of a binary value", keyPath);
                    std::string bytes = ReadBytes(length, "binary value", keyPath);
                    visitor_.OnBinary(keyPath, valueName, bytes);
                    break;
                }
                case LogWholeKey: visitor_.OnLogWholeKey(keyPath); break;
                default: break;
            }
        }
        visitor_.OnKeyEnd(std::min(i_ + 1, block_.size()));
        // Without an end byte this moves i_ past the block, once per open level; the loops test
        // for less than the size, so they still stop.
        ++i_;  // the key's end byte
    }

    // Returns the subkey's name: the level's value name from now on.
    std::string WalkSubkey(const std::string& parentPath, int depth) {
        size_t at = i_;
        std::string name = ReadZeroEnded("subkey name", parentPath);
        std::string path = parentPath + "\\" + name;
        // The root is level 0, so a subkey at level 512 passes and one at 513 throws, before the
        // visitor hears of it and before WalkKey recurses again.
        if (depth + 1 > MaxRegistryKeyDepth)
            throw ERegistryBlockDamaged("The setup package is damaged: its registry block nests the key " + path +
                                            " deeper than " + std::to_string(MaxRegistryKeyDepth) + " levels.",
                                        i_);
        visitor_.OnSubkey(path, name, at);
        WalkKey(path, depth + 1);
        return name;
    }

    std::string_view block_;
    RegistryBlockVisitor& visitor_;
    size_t i_ = 0;
};

}  // namespace

void WalkRegistryBlock(std::string_view block, RegistryBlockVisitor& visitor) { BlockWalk(block, visitor).Walk(); }

}  // namespace package
