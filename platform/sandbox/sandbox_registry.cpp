/*
 * Keeps a registry in memory as two trees of KeyNode, one for the machine and one for the user.
 * SandboxKey objects are handles onto the nodes: each operation fetches its node through Live or
 * Writable, then reads or changes the maps in it. Nodes are shared, so a handle can outlive its
 * key's place in the tree; the Deleted flag tells it so, and it then answers KeyDeleted.
 * HKEY_CLASSES_ROOT has no tree of its own but looks up Software\Classes in the machine tree each
 * time it is used.
 */
#include "platform/sandbox/sandbox_registry.h"

#include <functional>
#include <vector>

#include "platform/sandbox/error_text.h"

namespace platform::sandbox {

namespace {

std::unexpected<OsError> KeyFailure(uint32_t c, const std::string& operation, const std::string& path) {
    return Fail(c, operation, path, ErrorText(c));
}

std::string ValueOperation(const char* verb, const std::string& name) {
    return std::string(verb) + " value \"" + name + "\" of";
}

// The names of a key path; empty parts ("A\\B", a trailing "\") are passed over.
std::expected<std::vector<std::string>, uint32_t> SplitKeyPath(const std::string& path) {
    // A leading backslash is refused, though empty parts elsewhere are not. An empty path yields
    // no names, which OpenKey and CreateKey take as the key itself.
    if (!path.empty() && path.front() == '\\') return std::unexpected(code::BadPathname);
    std::vector<std::string> names;
    size_t start = 0;
    // After the last part start becomes size + 1, which ends the loop. With "A\" the final pass
    // finds an empty part at position 2 and adds nothing.
    while (start <= path.size()) {
        size_t end = path.find('\\', start);
        if (end == std::string::npos) end = path.size();
        if (end > start) names.push_back(path.substr(start, end - start));
        start = end + 1;
    }
    return names;
}

// Reaches the whole subtree, because handles may be open at any depth and each looks only at the
// flag of its own node.
void MarkDeleted(KeyNode& node) {
    node.Deleted = true;
    for (auto& [name, child] : node.Children) MarkDeleted(*child);
}

// The node a key object works on: a fixed node, or (for HKEY_CLASSES_ROOT)
// the machine's classes key, made when first needed.
using NodeSource = std::function<std::shared_ptr<KeyNode>()>;

// The node comes from a function and not a stored pointer, so that a root can find its node afresh
// on each use. Keys opened below a root capture one fixed node instead. path_ serves only Path()
// and error texts; lookups never use it.
class SandboxKey : public RegistryKey {
public:
    SandboxKey(NodeSource node, std::string path, bool writable)
        : node_(std::move(node)), path_(std::move(path)), writable_(writable) {}

    const std::string& Path() const override { return path_; }

    Result<RegistryValue> QueryValue(const std::string& name, uint32_t capacity) override {
        auto node = Live(ValueOperation("read", name));
        if (!node) return std::unexpected(node.error());
        auto found = (*node)->Values.find(name);
        if (found == (*node)->Values.end()) return KeyFailure(code::FileNotFound, ValueOperation("read", name), path_);
        RegistryValue value = found->second.Value;
        // Text stored without its terminating zero is read with one, as
        // Windows' ANSI functions deliver it.
        bool text = value.Type == regtype::Sz || value.Type == regtype::ExpandSz || value.Type == regtype::MultiSz;
        // The added zero counts against capacity: "abc" stored as three bytes needs a capacity of
        // 4. Empty data stays empty.
        if (text && !value.Data.empty() && value.Data.back() != '\0') value.Data.push_back('\0');
        // A value that does not fit is refused whole, never cut short.
        if (value.Data.size() > capacity) return KeyFailure(code::MoreData, ValueOperation("read", name), path_);
        return value;
    }

    Result<void> SetValue(const std::string& name, const RegistryValue& value) override {
        auto node = Writable(ValueOperation("write", name));
        if (!node) return std::unexpected(node.error());
        // An existing entry keeps the name it was first stored under, which is what ValueNames
        // reports; only its type and data are replaced.
        auto [it, added] = (*node)->Values.try_emplace(name, KeyNode::StoredValue{name, value});
        if (!added) it->second.Value = value;
        return {};
    }

    Result<void> DeleteValue(const std::string& name) override {
        auto node = Writable(ValueOperation("delete", name));
        if (!node) return std::unexpected(node.error());
        if ((*node)->Values.erase(name) == 0)
            return KeyFailure(code::FileNotFound, ValueOperation("delete", name), path_);
        return {};
    }

    // Walks down from this key and fails at the first missing name. Whether the new handle may
    // write depends on access alone, not on this key's own rights.
    Result<std::unique_ptr<RegistryKey>> OpenKey(const std::string& path, KeyAccess access) override {
        auto node = Live("open key");
        if (!node) return std::unexpected(node.error());
        auto names = SplitKeyPath(path);
        if (!names) return KeyFailure(names.error(), "open key", Below(path));
        std::shared_ptr<KeyNode> at = *node;
        for (const std::string& name : *names) {
            auto child = at->Children.find(name);
            if (child == at->Children.end()) return KeyFailure(code::FileNotFound, "open key", Below(path));
            at = child->second;
        }
        // The captured pointer keeps the node alive even after the key is deleted, so Live can
        // still read its flag.
        return std::make_unique<SandboxKey>([at] { return at; }, Below(path), access == KeyAccess::ReadWrite);
    }

    // Creates each missing level on the way down and reuses those that exist, so "A\B" under an
    // empty key makes two nodes. The returned handle can always write.
    Result<std::unique_ptr<RegistryKey>> CreateKey(const std::string& path) override {
        auto node = Writable("create key");
        if (!node) return std::unexpected(node.error());
        auto names = SplitKeyPath(path);
        if (!names) return KeyFailure(names.error(), "create key", Below(path));
        std::shared_ptr<KeyNode> at = *node;
        for (const std::string& name : *names) {
            // Indexing inserts a null pointer for a new name; it is filled through the reference
            // before anything else can see it.
            auto& child = at->Children[name];
            if (!child) child = std::make_shared<KeyNode>(KeyNode{name, {}, {}, false});
            at = child;
        }
        return std::make_unique<SandboxKey>([at] { return at; }, Below(path), true);
    }

    // Removes one key with its values, but only if it has no subkeys. It asks for a live key, not
    // a writable one, so a handle opened for reading can delete below itself.
    Result<void> DeleteKey(const std::string& path) override {
        auto node = Live("delete key");
        if (!node) return std::unexpected(node.error());
        auto names = SplitKeyPath(path);
        if (!names) return KeyFailure(names.error(), "delete key", Below(path));
        // An empty path means this key itself, and a node holds no link to the parent it would
        // have to be erased from.
        if (names->empty()) return KeyFailure(code::AccessDenied, "delete key", Below(path));
        std::shared_ptr<KeyNode> parent = *node;
        for (size_t i = 0; i + 1 < names->size(); ++i) {
            auto child = parent->Children.find((*names)[i]);
            if (child == parent->Children.end()) return KeyFailure(code::FileNotFound, "delete key", Below(path));
            parent = child->second;
        }
        auto target = parent->Children.find(names->back());
        if (target == parent->Children.end()) return KeyFailure(code::FileNotFound, "delete key", Below(path));
        if (!target->second->Children.empty()) return KeyFailure(code::AccessDenied, "delete key", Below(path));
        // Marked before the erase, which invalidates target and may free the node; handles still
        // open on it find the flag.
        target->second->Deleted = true;
        parent->Children.erase(target);
        return {};
    }

    Result<std::vector<std::string>> SubkeyNames() override {
        auto node = Live("list the keys of");
        if (!node) return std::unexpected(node.error());
        std::vector<std::string> names;
        for (const auto& [key, child] : (*node)->Children) names.push_back(child->Name);
        return names;
    }

    Result<std::vector<std::string>> ValueNames() override {
        auto node = Live("list the values of");
        if (!node) return std::unexpected(node.error());
        std::vector<std::string> names;
        for (const auto& [key, value] : (*node)->Values) names.push_back(value.Name);
        return names;
    }

private:
    // Each operation fetches its node here first, so a handle to a deleted key fails instead of
    // working on a detached node.
    Result<std::shared_ptr<KeyNode>> Live(const std::string& operation) {
        std::shared_ptr<KeyNode> node = node_();
        if (node->Deleted) return KeyFailure(code::KeyDeleted, operation, path_);
        return node;
    }

    // Live comes first, so a deleted key reports KeyDeleted even through a read-only handle.
    Result<std::shared_ptr<KeyNode>> Writable(const std::string& operation) {
        auto node = Live(operation);
        if (node && !writable_) return KeyFailure(code::AccessDenied, operation, path_);
        return node;
    }

    std::string Below(const std::string& path) const { return path.empty() ? path_ : path_ + "\\" + path; }

    NodeSource node_;
    std::string path_;
    bool writable_;
};

std::shared_ptr<KeyNode> NewRoot(const char* name) { return std::make_shared<KeyNode>(KeyNode{name, {}, {}, false}); }

}  // namespace

SandboxRegistry::SandboxRegistry() : machine_(NewRoot("HKEY_LOCAL_MACHINE")), user_(NewRoot("HKEY_CURRENT_USER")) {
    // The path is walked, and created if missing, on every use. A node captured once would stay
    // marked as deleted after Clear, and this root would then fail for good.
    roots_[static_cast<int>(RootKey::ClassesRoot)] = std::make_unique<SandboxKey>(
        [this] {
            std::shared_ptr<KeyNode> at = machine_;
            for (const char* name : {"Software", "Classes"}) {
                auto& child = at->Children[name];
                if (!child) child = std::make_shared<KeyNode>(KeyNode{name, {}, {}, false});
                at = child;
            }
            return at;
        },
        RootKeyName(RootKey::ClassesRoot), true);
    roots_[static_cast<int>(RootKey::CurrentUser)] =
        std::make_unique<SandboxKey>([this] { return user_; }, RootKeyName(RootKey::CurrentUser), true);
    roots_[static_cast<int>(RootKey::LocalMachine)] =
        std::make_unique<SandboxKey>([this] { return machine_; }, RootKeyName(RootKey::LocalMachine), true);
}

SandboxRegistry::~SandboxRegistry() = default;

RegistryKey& SandboxRegistry::Root(RootKey root) { return *roots_[static_cast<int>(root)]; }

// Every root but CurrentUser gets the top of the machine tree; for ClassesRoot that is the machine
// node itself, not Software\Classes.
KeyNode& SandboxRegistry::Tree(RootKey root) {
    if (root == RootKey::CurrentUser) return *user_;
    return *machine_;
}

// The two root nodes are emptied but not marked, so the root keys go on working, while handles
// opened on keys below them answer KeyDeleted from then on.
void SandboxRegistry::Clear() {
    for (KeyNode* root : {machine_.get(), user_.get()}) {
        for (auto& [name, child] : root->Children) MarkDeleted(*child);
        root->Children.clear();
        root->Values.clear();
    }
}

}  // namespace platform::sandbox
