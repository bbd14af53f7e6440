#include "tests/driver/text.h"

#include <cctype>
#include <charconv>
#include <cstdio>

#include "tests/driver/failure.h"

namespace driver {

std::string DecodeEscapes(std::string_view text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\' || i + 1 == text.size()) {
            out += text[i];
            continue;
        }
        switch (char next = text[++i]) {
        case 'r': out += '\r'; break;
        case 'n': out += '\n'; break;
        case 't': out += '\t'; break;
        case '\\': out += '\\'; break;
        default: out += '\\', out += next;
        }
    }
    return out;
}

std::string Quoted(std::string_view text) {
    std::string out = "\"";
    for (char c : text) {
        switch (c) {
        case '\r': out += "\\r"; break;
        case '\n': out += "\\n"; break;
        case '\t': out += "\\t"; break;
        case '"': out += "\\\""; break;
        default:
            if (static_cast<unsigned char>(c) < 0x20) {
                char code[8];
                std::snprintf(code, sizeof code, "\\x%02x", static_cast<unsigned char>(c));
                out += code;
            } else {
                out += c;
            }
        }
    }
    return out + "\"";
}

std::string WithoutAccelerators(std::string_view caption) {
    std::string out;
    for (size_t i = 0; i < caption.size(); ++i) {
        if (caption[i] == '&' && i + 1 < caption.size()) ++i;
        out += caption[i];
    }
    return out;
}

bool IsNumber(std::string_view word) {
    int value = 0;
    auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    return !word.empty() && error == std::errc() && end == word.data() + word.size();
}

int ParseNumber(std::string_view word, std::string_view what) {
    if (!IsNumber(word)) throw UsageError(std::string(what) + " must be a whole number, not " + Quoted(word));
    int value = 0;
    std::from_chars(word.data(), word.data() + word.size(), value);
    return value;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

TextExpectation::TextExpectation(std::string_view word) {
    part_ = word.size() > 1 && word[0] == '~';
    text_ = DecodeEscapes(part_ ? word.substr(1) : word);
}

bool TextExpectation::Matches(std::string_view text) const {
    return part_ ? text.find(text_) != std::string_view::npos : text == text_;
}

std::string TextExpectation::Describe() const { return (part_ ? "containing " : "") + Quoted(text_); }

std::string Joined(const std::vector<std::string>& words) {
    std::string text;
    for (const auto& word : words) {
        if (!text.empty()) text += ' ';
        text += word;
    }
    return text;
}

}  // namespace driver
