/*
 * Builds JSON text in out_ as the calls arrive, with one entry in levels_ for each open bracket.
 * Keys, values and opening brackets pass through BeforeValue, which writes the comma and line
 * break they need, so callers add no separators. Begin and End calls must pair up, because Close
 * takes the last level without checking that there is one.
 */
#include "tools/vpack/json_writer.h"

#include <cstdio>

namespace vpack {

void JsonWriter::NewLine() {
    out_ += '\n';
    out_.append(levels_.size() * 2, ' ');
}

void JsonWriter::BeforeValue() {
    // A value stays on the line of its key, which has already written the comma.
    if (afterKey_) {
        afterKey_ = false;
        return;
    }
    if (levels_.empty()) return;
    Level& level = levels_.back();
    if (!level.Empty) out_ += level.OneLine ? ", " : ",";
    if (!level.OneLine) NewLine();
    level.Empty = false;
}

void JsonWriter::Open(char bracket, bool oneLine) {
    BeforeValue();
    out_ += bracket;
    bool inOneLine = !levels_.empty() && levels_.back().OneLine;
    // Whatever is nested in a one-line array stays on that line too.
    levels_.push_back({oneLine || inOneLine, true});
}

void JsonWriter::Close(char bracket) {
    Level level = levels_.back();
    // Popped before NewLine, so that the closing bracket is indented one level less than the
    // contents.
    levels_.pop_back();
    if (!level.Empty && !level.OneLine) NewLine();
    out_ += bracket;
    if (levels_.empty()) out_ += '\n';
}

void JsonWriter::BeginObject() { Open('{', false); }
void JsonWriter::EndObject() { Close('}'); }
void JsonWriter::BeginArray(bool oneLine) { Open('[', oneLine); }
void JsonWriter::EndArray() { Close(']'); }

void JsonWriter::Key(std::string_view key) {
    String(key);
    out_ += ": ";
    // Set after String, whose own BeforeValue would otherwise clear the flag.
    afterKey_ = true;
}

void JsonWriter::String(std::string_view bytes) {
    BeforeValue();
    out_ += '"';
    for (char ch : bytes) {
        auto b = static_cast<unsigned char>(ch);
        switch (b) {
            case '"':
                out_ += "\\\"";
                break;
            case '\\':
                out_ += "\\\\";
                break;
            case '\n':
                out_ += "\\n";
                break;
            case '\r':
                out_ += "\\r";
                break;
            case '\t':
                out_ += "\\t";
                break;
            default:
                if (b < 0x20 || b >= 0x7F) {
                    char escape[8];
                    std::snprintf(escape, sizeof escape, "\\u%04x", b);
                    out_ += escape;
                } else {
                    out_ += ch;
                }
        }
    }
    out_ += '"';
}

void JsonWriter::Number(int64_t value) {
    BeforeValue();
    out_ += std::to_string(value);
}

void JsonWriter::Bool(bool value) {
    BeforeValue();
    out_ += value ? "true" : "false";
}

void JsonWriter::Null() {
    BeforeValue();
    out_ += "null";
}

}  // namespace vpack
