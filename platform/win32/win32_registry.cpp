#include "platform/win32/win32_registry.h"

#include <cwchar>

#include "platform/win32/wide_names.h"
#include "platform/win32/windows_api.h"

namespace platform::win32 {

namespace {

// Registry calls return their error code directly, so it is taken from the result and not from
// GetLastError.
std::unexpected<OsError> RegistryFailure(LONG error, const std::string& operation, const std::string& path) {
    return Fail(static_cast<uint32_t>(error), operation, path, ErrorText(static_cast<DWORD>(error)));
}

// The text ends in "of" because the key's path is handed over separately: "read" and Path give:
// read value "Path" of.
std::string ValueOperation(const char* verb, const std::string& name) {
    return std::string(verb) + " value \"" + name + "\" of";
}

class Win32Key : public RegistryKey {
public:
    // `owned` keys are closed with the object; the predefined roots are not.
    Win32Key(HKEY handle, std::string path, bool owned) : handle_(handle), path_(std::move(path)), owned_(owned) {}
    ~Win32Key() override {
        if (owned_) RegCloseKey(handle_);
    }

    const std::string& Path() const override { return path_; }

    Result<RegistryValue> QueryValue(const std::string& name, uint32_t capacity) override {
        std::string data(capacity, '\0');
        DWORD type = 0, size = capacity;
        LONG error =
            RegQueryValueExA(handle_, name.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(data.data()), &size);
        if (error != ERROR_SUCCESS) return RegistryFailure(error, ValueOperation("read", name), path_);
        data.resize(size);
        if (type == REG_SZ || type == REG_EXPAND_SZ) return InCodePage(name, capacity, {type, std::move(data)});
        return RegistryValue{type, std::move(data)};
    }

    Result<void> SetValue(const std::string& name, const RegistryValue& value) override {
        LONG error =
            RegSetValueExA(handle_, name.c_str(), 0, value.Type, reinterpret_cast<const BYTE*>(value.Data.data()),
                           static_cast<DWORD>(value.Data.size()));
        if (error != ERROR_SUCCESS) return RegistryFailure(error, ValueOperation("write", name), path_);
        return {};
    }

    Result<void> DeleteValue(const std::string& name) override {
        LONG error = RegDeleteValueA(handle_, name.c_str());
        if (error != ERROR_SUCCESS) return RegistryFailure(error, ValueOperation("delete", name), path_);
        return {};
    }

    Result<std::unique_ptr<RegistryKey>> OpenKey(const std::string& path, KeyAccess access) override {
        HKEY key = nullptr;
        // Query access is enough to read and list values, but on Windows NT it does not cover
        // SubkeyNames() or any change to the key.
        REGSAM sam = access == KeyAccess::Query ? KEY_QUERY_VALUE : KEY_READ | KEY_WRITE;
        LONG error = RegOpenKeyExA(handle_, path.c_str(), 0, sam, &key);
        if (error != ERROR_SUCCESS) return RegistryFailure(error, "open key", Below(path));
        return std::make_unique<Win32Key>(key, Below(path), true);
    }

    Result<std::unique_ptr<RegistryKey>> CreateKey(const std::string& path) override {
        HKEY key = nullptr;
        DWORD disposition = 0;
        // An existing key is opened and keeps its contents, and missing keys along the path are
        // created too. The disposition would tell the two cases apart, but it is not passed on.
        LONG error = RegCreateKeyExA(handle_, path.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_READ | KEY_WRITE,
                                     nullptr, &key, &disposition);
        if (error != ERROR_SUCCESS) return RegistryFailure(error, "create key", Below(path));
        return std::make_unique<Win32Key>(key, Below(path), true);
    }

    Result<void> DeleteKey(const std::string& path) override {
        // On Windows NT this refuses a key that still has subkeys, so those must be deleted first.
        LONG error = RegDeleteKeyA(handle_, path.c_str());
        if (error != ERROR_SUCCESS) return RegistryFailure(error, "delete key", Below(path));
        return {};
    }

    Result<std::vector<std::string>> SubkeyNames() override {
        return Names("list the keys of", [this](DWORD index, char* name, DWORD* size) {
            return RegEnumKeyExA(handle_, index, name, size, nullptr, nullptr, nullptr, nullptr);
        });
    }

    Result<std::vector<std::string>> ValueNames() override {
        return Names("list the values of", [this](DWORD index, char* name, DWORD* size) {
            return RegEnumValueA(handle_, index, name, size, nullptr, nullptr, nullptr, nullptr);
        });
    }

private:
    // The ANSI call spells a text outside the code page by best fit ("Ł" as
    // "L"), which in a path names another file: such a full path (a shell
    // folder) is read again in UTF-16 and named by its short form, or fails
    // as having no such name.
    Result<RegistryValue> InCodePage(const std::string& name, uint32_t capacity, RegistryValue value) {
        std::wstring wideName = WideOfAnsi(name);
        DWORD size = 0;
        if (RegQueryValueExW(handle_, wideName.c_str(), nullptr, nullptr, nullptr, &size) != ERROR_SUCCESS)
            return value;
        std::wstring text(size / sizeof(wchar_t) + 1, L'\0');
        if (RegQueryValueExW(handle_, wideName.c_str(), nullptr, nullptr, reinterpret_cast<BYTE*>(text.data()),
                             &size) != ERROR_SUCCESS)
            return value;
        text.resize(std::wcslen(text.c_str()));
        Win32WideNames names;
        // Only a full path has another name; other texts stay as they were read.
        if (names.ToAnsi(Utf8Of(text)) || !IsFullPathText(text)) return value;
        auto path = AnsiPathOf(Utf8Of(text), names);
        if (!path) return RegistryFailure(NoUnicodeTranslation, ValueOperation("read", name), path_);
        if (path->size() + 1 > capacity) return RegistryFailure(ERROR_MORE_DATA, ValueOperation("read", name), path_);
        return RegistryValue{value.Type, *path + '\0'};
    }

    // Key names have at most 255 characters, value names 16,383.
    template <class Enumerate>
    Result<std::vector<std::string>> Names(const char* operation, Enumerate enumerate) {
        std::vector<std::string> names;
        // One buffer serves both kinds of name: the longest value name, 16,383 characters, plus
        // its zero makes 16,384.
        std::string buffer(16384, '\0');
        for (DWORD index = 0;; ++index) {
            // The call overwrites size with the length of the name found, so it must be set back
            // to the full buffer for each index.
            DWORD size = static_cast<DWORD>(buffer.size());
            LONG error = enumerate(index, buffer.data(), &size);
            // Running out of items is the normal end; a key with nothing in it gives an empty list
            // at index 0. Any other error drops the names gathered so far.
            if (error == ERROR_NO_MORE_ITEMS) return names;
            if (error != ERROR_SUCCESS) return RegistryFailure(error, operation, path_);
            names.emplace_back(buffer.data(), size);
        }
    }

    // An empty path means the key itself, so no trailing backslash is added.
    std::string Below(const std::string& path) const { return path.empty() ? path_ : path_ + "\\" + path; }

    HKEY handle_;
    std::string path_;
    bool owned_;
};

}  // namespace

// Each slot number must equal the numeric value of its RootKey, because Root() uses that value as
// the index.
Win32Registry::Win32Registry() {
    roots_[0] = std::make_unique<Win32Key>(HKEY_CLASSES_ROOT, RootKeyName(RootKey::ClassesRoot), false);
    roots_[1] = std::make_unique<Win32Key>(HKEY_CURRENT_USER, RootKeyName(RootKey::CurrentUser), false);
    roots_[2] = std::make_unique<Win32Key>(HKEY_LOCAL_MACHINE, RootKeyName(RootKey::LocalMachine), false);
}

Win32Registry::~Win32Registry() = default;

RegistryKey& Win32Registry::Root(RootKey root) { return *roots_[static_cast<int>(root)]; }

}  // namespace platform::win32
