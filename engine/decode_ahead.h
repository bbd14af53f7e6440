// Inflating the files' data ahead of the file being written.
//
// Every file's block is an independent zlib stream, so worker threads can
// inflate the blocks of the files that come next while the installing thread
// writes the current one, in the order of the file list. Only the installing
// thread touches the package, and so the system: it reads the compressed
// data, ahead of their turn where it can do so without asking anything, and
// never opens a volume file that is not there before the file that needs it
// has its turn. The workers only inflate and compute CRC-32s in memory.
// What a file's data hold, and every way they can fail, is seen at the
// file's turn as the reader on the installing thread would have seen it.
//
// Memory stays bounded whatever the files' sizes: the files ahead share a
// budget for their compressed and decoded bytes, and the current file holds
// a few pieces besides.
#pragma once
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

#include "engine/file_data_source.h"
#include "package/volumes.h"

namespace engine {

struct DecodeAheadLimits {
    unsigned Workers = 1;
    size_t Budget = 24u << 20;  // bytes held, compressed and decoded, for the files ahead
    size_t FilesAhead = 512;    // files read ahead of the current one at most
};

// One worker for each processor but the installing thread's, at least one,
// at most four.
DecodeAheadLimits DefaultDecodeAheadLimits();

struct BlockToDecode {
    int32_t Position = -1;     // package position of the block; below 0: the file has none
    int64_t ExpectedSize = 0;  // from the file table: inflating stops once more came out
};

class DecodeAhead {
public:
    // `blocks`: one per file to be written, in the order they are written.
    DecodeAhead(package::Package& package, std::vector<BlockToDecode> blocks,
                DecodeAheadLimits limits = DefaultDecodeAheadLimits());
    // Stops and joins the workers; whatever was decoded ahead is dropped.
    ~DecodeAhead();
    DecodeAhead(const DecodeAhead&) = delete;
    DecodeAhead& operator=(const DecodeAhead&) = delete;

    // The data of block `index` at its turn; the files before it are done
    // with (written, skipped or failed), and what was read of theirs is
    // dropped. When the block was not reached ahead, the package is
    // positioned at it here, asking for its volume: this raises what
    // SeekPackage raises, as a failure of that seek ahead of time does.
    std::unique_ptr<FileDataSource> Take(size_t index);

private:
    struct Job;
    struct Piece;
    class Source;
    enum class Outcome { NeedInput, PieceFull, Ended, Damaged };
    using Bytes = std::vector<unsigned char>;

    void Work();
    enum class Claim { Claimed, NoRoom, Never };
    std::shared_ptr<Job> ClaimLocked();
    Claim TryClaimLocked(Job& job);
    void RunStep(Job& job, std::unique_lock<std::mutex>& lock);
    Outcome Inflate(Job& job, std::vector<Bytes>& input, bool inputEnd, size_t& consumed);
    bool InflateWholeStream(Job& job, const std::vector<Bytes>& input, bool inputEnd);
    void FinishStepLocked(Job& job, std::vector<Bytes>& input, size_t consumed, Outcome outcome);
    void ReleaseLocked(Job& job);

    Job& JobAt(size_t index);
    void DropBefore(size_t index);
    bool FeedStep();
    bool HeadWantsInputLocked(const Job& job) const;
    void Feed(Job& job, bool mayAsk);
    void Start(Job& job, bool mayAsk);
    void ReadInput(Job& job, bool mayAsk);
    void PushInput(Job& job, Bytes bytes, bool end);
    bool NextPiece(Job& job, Piece& piece);
    void ReadAhead();
    void WakeWorkers(bool now);
    void RoomFreed();
    void KeepSpareLocked(Piece& piece);
    void ReleasePiece(Piece& piece);

    package::Package& package_;
    std::vector<BlockToDecode> blocks_;
    DecodeAheadLimits limits_;

    std::mutex mutex_;
    std::condition_variable workReady_;  // workers wait for input or room
    std::condition_variable progress_;   // the installing thread waits for the current file
    std::map<size_t, std::shared_ptr<Job>> jobs_;
    std::set<size_t> candidates_;                 // jobs that may have work for a worker
    std::vector<std::unique_ptr<char[]>> spare_;  // whole pieces' buffers for reuse
    std::atomic<uint64_t> steps_{0};              // steps the workers have finished
    std::atomic<uint64_t> changes_{0};            // input, room or the current file changed
    size_t head_ = 0;
    size_t feedFrom_ = 0;  // files before it are read whole or have no block (the installing thread's)
    size_t held_ = 0;      // bytes of compressed input and decoded pieces held
    bool stop_ = false;
    unsigned idle_ = 0;           // workers waiting for work
    size_t unwoken_ = 0;          // files given input since the workers were last woken
    bool roomWanted_ = false;     // a worker passed over a file for want of room
    bool writerWaiting_ = false;  // the installing thread sleeps until the current file moves
    std::vector<std::thread> workers_;
};

}  // namespace engine
