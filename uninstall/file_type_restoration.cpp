/*
 * Logged associations are undone from the class outwards: the extension key yields the class name,
 * the class key's values are put back, and only when the class key is gone are the extension's
 * pointer and then the extension key itself considered. The class name is taken from the registry
 * as it stands now, not from the log. Every key is closed before it is deleted by name through its
 * parent. A malformed extension or a value that cannot be restored goes to the report, while keys
 * that stay behind do so silently.
 */
#include "uninstall/file_type_restoration.h"

#include "base/ansi.h"

namespace uninstall {

namespace {

// The setup reads class names and descriptions into buffers of this size.
constexpr uint32_t TextCapacity = 256;
constexpr uint32_t CommandCapacity = 4096;

// The empty name addresses the key's default value; a failed read becomes nothing, which the
// callers turn into an empty string.
std::optional<std::string> DefaultText(platform::RegistryKey& key, uint32_t capacity) {
    auto text = platform::QueryText(key, "", capacity);
    if (!text) return std::nullopt;
    return *text;
}

// A key whose subkeys or values cannot be listed counts as not empty, so a failed listing does not
// lead to a deletion.
bool IsEmptyKey(platform::RegistryKey& key) {
    auto subkeys = key.SubkeyNames();
    auto values = key.ValueNames();
    return subkeys && values && subkeys->empty() && values->empty();
}

// An extension as the setup takes one: "." and a name without "\".
bool IsExtension(const std::string& text) {
    // A lone "." is refused because the fallback class name is built from what follows the dot,
    // and a "\" would address a nested key.
    return text.size() >= 2 && text.front() == '.' && text.find('\\') == std::string::npos;
}

class FileTypeRestoration {
public:
    FileTypeRestoration(platform::Registry& registry, UninstallReport& report) : registry_(registry), report_(report) {}

    void Restore(const LoggedFileType& logged) {
        const engine::LogFileType& type = logged.Type;
        if (!IsExtension(type.Extension)) {
            report_.Keep("the file type " + type.Extension, "not an extension");
            return;
        }
        platform::RegistryKey& classes = registry_.Root(platform::RootKey::ClassesRoot);
        auto extensionKey = classes.OpenKey(type.Extension, platform::KeyAccess::ReadWrite);
        if (!extensionKey) return;  // nothing of it is left
        std::string className = DefaultText(**extensionKey, TextCapacity).value_or("");
        // With no default value, ".abc" leads to the class "abcfile".
        if (className.empty()) className = type.Extension.substr(1) + "file";
        if (className.find('\\') != std::string::npos) return;
        bool classGone = RestoreClass(classes, className, logged);
        // The pointer is read again because className may be the fallback: the pointer is then
        // empty, differs from it, and there is no value to delete.
        std::string pointer = DefaultText(**extensionKey, TextCapacity).value_or("");
        // Best effort, as every removal of the restoration: what cannot be removed
        // stays, and the restoration goes on.
        if (classGone && base::AnsiSameText(pointer, className)) (void)(*extensionKey)->DeleteValue("");
        bool extensionEmpty = IsEmptyKey(**extensionKey);
        extensionKey->reset();
        if (extensionEmpty) (void)classes.DeleteKey(type.Extension);
    }

private:
    // True when the class key is gone afterwards.
    bool RestoreClass(platform::RegistryKey& classes, const std::string& className, const LoggedFileType& logged) {
        auto classKey = classes.OpenKey(className, platform::KeyAccess::ReadWrite);
        if (!classKey) return true;
        const engine::LogFileType& type = logged.Type;
        RestoreValue(**classKey, "", type.Description, type.DescriptionBefore);
        // Equal icons mean there is nothing to put back, and skipping them also leaves an empty
        // DefaultIcon key in place.
        if (type.Icon != type.IconBefore) RestoreInSubkey(**classKey, "DefaultIcon", type.Icon, type.IconBefore);
        for (const engine::LogAction& action : logged.Actions) {
            if (action.Verb.empty() || action.Verb.find('\\') != std::string::npos) continue;
            // Works from the inside out: for the verb "open", first shell\open\command, then
            // shell\open, then shell, since an outer key is not empty while it still holds the
            // inner one.
            RestoreInSubkey(**classKey, "shell\\" + action.Verb + "\\command", action.Command, action.CommandBefore);
            RemoveIfEmpty(**classKey, "shell\\" + action.Verb);
            RemoveIfEmpty(**classKey, "shell");
        }
        bool empty = IsEmptyKey(**classKey);
        classKey->reset();
        // An empty class key that could not be deleted gives false, so the extension keeps its
        // pointer to it.
        return empty && classes.DeleteKey(className).has_value();
    }

    // Puts `before` back when the value is still `written`; an empty
    // `before` was no value at all.
    void RestoreValue(platform::RegistryKey& key, const std::string& name, const std::string& written,
                      const std::string& before) {
        auto current = platform::QueryText(key, name, CommandCapacity);
        // The comparison is exact, including case; a value that is missing or was changed since
        // stays as it is.
        if (!current || *current != written) return;
        auto restored = before.empty() ? key.DeleteValue(name) : key.SetString(name, before);
        if (!restored) report_.Keep(key.Path(), restored.error().Text);
    }

    void RestoreInSubkey(platform::RegistryKey& classKey, const std::string& path, const std::string& written,
                         const std::string& before) {
        if (auto key = classKey.OpenKey(path, platform::KeyAccess::ReadWrite)) {
            RestoreValue(**key, "", written, before);
            // RemoveIfEmpty opens the same path again, so this handle has to go first.
            key->reset();
            RemoveIfEmpty(classKey, path);
        }
    }

    static void RemoveIfEmpty(platform::RegistryKey& parent, const std::string& path) {
        auto key = parent.OpenKey(path, platform::KeyAccess::ReadWrite);
        if (!key || !IsEmptyKey(**key)) return;
        key->reset();
        // Best effort: an empty key that cannot be removed stays.
        (void)parent.DeleteKey(path);
    }

    platform::Registry& registry_;
    UninstallReport& report_;
};

}  // namespace

void RestoreFileTypes(platform::Registry& registry, const std::vector<LoggedFileType>& types, UninstallReport& report,
                      ProgressCounter& progress) {
    FileTypeRestoration restoration(registry, report);
    for (const LoggedFileType& type : types) {
        // Counted before the work, so a type that Restore leaves early still moves the progress
        // on.
        progress.Advance();
        restoration.Restore(type);
    }
}

}  // namespace uninstall
