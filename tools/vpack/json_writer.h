// A small JSON writer for the dump: objects, arrays, strings, numbers and
// truth values, indented two spaces. Strings are package bytes, shown in
// their Latin-1 view: every byte from 0x80 up is written as \u00XX, so the
// output is plain ASCII and always valid.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vpack {

class JsonWriter {
public:
    void BeginObject();
    void EndObject();
    // An array written on one line, for long tables of numbers.
    void BeginArray(bool oneLine = false);
    void EndArray();
    void Key(std::string_view key);

    void String(std::string_view bytes);
    void Number(int64_t value);
    void Bool(bool value);
    void Null();

    // Key and value in one call.
    template <class T>
    void Field(std::string_view key, const T& value) {
        Key(key);
        Value(value);
    }

    const std::string& Text() const { return out_; }

private:
    void Value(std::string_view v) { String(v); }
    void Value(const std::string& v) { String(v); }
    void Value(const char* v) { String(v); }
    void Value(bool v) { Bool(v); }
    template <class N>
    void Value(N v) {
        Number(static_cast<int64_t>(v));
    }

    void BeforeValue();
    void Open(char bracket, bool oneLine);
    void Close(char bracket);
    void NewLine();

    struct Level {
        bool OneLine = false;
        bool Empty = true;
    };
    std::string out_;
    std::vector<Level> levels_;
    bool afterKey_ = false;
};

}  // namespace vpack
