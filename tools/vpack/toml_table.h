// A manifest table read strictly: unknown keys and values of the wrong type
// are errors naming the manifest, the line and the key, so that a misspelt
// key is never silently ignored. Strings come back in the package's ANSI
// code page.
#pragma once
#include <toml++/toml.h>

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "base/errors.h"

namespace vpack {

class ManifestError : public base::Exception {
public:
    using base::Exception::Exception;
};

class TomlTable {
public:
    // `path` names the table in messages ("components[2].folders[1]");
    // `file` names the manifest.
    TomlTable(const toml::table& table, std::string path, std::string file);

    const std::string& Path() const { return path_; }
    const std::string& File() const { return file_; }
    std::string KeyPath(std::string_view key) const;
    // "manifest.toml:12: components[1].name": the place of a key (of the
    // table itself for an empty key) as messages begin with it.
    std::string Where(std::string_view key) const;
    std::string WhereOf(const toml::node& node, const std::string& keyPath) const;

    // Values of the keys; each marks its key as known. Missing keys give
    // nothing (or an error for the Required forms).
    const toml::node* Node(std::string_view key);
    std::optional<std::string> Text(std::string_view key);
    // A string as the manifest writes it, in UTF-8: for host paths, which
    // are opened as the host names them.
    std::optional<std::string> HostText(std::string_view key);
    std::string RequiredText(std::string_view key);
    std::optional<bool> Flag(std::string_view key);
    std::optional<int64_t> Integer(std::string_view key, int64_t min, int64_t max);
    std::optional<TomlTable> Table(std::string_view key);
    // An array of strings; none when the key is missing.
    std::vector<std::string> TextList(std::string_view key);
    // An array of tables; none when the key is missing.
    std::vector<TomlTable> Tables(std::string_view key);

    // The keys of the table, for tables whose keys are data (text numbers).
    std::vector<std::string> Keys() const;

    // Errors for keys no one asked for.
    void Done() const;

    // An error about a value of this table (the table itself for an empty key).
    [[noreturn]] void Fail(std::string_view key, const std::string& problem) const;
    // Conversions of single nodes, for values that take several forms.
    std::string TextOf(const toml::node& node, const std::string& where) const;
    std::string HostTextOf(const toml::node& node, const std::string& where) const;
    int64_t IntegerOf(const toml::node& node, const std::string& where, int64_t min, int64_t max) const;
    [[noreturn]] void FailAt(const toml::node& node, const std::string& where, const std::string& problem) const;
    // A warning about a value, in the form of an error's message.
    std::string Warning(std::string_view key, const std::string& problem) const;

private:
    const toml::table& table_;
    std::string path_;
    std::string file_;
    std::set<std::string, std::less<>> known_;
};

}  // namespace vpack
