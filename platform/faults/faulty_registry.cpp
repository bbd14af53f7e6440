/*
 * Wraps the root keys of a registry, and in turn each key opened or created through them, so the
 * plan reaches keys at any depth. Calls are named by full path, built from the wrapped key's own
 * path. Root keys are borrowed from the wrapped registry, which must outlive this one, while an
 * opened key belongs to its wrapper. All the wrappers share one plan and one source of error
 * texts.
 */
#include "platform/faults/fault_point.h"

namespace platform::faults {

namespace {

class FaultyKey : public RegistryKey {
public:
    // `owned` is the wrapped key when this wrapper owns it (not for roots).
    FaultyKey(RegistryKey& inner, std::unique_ptr<RegistryKey> owned, System& texts, FaultPlan& plan)
        : inner_(inner), owned_(std::move(owned)), texts_(texts), plan_(plan) {}

    const std::string& Path() const override { return inner_.Path(); }

    Result<RegistryValue> QueryValue(const std::string& name, uint32_t capacity) override {
        FAULT_POINT(CallKind::RegistryQuery, ValuePath(name));
        return inner_.QueryValue(name, capacity);
    }
    Result<void> SetValue(const std::string& name, const RegistryValue& value) override {
        FAULT_POINT(CallKind::RegistrySet, ValuePath(name));
        return inner_.SetValue(name, value);
    }
    Result<void> DeleteValue(const std::string& name) override {
        FAULT_POINT(CallKind::RegistryDelete, ValuePath(name));
        return inner_.DeleteValue(name);
    }
    Result<std::unique_ptr<RegistryKey>> OpenKey(const std::string& path, KeyAccess access) override {
        FAULT_POINT(CallKind::RegistryOpen, KeyPath(path));
        return Wrap(inner_.OpenKey(path, access));
    }
    Result<std::unique_ptr<RegistryKey>> CreateKey(const std::string& path) override {
        FAULT_POINT(CallKind::RegistryCreate, KeyPath(path));
        return Wrap(inner_.CreateKey(path));
    }
    Result<void> DeleteKey(const std::string& path) override {
        FAULT_POINT(CallKind::RegistryDelete, KeyPath(path));
        return inner_.DeleteKey(path);
    }
    Result<std::vector<std::string>> SubkeyNames() override {
        // Listing names counts as RegistryQuery, like QueryValue, but under the key's own path
        // with no name added.
        FAULT_POINT(CallKind::RegistryQuery, inner_.Path());
        return inner_.SubkeyNames();
    }
    Result<std::vector<std::string>> ValueNames() override {
        FAULT_POINT(CallKind::RegistryQuery, inner_.Path());
        return inner_.ValueNames();
    }

private:
    // For a key at "K", value "V" gives "K\V" and an empty name gives "K\" with the backslash
    // kept. KeyPath gives plain "K" for an empty path. A value and a subkey of the same name share
    // one path, so a path rule hits both.
    std::string ValuePath(const std::string& name) const { return inner_.Path() + "\\" + name; }
    std::string KeyPath(const std::string& path) const {
        return path.empty() ? inner_.Path() : inner_.Path() + "\\" + path;
    }

    Result<std::unique_ptr<RegistryKey>> Wrap(Result<std::unique_ptr<RegistryKey>> key) {
        if (!key) return std::unexpected(key.error());
        // Refers to the key object, not to the pointer that holds it, so it stays valid once
        // ownership moves into the new wrapper.
        RegistryKey& opened = **key;
        return std::make_unique<FaultyKey>(opened, std::move(*key), texts_, plan_);
    }

    RegistryKey& inner_;
    std::unique_ptr<RegistryKey> owned_;
    System& texts_;
    FaultPlan& plan_;
};

class FaultyRegistry : public Registry {
public:
    FaultyRegistry(Registry& inner, System& texts, FaultPlan& plan) {
        // Wrapped once, here, so Root hands out the same wrapper each time and counts nothing.
        for (RootKey root : {RootKey::ClassesRoot, RootKey::CurrentUser, RootKey::LocalMachine})
            roots_[static_cast<int>(root)] = std::make_unique<FaultyKey>(inner.Root(root), nullptr, texts, plan);
    }
    RegistryKey& Root(RootKey root) override { return *roots_[static_cast<int>(root)]; }

private:
    // Indexed by the value of RootKey; a further root needs a larger array and a place in the
    // constructor's list.
    std::unique_ptr<RegistryKey> roots_[3];
};

}  // namespace

std::unique_ptr<Registry> MakeFaultyRegistry(Registry& inner, System& texts, FaultPlan& plan) {
    return std::make_unique<FaultyRegistry>(inner, texts, plan);
}

}  // namespace platform::faults
