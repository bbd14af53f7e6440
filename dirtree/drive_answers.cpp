#include "dirtree/drive_answers.h"

#include <array>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <set>
#include <system_error>
#include <thread>
#include <variant>
#include <vector>

#include "base/ansi.h"

namespace dirtree {

namespace {

// One line of questions per drive letter, and one for paths of no letter
// (a share named by its server).
constexpr size_t kLines = 27;
constexpr size_t kNoLetter = 26;
// A worker whose line is empty waits this long for the next question
// before it ends, so that a listing's many questions share one thread.
constexpr std::chrono::seconds kWorkerLingers{2};
// Questions not waited for that a slow drive may have queued; the oldest
// go unasked beyond it (typing a path asks about each of its parents).
constexpr size_t kMostQueued = 8;

size_t LineOf(const std::string& path) {
    if (path.size() >= 2 && path[1] == ':') {
        char upper = base::AnsiUpperChar(path[0]);
        if (upper >= 'A' && upper <= 'Z') return size_t(upper - 'A');
    }
    return kNoLetter;
}

char LetterOfLine(size_t line) { return line == kNoLetter ? '\\' : char('A' + line); }

std::unexpected<platform::OsError> NotAnsweredYet(const std::string& operation, const std::string& path) {
    return platform::Fail(platform::code::NotReady, operation, path, "The drive has not answered yet.");
}

// A search's entries, taken whole on the worker.
class ListedEntries : public platform::FolderSearch {
public:
    explicit ListedEntries(std::vector<platform::FoundEntry> entries) : entries_(std::move(entries)) {}
    std::optional<platform::FoundEntry> Next() override {
        if (next_ >= entries_.size()) return std::nullopt;
        return entries_[next_++];
    }

private:
    std::vector<platform::FoundEntry> entries_;
    size_t next_ = 0;
};

using Entries = platform::Result<std::vector<platform::FoundEntry>>;
// Every kind of answer a question may get.
using Answer = std::variant<uint32_t, platform::Result<platform::VolumeFacts>, Entries, platform::Result<uint32_t>,
                            std::string, int, bool>;

}  // namespace

struct DriveAnswers::Shared {
    struct Job {
        std::string Key;
        std::function<void()> Run;
        bool WaitedFor = false;  // someone waits for it: it is never dropped
    };
    struct Line {
        std::deque<Job> Jobs;
        bool Running = false;
        int Waiting = 0;    // questions given up on and not answered yet
        bool Slow = false;  // so: none is waited for until they are answered
    };

    std::mutex Mutex;
    std::condition_variable Changed;
    std::array<Line, kLines> Lines;
    std::map<std::string, Answer> Kept;    // late answers, by question
    std::set<std::string> Asked;           // questions given up on, in flight
    std::shared_ptr<platform::Drives> Drives;
    std::shared_ptr<ui::PostedWork> Posted;
    DriveAnswers* Owner = nullptr;  // the user-interface thread's; none once it is gone

    // With the lock held: queues the job and makes sure a worker runs the line.
    static void Queue(const std::shared_ptr<Shared>& shared, size_t line, Job job) {
        Line& l = shared->Lines[line];
        l.Jobs.push_back(std::move(job));
        while (l.Jobs.size() > kMostQueued && !l.Jobs.front().WaitedFor) {
            shared->Asked.erase(l.Jobs.front().Key);
            if (--l.Waiting == 0) l.Slow = false;
            l.Jobs.pop_front();
        }
        shared->Changed.notify_all();
        if (l.Running) return;
        std::thread(&Shared::Work, shared, line).detach();
        l.Running = true;
    }

    // The thread keeps its own copy of `shared`, which this refers to.
    static void Work(const std::shared_ptr<Shared>& shared, size_t line) {
        std::unique_lock lock(shared->Mutex);
        Line& l = shared->Lines[line];
        for (;;) {
            if (!shared->Changed.wait_for(lock, kWorkerLingers, [&] { return !l.Jobs.empty(); })) {
                l.Running = false;
                return;
            }
            Job job = std::move(l.Jobs.front());
            l.Jobs.pop_front();
            lock.unlock();
            job.Run();
            lock.lock();
        }
    }

    // On the worker, the lock not held: a late answer is kept and told.
    static void Answered(const std::shared_ptr<Shared>& shared, size_t line, const std::string& key, Answer answer) {
        {
            std::lock_guard lock(shared->Mutex);
            shared->Kept[key] = std::move(answer);
            shared->Asked.erase(key);
            Line& l = shared->Lines[line];
            if (--l.Waiting == 0) l.Slow = false;
        }
        shared->Posted->Post([shared, line] {
            if (shared->Owner && shared->Owner->OnAnswered) shared->Owner->OnAnswered(LetterOfLine(line));
        });
    }
};

DriveAnswers::DriveAnswers(platform::Drives& drives, std::shared_ptr<ui::PostedWork> posted,
                           std::chrono::milliseconds patience)
    // Not make_shared: its deleter look-up compares type_info, which MinGW's
    // libstdc++ also defines out of line, and the size-built runtime then
    // fails to link with two definitions.
    : drives_(drives), shared_(new Shared), patience_(patience) {
    shared_->Posted = std::move(posted);
    shared_->Owner = this;
}

DriveAnswers::~DriveAnswers() {
    std::lock_guard lock(shared_->Mutex);
    shared_->Owner = nullptr;
}

bool DriveAnswers::Waiting(char letter) const {
    std::lock_guard lock(shared_->Mutex);
    return shared_->Lines[LineOf(std::string(1, letter) + ":")].Waiting > 0;
}

template <class T>
T DriveAnswers::Ask(const std::string& path, const std::string& key, std::function<T(platform::Drives&)> question,
                    T notReady) {
    if (!drives_.MayBlock(path)) return question(drives_);
    size_t line = LineOf(path);
    std::unique_lock lock(shared_->Mutex);
    if (auto kept = shared_->Kept.find(key); kept != shared_->Kept.end()) return std::get<T>(kept->second);
    if (shared_->Asked.count(key)) return notReady;
    if (!shared_->Drives) shared_->Drives = drives_.ForWorkerThreads();
    struct Slot {
        bool Done = false;
        bool GivenUp = false;
        std::optional<T> Answer;
    };
    std::shared_ptr<Slot> slot(new Slot);  // not make_shared: see the constructor
    std::shared_ptr<Shared> shared = shared_;
    auto run = [shared, slot, line, key, question, notReady] {
        T answer = notReady;
        try {
            answer = question(*shared->Drives);
        } catch (...) {
            // The drive's "not ready" stands for an answer that failed.
        }
        std::unique_lock lock(shared->Mutex);
        if (!slot->GivenUp) {
            slot->Answer = std::move(answer);
            slot->Done = true;
            shared->Changed.notify_all();
            return;
        }
        lock.unlock();
        Shared::Answered(shared, line, key, Answer(std::in_place_type<T>, std::move(answer)));
    };
    bool slow = shared_->Lines[line].Slow;
    try {
        Shared::Queue(shared_, line, {key, run, !slow});
    } catch (const std::system_error&) {
        // No thread could be made: the question is asked here.
        shared_->Lines[line].Jobs.clear();
        lock.unlock();
        return question(drives_);
    }
    if (!slow && shared_->Changed.wait_for(lock, patience_, [&] { return slot->Done; })) return *slot->Answer;
    slot->GivenUp = true;
    shared_->Asked.insert(key);
    ++shared_->Lines[line].Waiting;
    shared_->Lines[line].Slow = true;
    return notReady;
}

uint32_t DriveAnswers::LogicalDrives() { return drives_.LogicalDrives(); }

uint32_t DriveAnswers::DriveType(const std::string& root) {
    return Ask<uint32_t>(
        root, "type|" + root, [root](platform::Drives& d) { return d.DriveType(root); }, platform::drive::NoRootDir);
}

platform::Result<platform::VolumeFacts> DriveAnswers::Volume(const std::string& root) {
    return Ask<platform::Result<platform::VolumeFacts>>(
        root, "volume|" + root, [root](platform::Drives& d) { return d.Volume(root); },
        NotAnsweredYet("read the volume of", root));
}

platform::Result<std::unique_ptr<platform::FolderSearch>> DriveAnswers::Search(const std::string& pattern) {
    if (!drives_.MayBlock(pattern)) return drives_.Search(pattern);
    Entries entries = Ask<Entries>(
        pattern, "search|" + pattern,
        [pattern](platform::Drives& d) -> Entries {
            auto search = d.Search(pattern);
            if (!search) return std::unexpected(search.error());
            std::vector<platform::FoundEntry> all;
            while (auto entry = (*search)->Next()) all.push_back(std::move(*entry));
            return all;
        },
        NotAnsweredYet("search", pattern));
    if (!entries) return std::unexpected(entries.error());
    return std::make_unique<ListedEntries>(std::move(*entries));
}

platform::Result<uint32_t> DriveAnswers::Attributes(const std::string& path) {
    return Ask<platform::Result<uint32_t>>(
        path, "attributes|" + path, [path](platform::Drives& d) { return d.Attributes(path); },
        NotAnsweredYet("get the attributes of", path));
}

std::string DriveAnswers::CurrentDirectory() { return drives_.CurrentDirectory(); }

std::string DriveAnswers::DisplayName(const std::string& path) {
    return Ask<std::string>(
        path, "name|" + path, [path](platform::Drives& d) { return d.DisplayName(path); }, std::string());
}

int DriveAnswers::IconIndex(const std::string& path, bool open) {
    return Ask<int>(
        path, std::string(open ? "open icon|" : "icon|") + path,
        [path, open](platform::Drives& d) { return d.IconIndex(path, open); }, -1);
}

int DriveAnswers::PlainFolderIcon(bool open) { return drives_.PlainFolderIcon(open); }

bool DriveAnswers::IsShared(const std::string& path) {
    return Ask<bool>(
        path, "shared|" + path, [path](platform::Drives& d) { return d.IsShared(path); }, false);
}

int DriveAnswers::CompareNames(const std::string& a, const std::string& b) { return drives_.CompareNames(a, b); }

bool DriveAnswers::MayBlock(const std::string& path) { return drives_.MayBlock(path); }

std::shared_ptr<platform::Drives> DriveAnswers::ForWorkerThreads() { return drives_.ForWorkerThreads(); }

}  // namespace dirtree
