/*
 * Deflates a list of files on worker threads and hands each back, in reading order, as one zlib
 * stream. Next drives it on the caller's thread: Reader cuts files into segments of 1 MiB,
 * ReadAhead puts them in both pending_ (file order) and queue_ (work for the threads), and
 * NextSegment waits for the front of pending_, so workers may finish in any order. Next joins the
 * segments' outputs and combines their checksums. The mutex guards the two queues, pendingBytes_,
 * stop_ and Done; the reader belongs to the calling thread and needs no lock. Call Next once per
 * file.
 */
#include "package/writer/block_encoder.h"

#include <zlib.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <limits>

#include "base/errors.h"
#include "package/writer/draft_checks.h"

namespace package::writer {

namespace {

constexpr size_t SegmentSize = 1 << 20;
// Segments are deflated one level harder than a file of one segment: that
// more than makes up for what the segments' boundaries cost (about 0.03 %),
// and the threads pay for it.
constexpr int SegmentLevel = DeflateLevel + 1;
// Deflate looks back at most 32 KiB, so a longer dictionary would gain nothing.
constexpr size_t DictionarySize = size_t{32} * 1024;
constexpr size_t ReadChunk = 65536;
constexpr int64_t MaxInt32 = std::numeric_limits<int32_t>::max();
// What is read ahead of the file handed back: at most this many bytes of
// segments (three whole segments per thread at least), and this many files.
constexpr size_t BytesAhead = 32 * SegmentSize;
constexpr size_t SegmentsPerThread = 3;
// Compared with the number of pending segments. It bounds a run of tiny or empty files, which
// hardly add to the byte count.
constexpr size_t FilesAhead = 1024;

[[noreturn]] void DeflateFailed() { throw base::Exception("Cannot deflate: zlib reports a stream error."); }

// Runs `stream` over all of `input` with `flush` and appends its output.
void DeflateInto(z_stream& stream, std::string_view input, int flush, std::string& output) {
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(input.data()));
    stream.avail_in = static_cast<uInt>(input.size());
    size_t start = output.size();
    output.resize(start + deflateBound(&stream, static_cast<uLong>(input.size())) + 16);
    for (;;) {
        // Taken afresh on each round, because the resize at the end of the loop may move the
        // buffer. From here on `start` is the end of the output written so far.
        stream.next_out = reinterpret_cast<Bytef*>(output.data() + start);
        stream.avail_out = static_cast<uInt>(output.size() - start);
        int result = deflate(&stream, flush);
        if (result == Z_STREAM_ERROR) DeflateFailed();
        start = output.size() - stream.avail_out;
        // Z_FINISH is complete at Z_STREAM_END. A sync flush has no such result: it is complete
        // when deflate leaves output space unused, and a full buffer means that more may be
        // waiting.
        bool finished = flush == Z_FINISH ? result == Z_STREAM_END : stream.avail_out > 0;
        if (finished && stream.avail_in == 0) break;
        output.resize(output.size() + ReadChunk);
    }
    output.resize(start);
}

class Stream {
public:
    // `windowBits` 15 for a zlib stream, -15 for raw deflate data.
    explicit Stream(int windowBits, int level = DeflateLevel) {
        if (deflateInit2(&zlib_, level, Z_DEFLATED, windowBits, 8, Z_DEFAULT_STRATEGY) != Z_OK)
            throw base::Exception("Cannot start deflating.");
    }
    ~Stream() { deflateEnd(&zlib_); }
    // zlib's internal state points back to its z_stream, so a copied or moved one would not work.
    Stream(const Stream&) = delete;
    Stream& operator=(const Stream&) = delete;
    z_stream& operator*() { return zlib_; }

private:
    z_stream zlib_{};
};

// A zlib stream ends with its Adler-32, highest byte first: 0x11E60398 is written as 11 E6 03 98.
void AppendBigEndian32(std::string& out, uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<char>((value >> shift) & 0xFF));
}

}  // namespace

std::string DeflateZlib(std::string_view data) {
    Stream stream(15);
    std::string output;
    DeflateInto(*stream, data, Z_FINISH, output);
    return output;
}

// One piece of a file, with what a worker needs and what it makes. While a worker deflates it, no
// lock is held; the other side must leave Output, the checksums and Error alone until Done is seen
// under the mutex.
struct BlockEncoder::Segment {
    bool First = true, Last = true;
    std::string Dictionary;  // the 32 KiB before the segment, for all but the first
    std::string Input;
    std::string Output;
    uint32_t Crc = 0, Adler = 1;
    bool Done = false;
    std::exception_ptr Error;

    void Deflate() {
        // Checksums cover this segment alone, from the starting values 0 and 1, as the combine
        // functions in Next expect.
        Crc = static_cast<uint32_t>(
            crc32(0, reinterpret_cast<const Bytef*>(Input.data()), static_cast<uInt>(Input.size())));
        Adler = static_cast<uint32_t>(
            adler32(1, reinterpret_cast<const Bytef*>(Input.data()), static_cast<uInt>(Input.size())));
        // A file of one segment becomes a complete zlib stream here, header and checksum included;
        // Next adds nothing to it.
        if (First && Last) {
            Output = DeflateZlib(Input);
            return;
        }
        // Raw deflate data, since a header or checksum in the middle of the joined stream would
        // break it. The dictionary has to be set before the first deflate call; it lets matches
        // reach back into the previous segment, whose bytes the decoder has by then.
        Stream stream(-15, SegmentLevel);
        if (!Dictionary.empty() && deflateSetDictionary(&*stream, reinterpret_cast<const Bytef*>(Dictionary.data()),
                                                        static_cast<uInt>(Dictionary.size())) != Z_OK)
            DeflateFailed();
        // A sync flush ends the segment on a byte boundary, so that the next
        // one's deflate data follow it as they stand.
        DeflateInto(*stream, Input, Last ? Z_FINISH : Z_SYNC_FLUSH, Output);
    }
};

// The files' data in order, one segment at a time, each known to be its
// file's last or not.
class BlockEncoder::Reader {
public:
    Reader(const std::vector<DraftFile>& files, std::vector<size_t> order) : files_(files), order_(std::move(order)) {}

    // Counts through files_ even when an order is given, so a non-empty order must have an entry
    // for every file.
    bool More() const { return file_ < files_.size(); }

    // Returns the next segment, looking one ahead when it has to. A file of 2.5 MiB gives segments
    // of 1, 1 and 0.5 MiB; an empty file still gives one empty segment, both first and last, so
    // that it gets its turn in Next.
    std::shared_ptr<Segment> Read() {
        auto segment = std::make_shared<Segment>();
        if (!handle_ && !inMemory_) Open();
        segment->Input = haveNext_ ? std::move(next_) : ReadSegment();
        haveNext_ = false;
        // A full segment may or may not be the last. A file of exactly 1 MiB finds nothing more
        // here, so its segment is first and last at once; a short segment has met the end already.
        if (segment->Input.size() == SegmentSize) {
            next_ = ReadSegment();
            haveNext_ = !next_.empty();
        }
        segment->First = first_;
        segment->Last = !haveNext_;
        // Taken before this segment's own input is added, so it holds what came before; for a
        // file's first segment it is empty.
        segment->Dictionary = tail_;
        tail_ += segment->Input;
        if (tail_.size() > DictionarySize) tail_.erase(0, tail_.size() - DictionarySize);
        first_ = false;
        if (segment->Last) Close();
        return segment;
    }

private:
    struct Closer {
        void operator()(std::FILE* f) const { std::fclose(f); }
    };

    const DraftFile& File() const { return files_[order_.empty() ? file_ : order_[file_]]; }

    void Open() {
        const DraftFile& file = File();
        inMemory_ = file.SourcePath.empty();
        offset_ = 0;
        size_ = 0;
        if (inMemory_) return;
        handle_.reset(std::fopen(file.SourcePath.c_str(), "rb"));
        if (!handle_) Fail("open");
    }

    // Clears both handle_ and inMemory_, which is how Read knows to open the next file, and
    // empties the tail so that no dictionary reaches from one file into another.
    void Close() {
        handle_.reset();
        inMemory_ = false;
        first_ = true;
        tail_.clear();
        ++file_;
    }

    std::string ReadSegment() {
        std::string bytes;
        if (inMemory_) {
            // At the end of the data offset_ equals the size, for which substr gives an empty
            // string rather than throwing.
            bytes = File().Data.substr(offset_, SegmentSize);
            offset_ += bytes.size();
        } else {
            // Read into a buffer of the reader's own: most files are far
            // smaller than a segment.
            buffer_.resize(SegmentSize);
            size_t got = 0;
            while (got < SegmentSize) {
                size_t part =
                    std::fread(buffer_.data() + got, 1, std::min(ReadChunk, SegmentSize - got), handle_.get());
                // fread returns 0 for the end of the file and for an error alike; ferror tells
                // them apart.
                if (part == 0) {
                    if (std::ferror(handle_.get())) Fail("read");
                    break;
                }
                got += part;
            }
            bytes.assign(buffer_.data(), got);
        }
        size_ += static_cast<int64_t>(bytes.size());
        // Tested as the bytes come in, not from a size taken beforehand. The 2048th full segment
        // brings the total to 2147483648, one more than MaxInt32.
        if (size_ > MaxInt32) Refuse("the file " + File().Name + " is larger than the 2 GiB a file table records.");
        return bytes;
    }

    [[noreturn]] void Fail(const char* operation) {
        const DraftFile& file = File();
        throw base::Exception(std::string("Cannot ") + operation + " " + file.SourcePath + " (the file " + file.Name +
                              " of the package): " + std::strerror(errno) + ".");
    }

    const std::vector<DraftFile>& files_;
    std::vector<size_t> order_;  // indexes into files_ in the order they are read; empty: as listed
    size_t file_ = 0;
    std::unique_ptr<std::FILE, Closer> handle_;
    bool inMemory_ = false;
    size_t offset_ = 0;
    int64_t size_ = 0;
    bool first_ = true;
    std::string tail_;
    std::string next_;
    bool haveNext_ = false;
    std::vector<char> buffer_;
};

// Keeps a reference to `files`, which must outlive the encoder and stay unchanged while it reads.
BlockEncoder::BlockEncoder(const std::vector<DraftFile>& files, unsigned threads, std::vector<size_t> order)
    : reader_(std::make_unique<Reader>(files, std::move(order))) {
    // hardware_concurrency may return 0 when it cannot tell, hence at least one thread.
    if (threads == 0) threads = std::max(1u, std::thread::hardware_concurrency());
    // 8 threads need 24 MiB, so the floor of 32 MiB holds; 16 threads raise the bound to 48 MiB.
    bound_ = std::max(BytesAhead, threads * SegmentsPerThread * SegmentSize);
    try {
        // If the system refuses a further thread, the ones already started carry on with the work.
        for (unsigned i = 0; i < threads; ++i) workers_.emplace_back([this] { Work(); });
    } catch (...) {
        if (workers_.empty()) throw;  // with none, nothing could be deflated
    }
}

BlockEncoder::~BlockEncoder() {
    {
        // Setting stop_ under the lock keeps a worker from missing the wake-up between testing the
        // condition and going to sleep. Segments still queued are dropped, while one being
        // deflated is finished before join returns.
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    work_.notify_all();
    for (std::thread& worker : workers_) worker.join();
}

void BlockEncoder::Work() {
    std::unique_lock lock(mutex_);
    for (;;) {
        work_.wait(lock, [this] { return stop_ || !queue_.empty(); });
        if (stop_) return;
        std::shared_ptr<Segment> segment = queue_.front();
        queue_.pop_front();
        // Deflating without the lock is what lets the workers run side by side.
        lock.unlock();
        try {
            segment->Deflate();
        } catch (...) {
            // An exception leaving a thread would end the program, so it travels with the segment
            // and NextSegment throws it again on the caller's thread.
            segment->Error = std::current_exception();
        }
        lock.lock();
        // Set after a failure too, or NextSegment would wait for this segment for ever.
        segment->Done = true;
        done_.notify_all();
    }
}

// Reads segments until enough are on their way. A file that cannot be read
// stops the reading; its failure waits for the file's turn.
void BlockEncoder::ReadAhead() {
    while (!readFailed_ && reader_->More()) {
        {
            std::lock_guard lock(mutex_);
            // Tested before reading, so the bytes ahead may pass the bound by up to one segment.
            if (pending_.size() >= FilesAhead || pendingBytes_ >= bound_) return;
        }
        std::shared_ptr<Segment> segment;
        try {
            segment = reader_->Read();
        } catch (...) {
            segment = std::make_shared<Segment>();
            segment->Error = std::current_exception();
            // Already done, so it goes into pending_ but not to the workers. Files read before it
            // are still handed back first.
            segment->Done = true;
            readFailed_ = true;
        }
        {
            std::lock_guard lock(mutex_);
            pendingBytes_ += segment->Input.size();
            pending_.push_back(segment);
            if (!segment->Done) queue_.push_back(std::move(segment));
        }
        work_.notify_one();
    }
}

std::shared_ptr<BlockEncoder::Segment> BlockEncoder::NextSegment() {
    // Filling up first means that pending_ is empty afterwards only if nothing is left to read or
    // reading has failed.
    ReadAhead();
    std::unique_lock lock(mutex_);
    if (pending_.empty()) throw base::Exception("Cannot deflate: no file data are left to deflate.");
    std::shared_ptr<Segment> segment = pending_.front();
    done_.wait(lock, [&] { return segment->Done; });
    pending_.pop_front();
    // Must take off exactly what ReadAhead added, so Input has to keep its size while a segment is
    // pending.
    pendingBytes_ -= segment->Input.size();
    if (segment->Error) std::rethrow_exception(segment->Error);
    return segment;
}

// Produces one file's stream. For three segments, `append` gets the header, three outputs and the
// trailer, and Compressed is their sum, 2 and 4 bytes included. When a later segment fails, the
// exception comes after earlier pieces were already appended, so the caller has to discard them.
EncodedFacts BlockEncoder::Next(const std::function<void(std::string_view)>& append,
                                const std::function<void(size_t)>& consumed) {
    EncodedFacts facts;
    // 1 is the Adler-32 of no data, the value to which the first segment is combined.
    uint32_t adler = 1;
    for (;;) {
        std::shared_ptr<Segment> segment = NextSegment();
        bool whole = segment->First && segment->Last;
        if (segment->First && !whole) {
            // The zlib header deflateInit2 writes for SegmentLevel.
            std::string header("\x78\xDA", 2);
            append(header);
            facts.Compressed += 2;
        }
        append(segment->Output);
        facts.Compressed += static_cast<int64_t>(segment->Output.size());
        auto length = static_cast<z_off_t>(segment->Input.size());
        // Combining needs the length of the second part, not its bytes, so the file's checksum
        // comes out without reading the data again.
        facts.Crc = static_cast<uint32_t>(crc32_combine(facts.Crc, segment->Crc, length));
        adler = static_cast<uint32_t>(adler32_combine(adler, segment->Adler, length));
        facts.Size += static_cast<int64_t>(segment->Input.size());
        // Reports input bytes, not compressed ones; an empty file makes no call.
        if (consumed && !segment->Input.empty()) consumed(segment->Input.size());
        if (!segment->Last) continue;
        if (!whole) {
            std::string trailer;
            AppendBigEndian32(trailer, adler);
            append(trailer);
            facts.Compressed += 4;
        }
        return facts;
    }
}

}  // namespace package::writer
