/*
 * Turns script text into what the driver compares or passes to Windows, and text it has seen into
 * something readable in a message. DecodeMarks and Quoted share the table kMarks, so a line break
 * or tab is written the same way in both directions. TextExpectation decodes its word once, when
 * built, and quotes it again to describe itself. The functions keep no state between calls.
 */
#include "tests/driver/text.h"

#include <cctype>
#include <charconv>
#include <cstdio>
#include <utility>

#include "tests/driver/failure.h"
#include "tests/driver/win.h"

namespace driver {

namespace {

// Line breaks and tabs in scripts and messages: Windows paths are full of
// backslashes ("\readme.txt", "\new"), so the usual escapes would misread them.
constexpr std::pair<char, std::string_view> kMarks[] = {{'\r', "{CR}"}, {'\n', "{LF}"}, {'\t', "{TAB}"}};

}  // namespace

// One pass from left to right: what a mark yields is not looked at again, and a brace that starts
// no known mark is copied as it is. "a{TAB}b" becomes three characters; "{tab}" stays, as case
// counts.
std::string DecodeMarks(std::string_view text) {
    std::string out;
    for (size_t i = 0; i < text.size();) {
        bool marked = false;
        for (const auto& [character, mark] : kMarks)
            if (text.substr(i).starts_with(mark)) {
                out += character;
                i += mark.size();
                marked = true;
                break;
            }
        if (!marked) out += text[i++];
    }
    return out;
}

std::string Quoted(std::string_view text) {
    std::string out = "\"";
    for (char c : text) {
        bool marked = false;
        for (const auto& [character, mark] : kMarks)
            if (c == character) {
                out += mark;
                marked = true;
            }
        if (marked) continue;
        // The cast in the next test matters where char is signed: without it, bytes from 0x80 up
        // would be negative and count as control characters.
        if (c == '"') {
            out += "\\\"";
        } else if (static_cast<unsigned char>(c) < 0x20) {
            char code[8];
            std::snprintf(code, sizeof code, "{x%02X}", static_cast<unsigned char>(c));
            out += code;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

std::string WithoutAccelerators(std::string_view caption) {
    std::string out;
    for (size_t i = 0; i < caption.size(); ++i) {
        // The character after an ampersand is copied unseen, so "&&" leaves one "&". An ampersand
        // at the very end has nothing to mark and stays.
        if (caption[i] == '&' && i + 1 < caption.size()) ++i;
        out += caption[i];
    }
    return out;
}

bool IsNumber(std::string_view word) {
    int value = 0;
    // from_chars takes a minus sign but no plus sign or leading blank, and reports a value beyond
    // int as an error. Comparing `end` refuses trailing text such as "12ms".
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
    // A lone "~" is too short to ask for a part, so it expects exactly "~".
    part_ = word.size() > 1 && word[0] == '~';
    text_ = DecodeMarks(part_ ? word.substr(1) : word);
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

std::wstring WideOfScript(const std::string& line) {
    int length = static_cast<int>(line.size());
    UINT codePage = CP_UTF8;
    // Strict decoding makes invalid UTF-8 return 0, which selects the code page instead. An empty
    // line returns 0 both times and ends as an empty string.
    int count = MultiByteToWideChar(codePage, MB_ERR_INVALID_CHARS, line.data(), length, nullptr, 0);
    if (count == 0) {
        codePage = CP_ACP;
        count = MultiByteToWideChar(codePage, 0, line.data(), length, nullptr, 0);
    }
    std::wstring wide(static_cast<size_t>(count), L'\0');
    MultiByteToWideChar(codePage, 0, line.data(), length, wide.data(), count);
    return wide;
}

}  // namespace driver
