#include "engine/registration/registry_block.h"

#include <memory>
#include <vector>

#include "base/ansi.h"
#include "package/registry_block.h"

namespace engine {

namespace {

// The name under which a value is written: "(Default)" and "" are the key's
// default value.
std::string StoredValueName(const std::string& name) {
    return base::AnsiSameText(name, "(Default)") ? std::string() : name;
}

// Writes what the walk of the block meets. One open key per level of the
// walk: null while the entries of a key that could not be created are read
// and passed over, writing and logging nothing.
class BlockInterpreter : public package::RegistryBlockVisitor {
public:
    explicit BlockInterpreter(const RegistryBlockTarget& target) : target_(target) {}

    // Another root (which reading the package refuses) is not written: the
    // next group is read from the byte after its name.
    bool OnRoot(const std::string& name, size_t) override {
        auto root = platform::RootKeyFromName(name);
        if (!root || *root == platform::RootKey::ClassesRoot) return false;
        keys_.push_back(KeyLevel{&target_.Registry.Root(*root), nullptr});
        return true;
    }

    void OnSubkey(const std::string& path, const std::string& name, size_t) override {
        std::unique_ptr<platform::RegistryKey> subkey;
        if (platform::RegistryKey* parent = Current()) {
            auto created = parent->CreateKey(name);
            if (created) subkey = std::move(*created);
            else if (target_.Note)
                target_.Note("registry key failed, passed over with its values: " + path + ": " + created.error().Text);
        }
        platform::RegistryKey* opened = subkey.get();
        keys_.push_back(KeyLevel{opened, std::move(subkey)});
    }

    void OnKeyEnd(size_t read) override {
        if (target_.Gauge) target_.Gauge->SetPosition(static_cast<int64_t>(read));
        keys_.pop_back();
    }

    void OnLogValue(const std::string& keyPath, const std::string& valueName) override {
        if (Current()) Log(keyPath, valueName);
    }

    void OnString(const std::string& keyPath, const std::string& valueName, const std::string& text) override {
        platform::RegistryKey* key = Current();
        if (!key) return;
        std::string expanded = text.empty() ? text : target_.Expand(text);
        Told(key->SetString(StoredValueName(valueName), expanded), keyPath, valueName, "\"" + expanded + "\"");
        Log(keyPath, valueName);
    }

    void OnDword(const std::string& keyPath, const std::string& valueName, uint32_t number) override {
        platform::RegistryKey* key = Current();
        if (!key) return;
        Told(key->SetDword(StoredValueName(valueName), number), keyPath, valueName,
             std::to_string(number) + " (number)");
        Log(keyPath, valueName);
    }

    void OnBinary(const std::string& keyPath, const std::string& valueName, const std::string& bytes) override {
        platform::RegistryKey* key = Current();
        if (!key) return;
        Told(key->SetBinary(StoredValueName(valueName), bytes), keyPath, valueName,
             std::to_string(bytes.size()) + " bytes (binary)");
        Log(keyPath, valueName);
    }

    void OnLogWholeKey(const std::string& keyPath) override {
        if (Current()) Log(keyPath, "*");
    }

private:
    struct KeyLevel {
        platform::RegistryKey* Key;                    // null: passed over
        std::unique_ptr<platform::RegistryKey> Owned;  // a subkey this walk opened
    };

    platform::RegistryKey* Current() const { return keys_.empty() ? nullptr : keys_.back().Key; }

    void Log(const std::string& keyPath, const std::string& valueName) {
        target_.Log.Add(RegistryLogLine(keyPath, valueName));
    }

    // The results of value writes are not examined: the log line is what
    // counts. The diagnostic log still hears of a failing write.
    void Told(const platform::Result<void>& written, const std::string& keyPath, const std::string& valueName,
              const std::string& value) {
        if (!target_.Note) return;
        std::string where = keyPath + "\\" + (valueName.empty() ? "(Default)" : valueName);
        target_.Note(written ? "registry value written: " + where + " = " + value
                             : "registry value failed, passed over: " + where + ": " + written.error().Text);
    }

    const RegistryBlockTarget& target_;
    std::vector<KeyLevel> keys_;
};

}  // namespace

std::string RegistryLogLine(const std::string& keyPath, const std::string& valueName) {
    // The value "Size" under HKEY_CURRENT_USER\Software gives that path, a tab and Size; a default
    // value leaves nothing after the tab.
    return keyPath + "\t" + valueName;
}

void WriteRegistry(std::string_view block, const RegistryBlockTarget& target) {
    BlockInterpreter interpreter(target);
    package::WalkRegistryBlock(block, interpreter);
}

}  // namespace engine
