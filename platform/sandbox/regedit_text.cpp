/*
 * Turns the registry tree into REGEDIT4 text and reads such text back. Export walks the KeyNode
 * tree down from two roots and appends keys and values to one string. Import joins physical lines
 * into logical ones, then goes through them once, keeping the key opened last: a key line replaces
 * it, a value line is stored in it. The order of lines therefore matters: REGEDIT4 first, then a
 * key, then its values. The file functions wrap the text ones in host file input and output.
 */
#include "platform/sandbox/regedit_text.h"

#include <cctype>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <memory>
#include <optional>
#include <vector>

#include "base/le_bytes.h"

namespace platform::sandbox {

namespace {

constexpr const char* Header = "REGEDIT4";

// A quoted name or text. Line breaks are written as \r and \n, so that the
// value stays on its line and reads back.
std::string Quoted(std::string_view text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '\r' || c == '\n') {
            out += c == '\r' ? "\\r" : "\\n";
            continue;
        }
        if (c == '\\' || c == '"') out.push_back('\\');
        out.push_back(c);
    }
    return out + "\"";
}

std::string HexBytes(const std::string& data) {
    std::string out;
    // Room for a comma, two digits and the terminating zero. The cast below keeps byte 0xff at
    // "ff"; a negative char would be widened to int and print as "ffffffff".
    char byte[4];
    for (size_t i = 0; i < data.size(); ++i) {
        std::snprintf(byte, sizeof byte, i ? ",%02x" : "%02x", static_cast<unsigned char>(data[i]));
        out += byte;
    }
    return out;
}

std::string ValueText(const RegistryValue& value) {
    const std::string& data = value.Data;
    // The quoted form drops the terminating zero, which ReadData puts back, so it is used only
    // when the first zero is also the last byte: ab plus one zero becomes "ab". Empty data, or
    // text with no zero or an inner one, falls through to the hex form, which keeps its bytes.
    if (value.Type == regtype::Sz && !data.empty() && data.find('\0') == data.size() - 1)
        return Quoted(std::string_view(data).substr(0, data.size() - 1));
    // A Dword of another size than 4 bytes cannot be shown as one number and goes out as hex with
    // its type.
    if (value.Type == regtype::Dword && data.size() == 4) {
        char text[16];
        std::snprintf(text, sizeof text, "dword:%08x", base::LoadLe32(data.data()));
        return text;
    }
    if (value.Type == regtype::Binary) return "hex:" + HexBytes(data);
    return "hex(" + std::to_string(value.Type) + "):" + HexBytes(data);
}

// Writes a key's values before its children, because a value line belongs to the nearest key line
// above it. The map keys only give the order; the names written are the stored ones.
void ExportKey(const KeyNode& node, const std::string& path, std::string& out) {
    out += "[" + path + "]\r\n";
    for (const auto& [key, stored] : node.Values)
        out += (stored.Name.empty() ? std::string("@") : Quoted(stored.Name)) + "=" + ValueText(stored.Value) + "\r\n";
    out += "\r\n";
    for (const auto& [name, child] : node.Children) ExportKey(*child, path + "\\" + child->Name, out);
}

// One logical line: physical lines joined where one ends with "\" (regedit's
// continuation of long hex data).
struct Line {
    std::string Text;
    // The first physical line of the joined ones, counted from 1, for error messages.
    size_t Number;
};

std::vector<Line> LogicalLines(std::string_view text) {
    std::vector<Line> lines;
    size_t start = 0, number = 0;
    bool continued = false;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        ++number;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (continued) {
            while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
            lines.back().Text += line;
        } else {
            lines.push_back({std::string(line), number});
        }
        continued = !lines.back().Text.empty() && lines.back().Text.back() == '\\' &&
                    lines.back().Text.front() != '[' && lines.back().Text.find("=hex") != std::string::npos;
        if (continued) lines.back().Text.pop_back();
    }
    return lines;
}

// Reads a quoted string at `at`, moving past it: a backslash takes the next
// character as it stands, except for the line breaks \r and \n.
std::optional<std::string> ReadQuoted(const std::string& text, size_t& at) {
    if (at >= text.size() || text[at] != '"') return std::nullopt;
    std::string out;
    for (++at; at < text.size(); ++at) {
        char c = text[at];
        if (c == '"') {
            ++at;
            return out;
        }
        // A backslash with nothing after it is kept as a character; the loop then ends without a
        // closing quote and the read fails.
        if (c == '\\' && at + 1 < text.size()) {
            c = text[++at];
            if (c == 'r') c = '\r';
            if (c == 'n') c = '\n';
        }
        out.push_back(c);
    }
    return std::nullopt;
}

// Reads pairs of hex digits with any run of commas and spaces between them, so "01, ff" gives two
// bytes. Empty text gives an empty string, which is valid data of length zero; nullopt means a
// single digit or a foreign character.
std::optional<std::string> ReadHex(std::string_view text) {
    std::string out;
    size_t at = 0;
    while (at < text.size()) {
        while (at < text.size() && (text[at] == ' ' || text[at] == ',')) ++at;
        if (at >= text.size()) break;
        if (at + 1 >= text.size() || !std::isxdigit(static_cast<unsigned char>(text[at])) ||
            !std::isxdigit(static_cast<unsigned char>(text[at + 1])))
            return std::nullopt;
        out.push_back(static_cast<char>(std::stoi(std::string(text.substr(at, 2)), nullptr, 16)));
        at += 2;
    }
    return out;
}

std::optional<RegistryValue> ReadData(std::string_view text) {
    if (!text.empty() && text.front() == '"') {
        std::string quoted(text);
        size_t at = 0;
        auto value = ReadQuoted(quoted, at);
        // ReadQuoted leaves `at` behind the closing quote, so this also refuses text that goes on
        // after it.
        if (!value || at != quoted.size()) return std::nullopt;
        value->push_back('\0');
        return RegistryValue{regtype::Sz, *value};
    }
    // The 6 characters of "dword:" plus exactly 8 digits. "dword:0000000a" gives 10, stored as the
    // bytes 0a 00 00 00. Another length ends in the nullopt below.
    if (text.starts_with("dword:") && text.size() == 14) {
        std::string digits(text.substr(6));
        if (digits.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos) return std::nullopt;
        uint32_t number = static_cast<uint32_t>(std::stoul(digits, nullptr, 16));
        return RegistryValue{regtype::Dword, base::Le32Bytes(number)};
    }
    uint32_t type = regtype::Binary;
    if (text.starts_with("hex(")) {
        size_t close = text.find("):");
        if (close == std::string_view::npos || close == 4) return std::nullopt;
        std::string digits(text.substr(4, close - 4));
        // Checked before the conversion: std::stoul throws on text without digits, and more than 8
        // digits would not fit the 32-bit type.
        if (digits.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos || digits.size() > 8)
            return std::nullopt;
        type = static_cast<uint32_t>(std::stoul(digits, nullptr, 16));
        text.remove_prefix(close + 2);
    } else if (text.starts_with("hex:")) {
        text.remove_prefix(4);
    } else {
        return std::nullopt;
    }
    auto bytes = ReadHex(text);
    if (!bytes) return std::nullopt;
    return RegistryValue{type, *bytes};
}

// Splits "ROOT\rest" at the first backslash and creates the key, so a key line without values
// still leaves its key behind. A root name alone opens the root itself. Null when the root is
// unknown or the key cannot be created.
std::unique_ptr<RegistryKey> OpenHeader(SandboxRegistry& registry, const std::string& path) {
    size_t slash = path.find('\\');
    auto root = RootKeyFromName(path.substr(0, slash));
    if (!root) return nullptr;
    auto key = registry.Create(*root, slash == std::string::npos ? "" : path.substr(slash + 1));
    return key ? std::move(*key) : nullptr;
}

}  // namespace

std::string ExportRegedit(SandboxRegistry& registry) {
    std::string out = std::string(Header) + "\r\n\r\n";
    for (RootKey root : {RootKey::LocalMachine, RootKey::CurrentUser}) {
        KeyNode& tree = registry.Tree(root);
        for (const auto& [name, child] : tree.Children)
            ExportKey(*child, std::string(RootKeyName(root)) + "\\" + child->Name, out);
    }
    return out;
}

std::expected<void, std::string> ImportRegedit(SandboxRegistry& registry, std::string_view text) {
    // Cleared before anything is parsed, so a failure on the first line leaves nothing of the old
    // contents.
    registry.Clear();
    std::vector<Line> lines = LogicalLines(text);
    std::unique_ptr<RegistryKey> key;
    bool headerSeen = false;
    for (const Line& line : lines) {
        auto failure = [&](const char* why) {
            return std::unexpected("registry file line " + std::to_string(line.Number) + ": " + why + ": " + line.Text);
        };
        if (line.Text.empty() || line.Text.front() == ';') continue;
        if (!headerSeen) {
            if (line.Text != Header) return failure("expected REGEDIT4");
            headerSeen = true;
            continue;
        }
        if (line.Text.front() == '[') {
            // A lone "[" fails here too, so the text has at least two characters when the brackets
            // are cut off.
            if (line.Text.back() != ']') return failure("unclosed key name");
            key = OpenHeader(registry, line.Text.substr(1, line.Text.size() - 2));
            if (!key) return failure("unknown root key");
            continue;
        }
        if (!key) return failure("value outside a key");
        std::string name;
        size_t at = 0;
        // "@" stands for the default value, whose name is empty.
        if (line.Text.front() == '@') {
            at = 1;
        } else {
            auto quoted = ReadQuoted(line.Text, at);
            if (!quoted) return failure("bad value name");
            name = *quoted;
        }
        if (at >= line.Text.size() || line.Text[at] != '=') return failure("missing \"=\"");
        auto value = ReadData(std::string_view(line.Text).substr(at + 1));
        if (!value) return failure("bad value data");
        if (!key->SetValue(name, *value)) return failure("value not stored");
    }
    if (!headerSeen) return std::unexpected(std::string("registry file: expected REGEDIT4"));
    return {};
}

std::expected<void, std::string> SaveRegeditFile(SandboxRegistry& registry, const std::filesystem::path& file) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << ExportRegedit(registry);
    // Closing flushes the buffer, so a write that fails only then still shows in the test below.
    out.close();
    if (!out) return std::unexpected("The registry file " + file.string() + " cannot be written.");
    return {};
}

std::expected<void, std::string> LoadRegeditFile(SandboxRegistry& registry, const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::unexpected("The registry file " + file.string() + " cannot be read.");
    std::stringstream text;
    text << in.rdbuf();
    // A file that could not be opened has returned by now with the registry untouched; only
    // ImportRegedit clears it.
    auto imported = ImportRegedit(registry, text.str());
    if (!imported) return std::unexpected(file.string() + ": " + imported.error());
    return {};
}

}  // namespace platform::sandbox
