// Reading a text file line by line, as the previous installation's log is
// read: CR LF, a lone CR and a lone LF each end a line. Every line the log's
// writer writes has its line end: text behind the last line end is a line cut
// short and is not read. The text is taken in chunks, so that memory grows
// with the longest line, not with the file; a line longer than
// MaxLogLineLength cannot be one of a log and ends the reading with an
// exception.
#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "platform/files.h"

namespace engine {

inline constexpr size_t MaxLogLineLength = size_t{1} << 20;
inline constexpr uint32_t LogChunkSize = 65536;

class LineSource {
public:
    virtual ~LineSource() = default;
    // The next line without its line end; nothing at the end of the text.
    std::optional<std::string> Next();

protected:
    // Appends the next piece of the text to `buffer`; false at the end.
    virtual bool ReadChunk(std::string& buffer) = 0;
    virtual const std::string& Name() const = 0;

private:
    // Drops the lines already taken and appends the next chunk.
    void Fill();
    // The line from the current start up to `end`, stepping past its line end.
    std::string TakeLine(size_t end);

    std::string buffer_;
    size_t start_ = 0;
    bool ended_ = false;
};

// The lines of a text held in memory, which must outlive the reading.
class TextLines : public LineSource {
public:
    explicit TextLines(std::string_view text, std::string name = "the text") : text_(text), name_(std::move(name)) {}

protected:
    bool ReadChunk(std::string& buffer) override;
    const std::string& Name() const override { return name_; }

private:
    std::string_view text_;
    std::string name_;
};

// The lines of an open file. A failing read raises the system's
// input/output error.
class FileLines : public LineSource {
public:
    explicit FileLines(platform::File& file) : file_(file) {}

protected:
    bool ReadChunk(std::string& buffer) override;
    const std::string& Name() const override { return file_.Path(); }

private:
    platform::File& file_;
};

}  // namespace engine
