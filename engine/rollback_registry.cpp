// The registry role of the rollback journal: before a value is set or
// deleted its old data (or its absence) are recorded, a key made is
// deleted again, and a key deleted is written back whole. Keys are reopened
// by their path for the undo, since the handles are long closed by then.
#include <map>
#include <optional>

#include "engine/rollback_journal.h"

namespace engine {

namespace {

using platform::Result;
using platform::RootKey;

constexpr uint32_t WholeValue = 1u << 20;

std::string Joined(const std::string& path, const std::string& sub) { return path.empty() ? sub : path + "\\" + sub; }

// A key's values and subkeys, to write back a deleted key.
struct KeyImage {
    std::vector<std::pair<std::string, platform::RegistryValue>> Values;
    std::vector<std::string> SubkeyNames;
    std::vector<KeyImage> Subkeys;  // one per name
};

KeyImage ImageOf(platform::RegistryKey& key) {
    KeyImage image;
    if (auto names = key.ValueNames())
        for (const std::string& name : *names)
            if (auto value = key.QueryValue(name, WholeValue)) image.Values.emplace_back(name, *value);
    if (auto names = key.SubkeyNames())
        for (const std::string& name : *names)
            if (auto sub = key.OpenKey(name, platform::KeyAccess::ReadWrite)) {
                image.SubkeyNames.push_back(name);
                image.Subkeys.push_back(ImageOf(**sub));
            }
    return image;
}

void WriteImage(platform::RegistryKey& key, const KeyImage& image) {
    // Best effort: what cannot be written back is the rollback's loss alone.
    for (const auto& [name, value] : image.Values) (void)key.SetValue(name, value);
    for (size_t i = 0; i < image.Subkeys.size(); ++i)
        if (auto made = key.CreateKey(image.SubkeyNames[i])) WriteImage(**made, image.Subkeys[i]);
}

class JournalKey : public platform::RegistryKey {
public:
    JournalKey(RollbackJournal& journal, RootKey root, std::string path, platform::RegistryKey& inner)
        : journal_(journal), root_(root), path_(std::move(path)), inner_(&inner) {}
    JournalKey(RollbackJournal& journal, RootKey root, std::string path, std::unique_ptr<platform::RegistryKey> owned)
        : journal_(journal), root_(root), path_(std::move(path)), owned_(std::move(owned)), inner_(owned_.get()) {}

    const std::string& Path() const override { return inner_->Path(); }
    Result<platform::RegistryValue> QueryValue(const std::string& name, uint32_t capacity) override {
        return inner_->QueryValue(name, capacity);
    }

    Result<void> SetValue(const std::string& name, const platform::RegistryValue& value) override {
        RecordValue(name);
        return inner_->SetValue(name, value);
    }
    Result<void> DeleteValue(const std::string& name) override {
        RecordValue(name);
        return inner_->DeleteValue(name);
    }

    Result<std::unique_ptr<platform::RegistryKey>> OpenKey(const std::string& path,
                                                           platform::KeyAccess access) override {
        auto opened = inner_->OpenKey(path, access);
        if (!opened) return std::unexpected(opened.error());
        return Wrapped(path, std::move(*opened));
    }

    // Each level the creation makes is recorded, the outer first, so that
    // the rollback deletes them from the inside out.
    Result<std::unique_ptr<platform::RegistryKey>> CreateKey(const std::string& path) override {
        std::vector<std::string> made;
        for (size_t end = 0; end != std::string::npos;) {
            end = path.find('\\', end + 1);
            std::string level = path.substr(0, end);
            if (!inner_->OpenKey(level, platform::KeyAccess::Query)) made.push_back(level);
        }
        auto created = inner_->CreateKey(path);
        if (!created) return std::unexpected(created.error());
        for (const std::string& level : made) {
            std::string full = Joined(path_, level);
            RootKey root = root_;
            journal_.Record([&journal = journal_, root, full] {
                auto deleted = journal.Inner().Registry.Root(root).DeleteKey(full);
                std::string name = std::string(platform::RootKeyName(root)) + "\\" + full;
                return deleted ? "registry key removed: " + name : "registry key kept: " + name;
            });
        }
        return Wrapped(path, std::move(*created));
    }

    Result<void> DeleteKey(const std::string& path) override {
        std::optional<KeyImage> image;
        if (auto opened = inner_->OpenKey(path, platform::KeyAccess::ReadWrite)) image = ImageOf(**opened);
        auto deleted = inner_->DeleteKey(path);
        if (deleted && image) {
            std::string full = Joined(path_, path);
            RootKey root = root_;
            journal_.Record([&journal = journal_, root, full, image = *image] {
                auto made = journal.Inner().Registry.Root(root).CreateKey(full);
                if (made) WriteImage(**made, image);
                return "registry key written back: " + std::string(platform::RootKeyName(root)) + "\\" + full;
            });
        }
        return deleted;
    }

    Result<std::vector<std::string>> SubkeyNames() override { return inner_->SubkeyNames(); }
    Result<std::vector<std::string>> ValueNames() override { return inner_->ValueNames(); }

private:
    std::unique_ptr<platform::RegistryKey> Wrapped(const std::string& path,
                                                   std::unique_ptr<platform::RegistryKey> key) {
        return std::make_unique<JournalKey>(journal_, root_, Joined(path_, path), std::move(key));
    }

    void RecordValue(const std::string& name) {
        auto before = inner_->QueryValue(name, WholeValue);
        std::optional<platform::RegistryValue> old;
        if (before) old = *before;
        RootKey root = root_;
        std::string path = path_;
        journal_.Record([&journal = journal_, root, path, name, old] {
            std::string what = std::string(platform::RootKeyName(root)) + "\\" + path + "\t" + name;
            auto key = journal.Inner().Registry.Open(root, path, platform::KeyAccess::ReadWrite);
            if (!key) return std::string();  // the key itself is gone again
            if (old) {
                (void)(*key)->SetValue(name, *old);
                return "registry value put back: " + what;
            }
            (void)(*key)->DeleteValue(name);
            return "registry value removed: " + what;
        });
    }

    RollbackJournal& journal_;
    RootKey root_;
    std::string path_;  // below the root
    std::unique_ptr<platform::RegistryKey> owned_;
    platform::RegistryKey* inner_;
};

class JournalRegistry : public platform::Registry {
public:
    explicit JournalRegistry(RollbackJournal& journal) {
        for (RootKey root : {RootKey::ClassesRoot, RootKey::CurrentUser, RootKey::LocalMachine})
            roots_.emplace(root, std::make_unique<JournalKey>(journal, root, "", journal.Inner().Registry.Root(root)));
    }
    platform::RegistryKey& Root(RootKey root) override { return *roots_.at(root); }

private:
    std::map<RootKey, std::unique_ptr<JournalKey>> roots_;
};

}  // namespace

std::unique_ptr<platform::Registry> MakeJournalRegistry(RollbackJournal& journal) {
    return std::make_unique<JournalRegistry>(journal);
}

}  // namespace engine
