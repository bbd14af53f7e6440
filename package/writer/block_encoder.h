// Deflating the package's file data on worker threads, handed back in file
// order, the same bytes whatever the number of threads.
//
// Each file becomes one zlib stream. A file of up to one segment (1 MiB) is
// deflated whole, exactly as a single deflate stream would be; a larger one
// is cut into segments that are deflated side by side, one level harder,
// each with the 32 KiB before it as its dictionary and ended by a sync
// flush, so that together they are one plain zlib stream that any inflater
// reads (the parallel gzip's way). The main thread reads the files in order, ahead of what it
// hands back, and memory stays bounded: 32 MiB of segments, or three per
// thread when there are more threads.
#pragma once
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "package/writer/writer.h"

namespace package::writer {

// The deflate level of every stream the writer makes.
inline constexpr int DeflateLevel = 6;

// One complete zlib stream of `data`, deflated in one piece: the writer's
// encoder for a buffer held in memory.
std::string DeflateZlib(std::string_view data);

struct EncodedFacts {
    int64_t Size = 0;        // uncompressed bytes
    uint32_t Crc = 0;        // CRC-32 of the data
    int64_t Compressed = 0;  // bytes of the zlib stream
};

class BlockEncoder {
public:
    // Threads: the processors' number when 0. `order`: indexes into `files`
    // in the order Next hands them out; empty: as listed.
    explicit BlockEncoder(const std::vector<DraftFile>& files, unsigned threads = 0, std::vector<size_t> order = {});
    ~BlockEncoder();
    BlockEncoder(const BlockEncoder&) = delete;
    BlockEncoder& operator=(const BlockEncoder&) = delete;

    // The zlib stream of the next file, handed to `append` piece by piece;
    // `consumed`, when given, is told the size of every segment's data.
    // Raises what reading the file raised, and refuses a file over 2 GiB.
    EncodedFacts Next(const std::function<void(std::string_view)>& append,
                      const std::function<void(size_t)>& consumed = {});

private:
    struct Segment;
    class Reader;

    void Work();
    void ReadAhead();
    std::shared_ptr<Segment> NextSegment();

    std::unique_ptr<Reader> reader_;
    std::mutex mutex_;
    std::condition_variable work_, done_;
    std::deque<std::shared_ptr<Segment>> queue_;    // to be deflated
    std::deque<std::shared_ptr<Segment>> pending_;  // read, in order, for Next
    size_t pendingBytes_ = 0;                       // of the segments' data in pending_
    size_t bound_ = 0;
    bool stop_ = false;
    bool readFailed_ = false;  // the main thread's
    std::vector<std::thread> workers_;
};

}  // namespace package::writer
