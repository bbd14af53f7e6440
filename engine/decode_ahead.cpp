#include "engine/decode_ahead.h"

#include <zlib.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <deque>
#include <exception>

#include "base/errors.h"
#include "engine/whole_inflate.h"

namespace engine {

namespace {

// Compressed data are read as the streaming reader reads them: 64 KiB a call.
constexpr size_t InputPieceSize = 65536;
// Decoded data are handed over in pieces of whole chunks.
constexpr size_t ChunksPerPiece = 16;
constexpr size_t PieceSize = ChunksPerPiece * ExtractionChunkSize;
// The current file holds at most this much besides the budget.
constexpr size_t HeadInputBound = 16 * InputPieceSize;
constexpr size_t HeadPieces = 4;
// A file ahead is read this far before the next one's turn to be read comes.
constexpr size_t AheadInputBound = 16 * InputPieceSize;
constexpr unsigned MostWorkers = 4;
// Reads ahead after each piece of the current file at most.
constexpr int ReadsAtATime = 64;
// Workers are woken when this many files got input since the last wake, or
// at once when the current file waits: every wake is a call to the system.
constexpr size_t FilesPerWake = 8;
// Threads wait this long by yielding before they sleep: a piece is seldom
// longer in coming, and under Wine waking a sleeping thread takes longer.
// A worker yields only after a step of a file of several pieces, whose next
// input is on its way; after a small file it sleeps at once: small files come
// faster than a wake, the installing thread inflates them itself when no
// worker has them, and yielding workers only took them from it.
constexpr auto WriterYielding = std::chrono::milliseconds(20);
constexpr auto WorkerYielding = std::chrono::milliseconds(5);

// Room for the next piece of a file: a whole piece, or as much as the file
// table promises and one byte more (which shows that the data run on).
size_t PieceCapacity(int64_t expectedSize, int64_t produced) {
    int64_t left = expectedSize - produced;
    return left >= 0 && left < static_cast<int64_t>(PieceSize) ? static_cast<size_t>(left) + 1 : PieceSize;
}

}  // namespace

DecodeAheadLimits DefaultDecodeAheadLimits() {
    DecodeAheadLimits limits;
    unsigned processors = std::thread::hardware_concurrency();
    limits.Workers = std::clamp(processors > 1 ? processors - 1 : 1u, 1u, MostWorkers);
    return limits;
}

// Decoded data: whole chunks but for the last of a file, each with the
// CRC-32 of the file up to its end.
struct DecodeAhead::Piece {
    std::unique_ptr<char[]> Bytes;
    size_t Capacity = 0;
    size_t Used = 0;
    std::vector<uint32_t> CrcAfter;
};

struct DecodeAhead::Job {
    Job(size_t index, const BlockToDecode& block) : Index(index), Block(block) {}
    ~Job() {
        if (ZlibStarted) inflateEnd(&Zlib);
    }
    Job(const Job&) = delete;
    Job& operator=(const Job&) = delete;

    size_t Index;
    BlockToDecode Block;

    // The installing thread's alone: how far the block has been read.
    enum class Feed { NotStarted, Streaming, Waiting, Complete, Failed };
    Feed FeedState = Feed::NotStarted;
    bool Started = false;            // positioned, and the length read or failed
    std::exception_ptr SeekFailure;  // positioning the package at the block raised this
    bool LengthFailed = false;
    int32_t Length = 0;
    int64_t Cursor = 0;     // the package position read next
    int32_t Remaining = 0;  // compressed bytes not read yet

    // Shared, under the mutex.
    std::deque<Bytes> Input;  // the first may be part-way through inflation
    size_t InputBytes = 0;
    bool InputEnd = false;
    std::deque<Piece> Decoded;
    bool HaveCurrent = false;  // a piece is reserved for the worker to fill
    size_t CurrentCapacity = 0;
    bool Busy = false, Ended = false, Failed = false, Dropped = false;

    // The worker's, while Busy (and nobody's between).
    z_stream Zlib{};
    bool ZlibStarted = false;
    bool FrontStarted = false;  // Zlib's input points into Input.front()
    Piece Current;
    size_t Noted = 0;  // bytes of Current whose chunks have their CRC
    int64_t Produced = 0;
    uint32_t Crc = 0;
};

// The data of the current file, as the extractor reads them.
class DecodeAhead::Source : public FileDataSource {
public:
    Source(DecodeAhead& owner, std::shared_ptr<Job> job) : owner_(owner), job_(std::move(job)) {}
    ~Source() override { owner_.ReleasePiece(piece_); }

    int32_t BlockLength() override {
        if (job_->LengthFailed) throw base::EDecompressionError("error");
        return job_->Length;
    }

    DataChunk Next() override {
        if (offset_ >= piece_.Used) {
            owner_.ReleasePiece(piece_);
            offset_ = 0;
            chunk_ = 0;
            if (!owner_.NextPiece(*job_, piece_)) return {};
        }
        size_t size = std::min<size_t>(ExtractionChunkSize, piece_.Used - offset_);
        DataChunk chunk{piece_.Bytes.get() + offset_, static_cast<uint32_t>(size), piece_.CrcAfter[chunk_]};
        offset_ += size;
        ++chunk_;
        return chunk;
    }

private:
    DecodeAhead& owner_;
    std::shared_ptr<Job> job_;
    Piece piece_;
    size_t offset_ = 0;
    size_t chunk_ = 0;
};

DecodeAhead::DecodeAhead(package::Package& package, std::vector<BlockToDecode> blocks, DecodeAheadLimits limits)
    : package_(package), blocks_(std::move(blocks)), limits_(limits) {
    unsigned workers = std::max(1u, limits_.Workers);
    try {
        for (unsigned i = 0; i < workers; ++i) workers_.emplace_back([this] { Work(); });
    } catch (...) {
        // No thread to be had: those started stop again, and the caller
        // reads on its own thread.
        {
            std::lock_guard lock(mutex_);
            stop_ = true;
        }
        workReady_.notify_all();
        for (std::thread& worker : workers_) worker.join();
        throw;
    }
}

DecodeAhead::~DecodeAhead() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
        ++changes_;
    }
    workReady_.notify_all();
    for (std::thread& worker : workers_) worker.join();
}

// --- the workers --------------------------------------------------------------

void DecodeAhead::Work() {
    std::unique_lock lock(mutex_);
    bool moreToCome = false;  // the last step was of a file of several pieces
    while (!stop_) {
        std::shared_ptr<Job> job = ClaimLocked();
        if (!job) {
            uint64_t seen = changes_.load();
            lock.unlock();
            bool changed = false;
            auto yielding = moreToCome ? WorkerYielding : std::chrono::milliseconds(0);
            auto until = std::chrono::steady_clock::now() + yielding;
            for (; !changed && std::chrono::steady_clock::now() < until;) {
                std::this_thread::yield();
                changed = changes_.load() != seen;
            }
            lock.lock();
            if (changed || changes_.load() != seen) continue;
            ++idle_;
            workReady_.wait(lock);
            --idle_;
            continue;
        }
        moreToCome = job->Block.ExpectedSize > static_cast<int64_t>(PieceSize);
        RunStep(*job, lock);
        if (writerWaiting_) progress_.notify_one();
    }
}

// The earliest job that can move: it has input (or all of it), and room for
// what it decodes. The current file's room is its own; the others share the
// budget.
std::shared_ptr<DecodeAhead::Job> DecodeAhead::ClaimLocked() {
    for (auto at = candidates_.begin(); at != candidates_.end();) {
        auto found = jobs_.find(*at);
        switch (found == jobs_.end() ? Claim::Never : TryClaimLocked(*found->second)) {
            case Claim::Never: at = candidates_.erase(at); break;
            case Claim::NoRoom: ++at; break;
            case Claim::Claimed: candidates_.erase(at); return found->second;
        }
    }
    return nullptr;
}

DecodeAhead::Claim DecodeAhead::TryClaimLocked(Job& job) {
    if (job.Busy || job.Ended || job.Failed || job.Dropped || (job.Input.empty() && !job.InputEnd)) return Claim::Never;
    if (!job.HaveCurrent) {
        size_t capacity = PieceCapacity(job.Block.ExpectedSize, job.Produced);
        bool room = job.Index == head_ ? job.Decoded.size() < HeadPieces : held_ + capacity <= limits_.Budget;
        if (!room) {
            roomWanted_ = true;
            return Claim::NoRoom;
        }
        job.HaveCurrent = true;
        job.CurrentCapacity = capacity;
        held_ += capacity;
        if (capacity == PieceSize && !spare_.empty()) {
            job.Current.Bytes = std::move(spare_.back());
            job.Current.Capacity = capacity;
            spare_.pop_back();
        }
    }
    job.Busy = true;
    return Claim::Claimed;
}

// One step of a claimed job: its queued input is taken, inflated outside
// the lock, and the outcome handed over.
void DecodeAhead::RunStep(Job& job, std::unique_lock<std::mutex>& lock) {
    std::vector<Bytes> input;
    size_t consumed = 0;
    Outcome outcome = Outcome::Damaged;  // when there is no memory even for this
    try {
        input.reserve(job.Input.size());
        for (Bytes& bytes : job.Input) input.push_back(std::move(bytes));
        job.Input.clear();
        bool inputEnd = job.InputEnd;
        lock.unlock();
        outcome = Inflate(job, input, inputEnd, consumed);
        lock.lock();
    } catch (...) {
        if (!lock.owns_lock()) lock.lock();
    }
    FinishStepLocked(job, input, consumed, outcome);
}

// Inflates into the job's current piece until it is full, the input runs
// out, or the stream ends or fails. Raises nothing.
DecodeAhead::Outcome DecodeAhead::Inflate(Job& job, std::vector<Bytes>& input, bool inputEnd, size_t& consumed) {
    size_t next = 0;  // the first piece of `input` not yet given to zlib
    auto noteChunks = [&job](bool last) {
        Piece& piece = job.Current;
        while (piece.Used - job.Noted >= static_cast<size_t>(ExtractionChunkSize) || (last && piece.Used > job.Noted)) {
            size_t size = std::min<size_t>(ExtractionChunkSize, piece.Used - job.Noted);
            job.Crc = static_cast<uint32_t>(
                crc32(job.Crc, reinterpret_cast<const Bytef*>(piece.Bytes.get() + job.Noted), static_cast<uInt>(size)));
            piece.CrcAfter.push_back(job.Crc);
            job.Noted += size;
        }
    };
    try {
        if (!job.Current.Bytes) {
            job.Current.Bytes = std::make_unique_for_overwrite<char[]>(job.CurrentCapacity);
            job.Current.Capacity = job.CurrentCapacity;
        }
        if (InflateWholeStream(job, input, inputEnd)) {
            consumed = input.size();
            noteChunks(true);
            return Outcome::Ended;
        }
        if (!job.ZlibStarted) {
            if (inflateInit(&job.Zlib) != Z_OK) return Outcome::Damaged;
            job.ZlibStarted = true;
            // The extractor checks the size and CRC-32 of every byte.
            if (inflateValidate(&job.Zlib, 0) != Z_OK) return Outcome::Damaged;
        }
        if (job.FrontStarted) next = 1;
        for (;;) {
            if (job.Zlib.avail_in == 0) {
                if (job.FrontStarted) {
                    consumed += 1;
                    job.FrontStarted = false;
                }
                if (next == input.size()) return inputEnd ? Outcome::Damaged : Outcome::NeedInput;
                job.Zlib.next_in = input[next].data();
                job.Zlib.avail_in = static_cast<uInt>(input[next].size());
                job.FrontStarted = true;
                ++next;
                continue;
            }
            Piece& piece = job.Current;
            size_t room = piece.Capacity - piece.Used;
            job.Zlib.next_out = reinterpret_cast<Bytef*>(piece.Bytes.get() + piece.Used);
            job.Zlib.avail_out = static_cast<uInt>(room);
            int result = inflate(&job.Zlib, Z_NO_FLUSH);
            size_t made = room - job.Zlib.avail_out;
            piece.Used += made;
            job.Produced += static_cast<int64_t>(made);
            if (result == Z_STREAM_END) {
                noteChunks(true);
                return Outcome::Ended;
            }
            // Anything but progress is damaged data, as for the streaming reader.
            if (result != Z_OK) return Outcome::Damaged;
            // More than the file table promises: what came out is handed
            // over as it is, and the check at the file's turn fails on it.
            if (job.Produced > job.Block.ExpectedSize) {
                noteChunks(true);
                return Outcome::Ended;
            }
            noteChunks(false);
            if (piece.Used == piece.Capacity) return Outcome::PieceFull;
        }
    } catch (...) {
        return Outcome::Damaged;  // no memory for the piece
    }
}

// A file of one piece whose whole stream is at hand, before zlib has seen
// any of it, goes to the whole-buffer inflater. When that declines, zlib
// inflates the stream from its start as it would have anyway, and so sees
// and reports what is wrong with it as before.
bool DecodeAhead::InflateWholeStream(Job& job, const std::vector<Bytes>& input, bool inputEnd) {
    int64_t size = job.Block.ExpectedSize;
    if (!inputEnd || input.empty() || job.ZlibStarted || job.FrontStarted || job.Produced != 0 || size <= 0 ||
        static_cast<uint64_t>(size) >= job.Current.Capacity || !HaveWholeInflater())
        return false;
    auto inflate = [&](const unsigned char* data, size_t length) {
        return InflateWhole(data, length, job.Current.Bytes.get(), static_cast<size_t>(size));
    };
    bool inflated;
    if (input.size() == 1) {
        inflated = inflate(input[0].data(), input[0].size());
    } else {
        Bytes whole;  // at most the bound of a file's input read ahead
        for (const Bytes& bytes : input) whole.insert(whole.end(), bytes.begin(), bytes.end());
        inflated = inflate(whole.data(), whole.size());
    }
    if (!inflated) return false;
    job.Current.Used = static_cast<size_t>(size);
    job.Produced = size;
    return true;
}

void DecodeAhead::FinishStepLocked(Job& job, std::vector<Bytes>& input, size_t consumed, Outcome outcome) {
    size_t freed = 0;
    for (size_t i = 0; i < consumed; ++i) freed += input[i].size();
    held_ -= freed;
    job.InputBytes -= freed;
    // What zlib has not finished with goes back before what came meanwhile.
    for (size_t i = input.size(); i > consumed; --i) job.Input.push_front(std::move(input[i - 1]));

    auto handOver = [&] {
        if (job.Current.Used > 0) {
            job.Decoded.push_back(std::move(job.Current));
        } else {
            held_ -= job.CurrentCapacity;
            KeepSpareLocked(job.Current);
        }
        job.Current = Piece{};
        job.Noted = 0;
        job.HaveCurrent = false;
    };
    switch (outcome) {
        case Outcome::NeedInput: break;
        case Outcome::PieceFull: handOver(); break;
        case Outcome::Ended:
            handOver();
            job.Ended = true;
            break;
        case Outcome::Damaged:
            // Only whole chunks were good: the one being inflated is not.
            job.Current.Used = job.Noted;
            handOver();
            job.Failed = true;
            break;
    }
    if (job.Ended || job.Failed) {
        held_ -= job.InputBytes;
        job.InputBytes = 0;
        job.Input.clear();
        job.FrontStarted = false;
        if (job.ZlibStarted) inflateEnd(&job.Zlib);
        job.ZlibStarted = false;
    }
    job.Busy = false;
    if (job.Dropped) {
        ReleaseLocked(job);
    } else if (!job.Ended && !job.Failed && (!job.Input.empty() || job.InputEnd)) {
        candidates_.insert(job.Index);
    }
    ++steps_;
}

// Gives back everything a job holds; its worker, if any, has finished.
void DecodeAhead::ReleaseLocked(Job& job) {
    held_ -= job.InputBytes;
    job.InputBytes = 0;
    job.Input.clear();
    job.FrontStarted = false;
    for (Piece& piece : job.Decoded) {
        held_ -= piece.Capacity;
        KeepSpareLocked(piece);
    }
    job.Decoded.clear();
    if (job.HaveCurrent) held_ -= job.CurrentCapacity;
    job.HaveCurrent = false;
    KeepSpareLocked(job.Current);
    job.Current = Piece{};
    if (job.ZlibStarted) inflateEnd(&job.Zlib);
    job.ZlibStarted = false;
}

// --- the installing thread ----------------------------------------------------

DecodeAhead::Job& DecodeAhead::JobAt(size_t index) {
    std::lock_guard lock(mutex_);
    auto& job = jobs_[index];
    if (!job) job = std::make_shared<Job>(index, blocks_[index]);
    return *job;
}

void DecodeAhead::DropBefore(size_t index) {
    std::lock_guard lock(mutex_);
    for (auto at = jobs_.begin(); at != jobs_.end() && at->first < index;) {
        Job& job = *at->second;
        job.Dropped = true;
        if (!job.Busy) ReleaseLocked(job);  // else its worker does when it is done
        at = jobs_.erase(at);
    }
    head_ = index;
    ++changes_;
}

std::unique_ptr<FileDataSource> DecodeAhead::Take(size_t index) {
    DropBefore(index);
    Job& job = JobAt(index);
    if (!job.Started) Start(job, true);
    if (job.SeekFailure) std::rethrow_exception(job.SeekFailure);
    ReadAhead();
    std::shared_ptr<Job> shared;
    {
        std::lock_guard lock(mutex_);
        shared = jobs_[index];
    }
    return std::make_unique<Source>(*this, std::move(shared));
}

// Positions the package at the block and reads its length, in one step so
// that nothing else is read between.
void DecodeAhead::Start(Job& job, bool mayAsk) {
    try {
        if (mayAsk) {
            package_.SeekPackage(job.Block.Position);
        } else if (!package_.SeekPackageIfPresent(job.Block.Position)) {
            job.FeedState = Job::Feed::Waiting;
            return;
        }
    } catch (...) {
        job.SeekFailure = std::current_exception();
        job.Started = true;
        job.FeedState = Job::Feed::Failed;
        PushInput(job, {}, true);
        return;
    }
    job.Started = true;
    try {
        job.Length = static_cast<int32_t>(package_.ReadU32());
    } catch (...) {
        job.LengthFailed = true;
        job.FeedState = Job::Feed::Failed;
        PushInput(job, {}, true);
        return;
    }
    if (job.Length <= 0) {
        // An empty file: no zlib stream follows.
        job.FeedState = Job::Feed::Complete;
        std::lock_guard lock(mutex_);
        job.InputEnd = true;
        job.Ended = true;
        return;
    }
    job.Remaining = job.Length;
    job.Cursor = static_cast<int64_t>(job.Block.Position) + 4;
    job.FeedState = Job::Feed::Streaming;
}

// Reads the next piece of the block's data, as the counted package stream
// would: up to 64 KiB, continuing at the start of the next volume when one
// ends. Ahead of its turn, a volume that is not there stops the reading
// until the file's turn comes; any failure ends the input, which the file
// then reports as damaged.
void DecodeAhead::ReadInput(Job& job, bool mayAsk) {
    size_t want = std::min<size_t>(InputPieceSize, static_cast<size_t>(job.Remaining));
    Bytes bytes(want);
    size_t got = 0;
    try {
        if (!package_.IsMultiVolume()) {
            if (package_.NextReadPosition() != job.Cursor) package_.SeekPackage(static_cast<int32_t>(job.Cursor));
            package_.ReadPackage(bytes.data(), static_cast<uint32_t>(want));
            got = want;
        } else {
            bool seek = package_.NextReadPosition() != job.Cursor;
            while (got < want) {
                if (seek) {
                    if (job.Cursor > INT32_MAX)
                        throw base::EDamagedPackage(
                            "The setup package is damaged: file data run past the last possible volume.");
                    auto at = static_cast<int32_t>(job.Cursor);
                    if (mayAsk) {
                        package_.SeekPackage(at);
                    } else if (!package_.SeekPackageIfPresent(at)) {
                        job.FeedState = Job::Feed::Waiting;
                        break;
                    }
                }
                got += package_.ReadAvailable(bytes.data() + got, static_cast<uint32_t>(want - got));
                // A volume that has ended continues at the next one's start.
                seek = got < want;
                job.Cursor = seek ? static_cast<int64_t>(package_.CurrentVolume) * package_.VolumeSize
                                  : package_.NextReadPosition();
            }
        }
    } catch (...) {
        job.FeedState = Job::Feed::Failed;
        PushInput(job, {}, true);
        return;
    }
    if (!package_.IsMultiVolume()) job.Cursor += static_cast<int64_t>(got);
    job.Remaining -= static_cast<int32_t>(got);
    bool end = job.Remaining == 0;
    if (end) job.FeedState = Job::Feed::Complete;
    else if (job.FeedState != Job::Feed::Waiting) job.FeedState = Job::Feed::Streaming;
    bytes.resize(got);
    PushInput(job, std::move(bytes), end);
}

void DecodeAhead::PushInput(Job& job, Bytes bytes, bool end) {
    {
        std::lock_guard lock(mutex_);
        if (!bytes.empty() && !job.Ended && !job.Failed) {
            held_ += bytes.size();
            job.InputBytes += bytes.size();
            job.Input.push_back(std::move(bytes));
        }
        if (end) job.InputEnd = true;
        if (!job.Busy) candidates_.insert(job.Index);
        ++unwoken_;
        ++changes_;
    }
}

void DecodeAhead::WakeWorkers(bool now) {
    std::lock_guard lock(mutex_);
    if (idle_ == 0 || unwoken_ == 0 || (!now && unwoken_ < FilesPerWake)) return;
    unwoken_ = 0;
    workReady_.notify_all();
}

void DecodeAhead::Feed(Job& job, bool mayAsk) {
    if (!job.Started) {
        Start(job, mayAsk);
        return;
    }
    bool ended;
    {
        std::lock_guard lock(mutex_);
        ended = job.Ended || job.Failed;
    }
    if (ended) {
        // The stream ended before its stretch did: the rest is not needed.
        job.FeedState = Job::Feed::Complete;
        PushInput(job, {}, true);
        return;
    }
    ReadInput(job, mayAsk);
}

bool DecodeAhead::HeadWantsInputLocked(const Job& job) const {
    bool reading = job.FeedState == Job::Feed::Streaming || job.FeedState == Job::Feed::Waiting;
    return reading && !job.InputEnd && !job.Ended && !job.Failed && job.InputBytes < HeadInputBound;
}

// One read: for the current file when it needs input, else for the first
// file ahead that can take more within the budget. False when there was
// nothing to read. A file ahead that waits for its volume or failed stops
// the reading ahead until its turn.
bool DecodeAhead::FeedStep() {
    Job* head = nullptr;
    {
        std::lock_guard lock(mutex_);
        auto at = jobs_.find(head_);
        if (at != jobs_.end() && HeadWantsInputLocked(*at->second)) head = at->second.get();
    }
    if (head) {
        // Its whole allowance at once: the worker then inflates on while
        // this thread writes, instead of waiting for every read.
        for (bool more = true; more;) {
            Feed(*head, true);
            std::lock_guard lock(mutex_);
            more = HeadWantsInputLocked(*head);
        }
        WakeWorkers(true);
        return true;
    }
    size_t last = std::min(blocks_.size(), head_ + 1 + limits_.FilesAhead);
    feedFrom_ = std::max(feedFrom_, head_ + 1);
    for (size_t index = feedFrom_; index < last; ++index) {
        bool contiguous = index == feedFrom_;
        if (blocks_[index].Position < 0) {
            if (contiguous) ++feedFrom_;
            continue;
        }
        Job& job = JobAt(index);
        if (job.FeedState == Job::Feed::Failed || job.FeedState == Job::Feed::Waiting) return false;
        if (job.FeedState == Job::Feed::Complete) {
            if (contiguous) ++feedFrom_;
            continue;
        }
        {
            std::lock_guard lock(mutex_);
            if (held_ + InputPieceSize > limits_.Budget) return false;
            if (job.InputBytes >= AheadInputBound) continue;
        }
        Feed(job, false);
        return true;
    }
    return false;
}

// The next decoded piece of the current file; false at its end. Raises
// when its data are damaged, cut short or could not be read. While the
// workers inflate, the installing thread reads ahead.
bool DecodeAhead::NextPiece(Job& job, Piece& piece) {
    auto ready = [&] { return !job.Decoded.empty() || job.Ended || job.Failed || HeadWantsInputLocked(job); };
    for (;;) {
        {
            std::lock_guard lock(mutex_);
            if (!job.Decoded.empty()) {
                piece = std::move(job.Decoded.front());
                job.Decoded.pop_front();
                break;
            }
            if (job.Failed) throw base::EDecompressionError("error");
            if (job.Ended) return false;
        }
        if (FeedStep()) continue;
        {
            // No worker has the current file in hand: this thread inflates
            // it rather than wait for one to wake up.
            std::unique_lock lock(mutex_);
            if (TryClaimLocked(job) == Claim::Claimed) {
                candidates_.erase(job.Index);
                RunStep(job, lock);
                continue;
            }
        }
        WakeWorkers(true);
        // Yield until a worker finishes a step, without taking the lock
        // they need to finish it.
        uint64_t seen = steps_.load();
        bool stepped = false;
        for (auto until = std::chrono::steady_clock::now() + WriterYielding;
             !stepped && std::chrono::steady_clock::now() < until;) {
            std::this_thread::yield();
            stepped = steps_.load() != seen;
        }
        if (stepped) continue;
        std::unique_lock lock(mutex_);
        writerWaiting_ = true;
        progress_.wait(lock, ready);
        writerWaiting_ = false;
    }
    RoomFreed();
    ReadAhead();
    return true;
}

// Keeps the workers busy with the files ahead while the current one is written.
void DecodeAhead::ReadAhead() {
    for (int reads = 0; reads < ReadsAtATime && FeedStep(); ++reads) {
    }
    WakeWorkers(false);
}

void DecodeAhead::RoomFreed() {
    std::lock_guard lock(mutex_);
    if (!roomWanted_ || idle_ == 0) return;
    roomWanted_ = false;
    workReady_.notify_all();
}

void DecodeAhead::ReleasePiece(Piece& piece) {
    if (!piece.Bytes) return;
    {
        std::lock_guard lock(mutex_);
        held_ -= piece.Capacity;
        KeepSpareLocked(piece);
        ++changes_;
    }
    piece = Piece{};
    RoomFreed();
}

// Whole pieces are kept for the next ones: allocating a MiB and touching
// its pages for the first time costs more than inflating into it. There are
// never more of them than were in use at once.
void DecodeAhead::KeepSpareLocked(Piece& piece) {
    if (piece.Bytes && piece.Capacity == PieceSize) spare_.push_back(std::move(piece.Bytes));
}

}  // namespace engine
