/*
 * Decodes the byte-coded block with a single cursor that all the reading methods advance. The
 * outer loop reads a root name and hands its key to WriteRegistryKey, which calls itself through
 * WriteSubkey for nested keys. Values go to the registry, to the log set and, when one is given,
 * to the diagnostic note. A key that could not be created is passed down as null, so its bytes are
 * still consumed and the cursor stays in step.
 */
#include "engine/registration/registry_block.h"

#include <algorithm>
#include <cstdint>
#include <memory>

#include "base/ansi.h"
#include "base/errors.h"
#include "base/lereader.h"
#include "package/registry_codes.h"

namespace engine {

namespace {

using namespace package::registry_code;

// The entry codes up to 31 lie below this bound, so the first code after a root name ends the
// name.
constexpr uint8_t FirstNameByte = 0x20;

// The name under which a value is written: "(Default)" and "" are the key's
// default value.
std::string StoredValueName(const std::string& name) {
    return base::AnsiSameText(name, "(Default)") ? std::string() : name;
}

class BlockInterpreter {
public:
    BlockInterpreter(std::string_view block, const RegistryBlockTarget& target) : block_(block), target_(target) {}

    void WriteRegistry() {
        // A group needs its leading byte and at least one more, so a single byte left over ends
        // the walk.
        while (i_ + 1 < block_.size()) {
            ++i_;  // the byte in front of the root name
            std::string root = ReadRootName();
            // Another root (which reading the package refuses) is not
            // written: the next group is read from the byte after its name.
            auto key = platform::RootKeyFromName(root);
            if (!key || *key == platform::RootKey::ClassesRoot) continue;
            WriteRegistryKey(&target_.Registry.Root(*key), root, 0);
        }
    }

private:
    uint8_t Byte(size_t at) const { return static_cast<uint8_t>(block_[at]); }

    // The cursor has not yet moved past the faulty data, so the message gives the place where that
    // data begins, counted from 1.
    [[noreturn]] void CutShort(const char* what, const std::string& keyPath) const {
        throw base::EDamagedPackage("The setup package is damaged: its registry block ends inside the " +
                                    std::string(what) + " at byte " + std::to_string(i_ + 1) + " in the key " +
                                    keyPath + ".");
    }

    std::string ReadRootName() {
        // The end byte 0xFF is above the bound and has to be tested separately, or a root without
        // entries would swallow it into its name.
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
        // Comparing with what is left avoids a sum that a huge length could wrap. With 10 bytes,
        // the cursor at 8 and a count of 4, only 2 remain and the block is cut short.
        if (block_.size() - i_ < count) CutShort(what, keyPath);
        std::string bytes(block_.substr(i_, count));
        i_ += count;
        return bytes;
    }

    uint32_t ReadNumber(const char* what, const std::string& keyPath) {
        std::string bytes = ReadBytes(4, what, keyPath);
        // The lowest byte comes first: 10 00 00 00 in hexadecimal is 16.
        return base::LoadLe32(bytes.data());
    }

    void Log(const std::string& keyPath, const std::string& valueName) {
        target_.Log.Add(RegistryLogLine(keyPath, valueName));
    }

    // The results of value writes are not examined: the log line is what
    // counts. `key` is null while the entries of a key that could not be created are
    // read and passed over.
    void WriteRegistryKey(platform::RegistryKey* key, const std::string& keyPath, int depth) {
        // The name stays in force until another name or subkey replaces it, so several entries can
        // use it. Until then it is empty, which means the default value.
        std::string valueName;
        // The end of the block also ends a key, so missing end bytes raise no error.
        while (i_ < block_.size() && Byte(i_) != EndOfKey) {
            uint8_t code = Byte(i_++);
            switch (code) {
                case OpenSubkey: valueName = WriteSubkey(key, keyPath, depth); break;
                case ValueName: valueName = ReadZeroEnded("value name", keyPath); break;
                case LogValue:
                    if (key) Log(keyPath, valueName);
                    break;
                case StringValue: WriteString(key, keyPath, valueName); break;
                case DwordValue: {
                    // Read before the key is checked, so that the cursor passes the data even when
                    // nothing is written.
                    uint32_t number = ReadNumber("number value", keyPath);
                    if (key) {
                        Told(key->SetDword(StoredValueName(valueName), number), keyPath, valueName,
                             std::to_string(number) + " (number)");
                        Log(keyPath, valueName);
                    }
                    break;
                }
                case BinaryValue: {
                    uint32_t length = ReadNumber("length of a binary value", keyPath);
                    std::string bytes = ReadBytes(length, "binary value", keyPath);
                    if (key) {
                        Told(key->SetBinary(StoredValueName(valueName), bytes), keyPath, valueName,
                             std::to_string(bytes.size()) + " bytes (binary)");
                        Log(keyPath, valueName);
                    }
                    break;
                }
                case LogWholeKey:
                    if (key) Log(keyPath, "*");
                    break;
                // Only the code byte itself is consumed; whatever follows it is read as the next
                // code.
                default: break;
            }
        }
        // Capped because at the end of the block there may be no end byte: in a block of 50 bytes
        // with the cursor at 50, the sum would be 51.
        if (target_.Gauge) target_.Gauge->SetPosition(static_cast<int64_t>(std::min(i_ + 1, block_.size())));
        // When end bytes are missing, each open level moves the cursor one further past the end.
        // The loops therefore compare with "less than" and stop for any such position.
        ++i_;  // the key's end byte
    }

    void WriteString(platform::RegistryKey* key, const std::string& keyPath, const std::string& valueName) {
        // The text is read before the null check, for the cursor's sake. Expansion comes after it,
        // so values of a passed-over key are never expanded.
        std::string text = ReadZeroEnded("string value", keyPath);
        if (!key) return;
        if (!text.empty()) text = target_.Expand(text);
        Told(key->SetString(StoredValueName(valueName), text), keyPath, valueName, "\"" + text + "\"");
        Log(keyPath, valueName);
    }

    // Failing writes are passed over; the diagnostic log still hears of them.
    void Told(const platform::Result<void>& written, const std::string& keyPath, const std::string& valueName,
              const std::string& value) {
        if (!target_.Note) return;
        std::string where = keyPath + "\\" + (valueName.empty() ? "(Default)" : valueName);
        target_.Note(written ? "registry value written: " + where + " = " + value
                             : "registry value failed, passed over: " + where + ": " + written.error().Text);
    }

    std::string WriteSubkey(platform::RegistryKey* parent, const std::string& parentPath, int depth) {
        std::string name = ReadZeroEnded("subkey name", parentPath);
        std::string path = parentPath + "\\" + name;
        // Checked before the key is created, which also bounds the recursion. A root has depth 0,
        // so a key at level 512 passes and one at 513 is refused.
        if (depth + 1 > MaxRegistryKeyDepth)
            throw base::EDamagedPackage("The setup package is damaged: its registry block nests the key " + path +
                                        " deeper than " + std::to_string(MaxRegistryKeyDepth) + " levels.");
        std::unique_ptr<platform::RegistryKey> subkey;
        if (parent) {
            auto created = parent->CreateKey(name);
            if (created) subkey = std::move(*created);
            else if (target_.Note) target_.Note("registry key failed, passed over with its values: " + path + ": " +
                                                created.error().Text);
        }
        // A null subkey makes the whole branch below it read without writing, because each nested
        // call finds a null parent.
        WriteRegistryKey(subkey.get(), path, depth + 1);
        return name;
    }

    std::string_view block_;
    const RegistryBlockTarget& target_;
    size_t i_ = 0;
};

}  // namespace

std::string RegistryLogLine(const std::string& keyPath, const std::string& valueName) {
    // The value "Size" under HKEY_CURRENT_USER\Software gives that path, a tab and Size; a default
    // value leaves nothing after the tab.
    return keyPath + "\t" + valueName;
}

void WriteRegistry(std::string_view block, const RegistryBlockTarget& target) {
    BlockInterpreter(block, target).WriteRegistry();
}

}  // namespace engine
