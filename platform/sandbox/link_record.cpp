/*
 * Turns a ShellLink into CR LF text and back. Encoding writes the header line, then one escaped
 * key=value line per field through Put. Decoding splits the text with Lines, demands the header
 * first, then unescapes each value and hands it to Take, which sets the matching field. A field
 * whose key is missing keeps the default of ShellLink.
 */
#include "platform/sandbox/link_record.h"

#include <charconv>
#include <vector>

namespace platform::sandbox {

namespace {

constexpr int32_t ShowMaximized = 3;
constexpr int32_t ShowMinimizedNoActivate = 7;

std::string Escape(std::string_view value) {
    std::string out;
    for (char c : value) {
        // The percent sign must be escaped as well, or a value that really contains "%0D" would
        // read back as a carriage return.
        if (c == '%') out += "%25";
        else if (c == '\r') out += "%0D";
        else if (c == '\n') out += "%0A";
        else out += c;
    }
    return out;
}

// One pass from left to right, so the result of an escape is not looked at again: "%250D" gives
// "%0D", not a carriage return. A "%" that starts no known escape is kept.
std::string Unescape(std::string_view value) {
    std::string out;
    for (size_t i = 0; i < value.size(); ++i) {
        std::string_view rest = value.substr(i);
        if (rest.starts_with("%25")) out += '%';
        else if (rest.starts_with("%0D")) out += '\r';
        else if (rest.starts_with("%0A")) out += '\n';
        else {
            out += value[i];
            continue;
        }
        i += 2;
    }
    return out;
}

std::vector<std::string_view> Lines(std::string_view text) {
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        size_t end = text.find("\r\n");
        // With no CR LF left, end is npos and substr takes the rest. A final CR LF adds no empty
        // line.
        lines.push_back(text.substr(0, end));
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 2);
    }
    return lines;
}

template <class Number>
Number NumberOf(std::string_view text) {
    // from_chars leaves this zero for text that starts with no number or is out of range, such as
    // "70000" for the 16-bit HotKey; "12x" gives 12.
    Number number = 0;
    std::from_chars(text.data(), text.data() + text.size(), number);
    return number;
}

void Put(std::string& out, const char* key, std::string_view value) {
    out += key;
    out += '=';
    out += Escape(value);
    out += "\r\n";
}

void Take(ShellLink& link, std::string_view key, const std::string& value) {
    if (key == "Path") link.Path = value;
    else if (key == "Arguments") link.Arguments = value;
    else if (key == "WorkingDirectory") link.WorkingDirectory = value;
    else if (key == "Description") link.Description = value;
    else if (key == "IconPath") link.IconPath = value;
    else if (key == "IconIndex") link.IconIndex = NumberOf<int32_t>(value);
    else if (key == "HotKey") link.HotKey = NumberOf<uint16_t>(value);
    else if (key == "ShowCmd") link.ShowCmd = NumberOf<int32_t>(value);
}

}  // namespace

std::string EncodeLinkRecord(const ShellLink& link) {
    std::string out = std::string(LinkRecordHeader) + "\r\n";
    Put(out, "Path", link.Path);
    Put(out, "Arguments", link.Arguments);
    Put(out, "WorkingDirectory", link.WorkingDirectory);
    Put(out, "Description", link.Description);
    Put(out, "IconPath", link.IconPath);
    Put(out, "IconIndex", std::to_string(link.IconIndex));
    Put(out, "HotKey", std::to_string(link.HotKey));
    Put(out, "ShowCmd", std::to_string(link.ShowCmd));
    return out;
}

std::optional<ShellLink> DecodeLinkRecord(std::string_view text) {
    std::vector<std::string_view> lines = Lines(text);
    if (lines.empty() || lines.front() != LinkRecordHeader) return std::nullopt;
    ShellLink link;
    for (size_t i = 1; i < lines.size(); ++i) {
        // Only the first "=" splits the line, so a value may contain more of them. When a key is
        // repeated, the last line wins.
        size_t equals = lines[i].find('=');
        if (equals == std::string_view::npos) continue;
        Take(link, lines[i].substr(0, equals), Unescape(lines[i].substr(equals + 1)));
    }
    if (link.ShowCmd != ShowMaximized && link.ShowCmd != ShowMinimizedNoActivate) link.ShowCmd = ShowNormal;
    return link;
}

}  // namespace platform::sandbox
