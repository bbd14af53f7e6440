/*
 * Reads one table of a parsed manifest key by key and turns anything unexpected into a
 * ManifestError that starts with the place in the manifest. The getters that take a key go through
 * Node, which records the key as known before looking it up; Done then rejects the keys left
 * unrecorded, so it has to come after the last getter. Nested tables come back as readers with
 * their own path and their own record of known keys, so each needs its own Done. The toml::table
 * is held by reference and must outlive its reader.
 */
#include "tools/vpack/toml_table.h"

#include "base/windows_1252.h"

namespace vpack {

namespace {

const char* TypeName(const toml::node& node) {
    switch (node.type()) {
        case toml::node_type::table: return "a table";
        case toml::node_type::array: return "an array";
        case toml::node_type::string: return "a string";
        case toml::node_type::integer: return "an integer";
        case toml::node_type::floating_point: return "a number";
        case toml::node_type::boolean: return "true or false";
        // TOML's separate date, time and date-time kinds all end up here.
        default: return "a date or time";
    }
}

}  // namespace

TomlTable::TomlTable(const toml::table& table, std::string path, std::string file)
    : table_(table), path_(std::move(path)), file_(std::move(file)) {}

std::string TomlTable::KeyPath(std::string_view key) const {
    // An empty key stands for the table itself, and an empty path for the root. The key "name" is
    // thus "name" at the root and "components[1].name" in a table whose path is "components[1]".
    if (key.empty()) return path_.empty() ? "the manifest" : path_;
    return path_.empty() ? std::string(key) : path_ + "." + std::string(key);
}

std::string TomlTable::WhereOf(const toml::node& node, const std::string& keyPath) const {
    // toml++ counts lines from 1, so a zero means the node has no source position and the line
    // part is left out.
    std::string line = node.source().begin.line ? ":" + std::to_string(node.source().begin.line) : "";
    return file_ + line + ": " + keyPath;
}

std::string TomlTable::Where(std::string_view key) const {
    // Looks the key up directly instead of through Node, because composing a message must not mark
    // the key as known. A missing key has no line of its own, so the table's line is given with
    // the key's path.
    const toml::node* node = key.empty() ? nullptr : table_.get(key);
    return WhereOf(node ? *node : table_, KeyPath(key));
}

void TomlTable::FailAt(const toml::node& node, const std::string& where, const std::string& problem) const {
    throw ManifestError(WhereOf(node, where) + ": " + problem);
}

void TomlTable::Fail(std::string_view key, const std::string& problem) const {
    throw ManifestError(Where(key) + ": " + problem);
}

std::string TomlTable::Warning(std::string_view key, const std::string& problem) const {
    return Where(key) + ": " + problem;
}

const toml::node* TomlTable::Node(std::string_view key) {
    // Recorded even when the key is absent; asking twice changes nothing, since this is a set.
    known_.emplace(key);
    return table_.get(key);
}

std::string TomlTable::TextOf(const toml::node& node, const std::string& where) const {
    const auto* s = node.as_string();
    if (!s) FailAt(node, where, std::string("expected a string, found ") + TypeName(node));
    // toml++ holds strings in UTF-8. A character without a counterpart stops the reading here
    // instead of being replaced unnoticed.
    std::optional<std::string> ansi = base::Utf8ToAnsi(s->get());
    if (!ansi)
        FailAt(node, where,
               "\"" + std::string(s->get()) +
                   "\" holds a character that the Windows-1252 code page of packages cannot hold; write it without");
    return *ansi;
}

std::string TomlTable::HostTextOf(const toml::node& node, const std::string& where) const {
    const auto* s = node.as_string();
    if (!s) FailAt(node, where, std::string("expected a string, found ") + TypeName(node));
    return s->get();
}

std::optional<std::string> TomlTable::HostText(std::string_view key) {
    const toml::node* node = Node(key);
    if (!node) return std::nullopt;
    return HostTextOf(*node, KeyPath(key));
}

int64_t TomlTable::IntegerOf(const toml::node& node, const std::string& where, int64_t min, int64_t max) const {
    const auto* i = node.as_integer();
    // as_integer does not convert: 3.0 is a floating-point node and is refused.
    if (!i) FailAt(node, where, std::string("expected an integer, found ") + TypeName(node));
    int64_t v = i->get();
    // Both bounds are allowed values: with 0 to 10, 10 passes and 11 fails.
    if (v < min || v > max)
        FailAt(node, where,
               std::to_string(v) + " is out of range (" + std::to_string(min) + " to " + std::to_string(max) + ")");
    return v;
}

std::optional<std::string> TomlTable::Text(std::string_view key) {
    const toml::node* node = Node(key);
    if (!node) return std::nullopt;
    return TextOf(*node, KeyPath(key));
}

std::string TomlTable::RequiredText(std::string_view key) {
    std::optional<std::string> text = Text(key);
    // Reported against the table, as a missing key has no line.
    if (!text) Fail("", "the key " + std::string(key) + " is required");
    return *text;
}

std::optional<bool> TomlTable::Flag(std::string_view key) {
    const toml::node* node = Node(key);
    if (!node) return std::nullopt;
    const auto* b = node->as_boolean();
    if (!b) FailAt(*node, KeyPath(key), std::string("expected true or false, found ") + TypeName(*node));
    return b->get();
}

std::optional<int64_t> TomlTable::Integer(std::string_view key, int64_t min, int64_t max) {
    const toml::node* node = Node(key);
    if (!node) return std::nullopt;
    return IntegerOf(*node, KeyPath(key), min, max);
}

std::optional<TomlTable> TomlTable::Table(std::string_view key) {
    const toml::node* node = Node(key);
    if (!node) return std::nullopt;
    const toml::table* t = node->as_table();
    if (!t) FailAt(*node, KeyPath(key), std::string("expected a table, found ") + TypeName(*node));
    return TomlTable(*t, KeyPath(key), file_);
}

std::vector<std::string> TomlTable::TextList(std::string_view key) {
    std::vector<std::string> texts;
    const toml::node* node = Node(key);
    if (!node) return texts;
    const toml::array* a = node->as_array();
    if (!a) FailAt(*node, KeyPath(key), std::string("expected an array of strings, found ") + TypeName(*node));
    // A bad item is reported with its own line but with the key's path, without an index.
    for (const toml::node& item : *a) texts.push_back(TextOf(item, KeyPath(key)));
    return texts;
}

std::vector<TomlTable> TomlTable::Tables(std::string_view key) {
    std::vector<TomlTable> tables;
    const toml::node* node = Node(key);
    if (!node) return tables;
    const toml::array* a = node->as_array();
    if (!a) FailAt(*node, KeyPath(key), std::string("expected an array of tables, found ") + TypeName(*node));
    for (size_t i = 0; i < a->size(); ++i) {
        // Messages count from 1: the item at i = 0 of "components" is "components[1]". This text
        // also becomes the path of the nested reader.
        std::string where = KeyPath(key) + "[" + std::to_string(i + 1) + "]";
        const toml::table* t = (*a)[i].as_table();
        if (!t) FailAt((*a)[i], where, std::string("expected a table, found ") + TypeName((*a)[i]));
        tables.emplace_back(*t, where, file_);
    }
    return tables;
}

std::vector<std::string> TomlTable::Keys() const {
    std::vector<std::string> keys;
    // Listing does not mark the keys as known, so the caller still has to get each one before
    // Done. toml++ keeps keys sorted as text, so "10" comes before "2".
    for (const auto& [key, value] : table_) keys.emplace_back(key.str());
    return keys;
}

void TomlTable::Done() const {
    for (const auto& [key, value] : table_)
        if (!known_.contains(key.str())) FailAt(value, KeyPath(key.str()), "unknown key");
}

}  // namespace vpack
