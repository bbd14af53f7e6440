// Small text helpers of the driver: the marks scripts use to write line
// breaks, accelerators in captions, and numbers.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace driver {

// "{CR}", "{LF}" and "{TAB}" in a script's text argument, as the characters.
std::string DecodeMarks(std::string_view text);
// The reverse, for messages: in quotes, control characters written as marks
// ({CR}, {LF}, {TAB}, {x1B}), so that a text seen can be pasted into a script.
std::string Quoted(std::string_view text);
// A caption as it reads on screen: "&Install" is "Install", "&&" is "&".
std::string WithoutAccelerators(std::string_view caption);
// A decimal integer, the whole word; a UsageError naming `what` otherwise.
int ParseNumber(std::string_view word, std::string_view what);
bool IsNumber(std::string_view word);
bool EqualsIgnoringCase(std::string_view a, std::string_view b);
// An expected text from a script: "~TEXT" asks for a text that contains TEXT,
// anything else for exactly that text (marks decoded in both).
class TextExpectation {
public:
    explicit TextExpectation(std::string_view word);
    bool Matches(std::string_view text) const;
    std::string Describe() const;  // "TEXT" or containing "TEXT"

private:
    std::string text_;
    bool part_ = false;
};

// The words with one blank between each two.
std::string Joined(const std::vector<std::string>& words);

// A script's text for the wide calls: UTF-8 where it names paths outside the
// code page (a download folder "C:\dist\Łódź"), as the user's shell would
// hand them over; other text is taken in the code page.
std::wstring WideOfScript(const std::string& text);

}  // namespace driver
