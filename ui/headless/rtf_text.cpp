#include "ui/headless/rtf_text.h"

#include <algorithm>
#include <cctype>
#include <set>
#include <vector>

namespace ui::headless {

namespace {

bool IsTextlessDestination(const std::string& word) {
    static const std::set<std::string> words = {
        "fonttbl",      "colortbl",          "stylesheet", "info",      "pict",     "object",    "header",
        "footer",       "headerl",           "headerr",    "headerf",   "footerl",  "footerr",   "footerf",
        "listtable",    "listoverridetable", "rsidtbl",    "generator", "xmlnstbl", "themedata", "colorschememapping",
        "latentstyles", "datastore",         "filetbl",    "revtbl"};
    return words.contains(word);
}

// Returns -1 for a character that is no hex digit. The cast to uint8_t matters because tolower is
// undefined for negative char values.
int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    c = char(std::tolower(uint8_t(c)));
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

class RtfReader {
public:
    explicit RtfReader(std::string_view rtf) : rtf_(rtf) {}

    std::string Read() {
        while (at_ < rtf_.size()) {
            char c = rtf_[at_++];
            if (c == '{') {
                // A new group inherits the flag, so groups nested in a font table stay hidden too.
                skipping_.push_back(Skipping());
            } else if (c == '}') {
                // A surplus closing brace is ignored rather than popping an empty stack.
                if (!skipping_.empty()) skipping_.pop_back();
            } else if (c == '\\') {
                ControlSymbolOrWord();
            } else if (c != '\r' && c != '\n') {
                Emit(c);
            }
        }
        return text_;
    }

private:
    bool Skipping() const { return !skipping_.empty() && skipping_.back(); }
    // Hides the rest of the current group; text already emitted from it stays. Outside any group
    // this has no effect.
    void SkipGroup() {
        if (!skipping_.empty()) skipping_.back() = true;
    }
    void Emit(char c) {
        if (!Skipping()) text_ += c;
    }
    void Emit(std::string_view s) {
        if (!Skipping()) text_ += s;
    }

    void ControlSymbolOrWord() {
        if (at_ >= rtf_.size()) return;
        char c = rtf_[at_];
        if (std::isalpha(uint8_t(c))) return ControlWord();
        ++at_;
        switch (c) {
            case '\\':
            case '{':
            case '}': Emit(c); break;
            case '\'': HexByte(); break;
            case '*': SkipGroup(); break;
            case '~': Emit(' '); break;
            case '_': Emit('-'); break;
            case '\r':
            case '\n': Emit("\r\n"); break;
            default: break;  // optional hyphens and other marks show nothing
        }
    }

    // Turns two hex digits into one raw byte, without converting its code page: "e9" gives 14 * 16
    // + 9 = 233. If either is not a hex digit, both are consumed and nothing is shown.
    void HexByte() {
        if (at_ + 2 > rtf_.size()) {
            at_ = rtf_.size();  // cut short: nothing follows
            return;
        }
        int high = HexValue(rtf_[at_]), low = HexValue(rtf_[at_ + 1]);
        at_ += 2;
        if (high >= 0 && low >= 0) Emit(char(high * 16 + low));
    }

    void ControlWord() {
        std::string word;
        while (at_ < rtf_.size() && std::isalpha(uint8_t(rtf_[at_]))) word += rtf_[at_++];
        bool hasNumber = false;
        long number = 0;
        bool negative = at_ < rtf_.size() && rtf_[at_] == '-';
        if (negative) ++at_;
        while (at_ < rtf_.size() && std::isdigit(uint8_t(rtf_[at_]))) {
            hasNumber = true;
            number = number * 10 + (rtf_[at_++] - '0');
            // The cap keeps a long run of digits from overflowing the number, while the loop still
            // consumes them all.
            if (number > 1000000) number = 1000000;
        }
        // Just one blank is taken, so a second one is text.
        if (at_ < rtf_.size() && rtf_[at_] == ' ') ++at_;  // the delimiter belongs to the word
        if (negative) number = -number;
        if (word == "par" || word == "line" || word == "sect" || word == "page") {
            Emit("\r\n");
        } else if (word == "tab") {
            Emit('\t');
        } else if (word == "u" && hasNumber) {
            // Only ASCII codes are kept: 65 gives "A", while 8364 or a negative number gives "?".
            Emit(number >= 0 && number < 128 ? char(number) : '?');
            SkipReplacementCharacter();
        } else if (IsTextlessDestination(word)) {
            SkipGroup();
        }
    }

    // A Unicode character is followed by a stand-in for older readers.
    void SkipReplacementCharacter() {
        if (at_ >= rtf_.size()) return;
        if (rtf_[at_] == '\\' && at_ + 1 < rtf_.size() && rtf_[at_ + 1] == '\'') at_ = std::min(rtf_.size(), at_ + 4);
        else if (rtf_[at_] != '\\' && rtf_[at_] != '{' && rtf_[at_] != '}') ++at_;
    }

    std::string_view rtf_;
    size_t at_ = 0;
    std::vector<bool> skipping_;
    std::string text_;
};

}  // namespace

std::string PlainTextOfRtf(std::string_view rtf) { return RtfReader(rtf).Read(); }

}  // namespace ui::headless
