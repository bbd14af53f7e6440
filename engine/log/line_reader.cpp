#include "engine/log/line_reader.h"

#include <algorithm>

#include "base/errors.h"
#include "engine/core/os_failure.h"

namespace engine {

void LineSource::Fill() {
    // Erasing the taken text shifts every position in the buffer, so Next carries its search
    // position across this call as an offset from start_.
    buffer_.erase(0, start_);
    start_ = 0;
    if (!ReadChunk(buffer_)) ended_ = true;
}

std::string LineSource::TakeLine(size_t end) {
    std::string line = buffer_.substr(start_, end - start_);
    if (end < buffer_.size()) {
        bool crLf = buffer_[end] == '\r' && end + 1 < buffer_.size() && buffer_[end + 1] == '\n';
        end += crLf ? 2 : 1;
    }
    start_ = end;
    return line;
}

std::optional<std::string> LineSource::Next() {
    size_t searched = start_;
    for (;;) {
        size_t end = buffer_.find_first_of("\r\n", searched);
        // A CR at the end of what has been read may be followed by the LF of
        // the same line end in the next chunk.
        bool crAtEdge = end != std::string::npos && buffer_[end] == '\r' && end + 1 == buffer_.size();
        if (end != std::string::npos && (!crAtEdge || ended_)) return TakeLine(end);
        if (ended_) {
            // A last line without its line end was cut short: its text may
            // name something else than what was written ("config.ini" of
            // "config.ini.default"), so it is not used.
            start_ = buffer_.size();
            return std::nullopt;
        }
        if (buffer_.size() - start_ > MaxLogLineLength)
            throw base::Exception("The file " + Name() + " holds a line of more than " +
                                  std::to_string(MaxLogLineLength) + " characters, which no install log has.");
        size_t searchedOffset = (end == std::string::npos ? buffer_.size() : end) - start_;
        Fill();
        searched = start_ + searchedOffset;
    }
}

bool TextLines::ReadChunk(std::string& buffer) {
    if (text_.empty()) return false;
    size_t count = std::min<size_t>(text_.size(), LogChunkSize);
    buffer.append(text_.substr(0, count));
    text_.remove_prefix(count);
    return true;
}

bool FileLines::ReadChunk(std::string& buffer) {
    size_t size = buffer.size();
    buffer.resize(size + LogChunkSize);
    auto count = file_.Read(buffer.data() + size, LogChunkSize);
    if (!count) {
        // Cuts off the unfilled space, so that the buffer holds only text that was read.
        buffer.resize(size);
        RaiseOsError(count.error());
    }
    buffer.resize(size + *count);
    return *count > 0;
}

}  // namespace engine
