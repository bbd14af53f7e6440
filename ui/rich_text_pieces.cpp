#include "ui/rich_text_pieces.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <set>

namespace ui {

namespace {

std::vector<std::string> PlainTextPieces(const std::string& content, size_t pieceBytes) {
    std::vector<std::string> pieces;
    size_t start = 0;
    while (start < content.size()) {
        size_t end = content.size();
        if (content.size() - start > pieceBytes) {
            size_t lineEnd = content.find('\n', start + pieceBytes);
            if (lineEnd != std::string::npos) end = lineEnd + 1;
        }
        pieces.push_back(content.substr(start, end - start));
        start = end;
    }
    return pieces;
}

// The destinations that describe the document rather than show text: they
// belong to the opening every piece repeats.
bool IsOpeningDestination(const std::string& word) {
    static const std::set<std::string> words = {
        "fonttbl", "colortbl", "stylesheet",   "listtable", "listoverridetable",  "info",     "generator", "rsidtbl",
        "filetbl", "revtbl",   "latentstyles", "themedata", "colorschememapping", "xmlnstbl", "mmathPr"};
    return words.contains(word);
}

// Control words of the document's level that are not formatting in force:
// characters and breaks, which a later piece must not repeat.
bool IsContent(const std::string& word) {
    static const std::set<std::string> words = {
        "par",    "line",   "tab",    "page",      "sect",      "column",  "u",       "bin",     "emdash", "endash",
        "bullet", "lquote", "rquote", "ldblquote", "rdblquote", "emspace", "enspace", "qmspace", "cell",   "row"};
    return words.contains(word);
}

struct ControlWord {
    std::string Name;
    std::string Text;  // the word as written, with its parameter and delimiter
    size_t End = 0;
};

// The control word at `at` (a backslash followed by letters); its text keeps
// a numeric parameter and the blank that ends it.
ControlWord ReadControlWord(const std::string& rtf, size_t at) {
    size_t i = at + 1;
    while (i < rtf.size() && std::isalpha(static_cast<unsigned char>(rtf[i]))) ++i;
    ControlWord word{rtf.substr(at + 1, i - at - 1), {}, 0};
    if (i < rtf.size() && (rtf[i] == '-' || std::isdigit(static_cast<unsigned char>(rtf[i])))) {
        ++i;
        while (i < rtf.size() && std::isdigit(static_cast<unsigned char>(rtf[i]))) ++i;
    }
    if (i < rtf.size() && rtf[i] == ' ') ++i;
    word.Text = rtf.substr(at, i - at);
    word.End = i;
    return word;
}

// What follows the backslash at `at`: the end of a control symbol or word,
// and past the data of a \binN.
size_t SkipControl(const std::string& rtf, size_t at, ControlWord* word) {
    if (at + 1 >= rtf.size()) return rtf.size();
    if (!std::isalpha(static_cast<unsigned char>(rtf[at + 1]))) {
        if (rtf[at + 1] == '\'') return std::min(rtf.size(), at + 4);
        return at + 2;
    }
    ControlWord read = ReadControlWord(rtf, at);
    size_t end = read.End;
    if (read.Name == "bin") {
        long count = std::atol(read.Text.c_str() + 4);
        end = std::min(rtf.size(), end + size_t(std::max(0L, count)));
    }
    if (word) *word = std::move(read);
    return end;
}

// The end of the group that opens at `at`, and the first control word in it.
size_t SkipGroup(const std::string& rtf, size_t at, std::string* firstWord) {
    int depth = 0;
    size_t i = at;
    bool sawWord = false;
    while (i < rtf.size()) {
        char c = rtf[i];
        if (c == '\\') {
            ControlWord word;
            size_t next = SkipControl(rtf, i, &word);
            if (!sawWord && !word.Name.empty() && firstWord) {
                *firstWord = word.Name;
                sawWord = true;
            }
            i = next;
            continue;
        }
        if (c == '{') ++depth;
        if (c == '}' && --depth == 0) return i + 1;
        ++i;
    }
    return rtf.size();
}

class RtfCutter {
public:
    RtfCutter(const std::string& rtf, size_t pieceBytes) : rtf_(rtf), pieceBytes_(pieceBytes) {}

    std::vector<std::string> Cut() {
        size_t bodyStart = OpeningEnd();
        std::string opening = rtf_.substr(0, bodyStart);
        std::vector<std::string> pieces;
        size_t start = bodyStart, i = bodyStart;
        std::string carried;
        while (i < rtf_.size()) {
            char c = rtf_[i];
            if (c == '{') {
                i = SkipGroup(rtf_, i, nullptr);
                continue;
            }
            if (c == '}') break;  // the document's end
            if (c != '\\') {
                ++i;
                continue;
            }
            ControlWord word;
            size_t next = SkipControl(rtf_, i, &word);
            if (!word.Name.empty() && !IsContent(word.Name)) inForce_[word.Name] = {i, word.Text};
            i = next;
            if (word.Name == "par" && i - start >= pieceBytes_) {
                pieces.push_back(opening + carried + rtf_.substr(start, i - start) + "}");
                carried = InForce();
                start = i;
            }
        }
        if (i > start || pieces.empty()) pieces.push_back(opening + carried + rtf_.substr(start, i - start) + "}");
        return pieces;
    }

private:
    // After "{\rtf1" and the control words and describing groups up to the
    // first text or other group.
    size_t OpeningEnd() const {
        size_t i = rtf_.find('{');
        if (i == std::string::npos) return rtf_.size();
        ++i;
        while (i < rtf_.size()) {
            char c = rtf_[i];
            if (c == '\\') {
                ControlWord word;
                size_t next = SkipControl(rtf_, i, &word);
                if (word.Name.empty() || IsContent(word.Name)) return i;
                i = next;
            } else if (c == '{') {
                std::string first;
                size_t end = SkipGroup(rtf_, i, &first);
                if (!IsOpeningDestination(first)) return i;
                i = end;
            } else if (c == '\r' || c == '\n') {
                ++i;
            } else {
                return i;
            }
        }
        return i;
    }

    // The last of each control word written so far, in the order written.
    std::string InForce() const {
        std::vector<std::pair<size_t, std::string>> words;
        words.reserve(inForce_.size());
        for (const auto& [name, written] : inForce_) words.push_back(written);
        std::ranges::sort(words);
        std::string text;
        for (const auto& [at, word] : words) {
            text += word;
            if (!word.empty() && word.back() != ' ') text += ' ';
        }
        return text;
    }

    const std::string& rtf_;
    size_t pieceBytes_;
    std::map<std::string, std::pair<size_t, std::string>> inForce_;
};

}  // namespace

std::vector<std::string> RichTextPieces(const std::string& content, bool richText, size_t pieceBytes) {
    if (content.empty()) return {content};
    if (!richText) return PlainTextPieces(content, pieceBytes);
    return RtfCutter(content, pieceBytes).Cut();
}

}  // namespace ui
