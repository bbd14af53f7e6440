// Work that other threads hand to the user-interface thread: a worker that
// has waited for a slow answer posts what to do with it, and the message
// loop runs that on its own thread. The application owns one and closes it
// when it ends; a worker keeps its share, so a post that comes after the
// end touches nothing of the user interface and is dropped.
#pragma once
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>

namespace ui {

class PostedWork {
public:
    // The backend's wake-up of a waiting message loop; it may be called on
    // any thread.
    explicit PostedWork(std::function<void()> wake) : wake_(std::move(wake)) {}

    // Any thread: queues `work` for the user-interface thread; false when
    // the application has ended and the work was dropped.
    bool Post(std::function<void()> work);
    // The user-interface thread: runs what waits, in the order it came.
    void RunPosted();
    // The user-interface thread: waits until work is posted or `limit`
    // passes; true when work waits.
    bool WaitForPosted(std::chrono::milliseconds limit);
    // The application ends: what waits is dropped, later posts too.
    void Close();

private:
    std::mutex mutex_;
    std::condition_variable posted_;
    std::deque<std::function<void()>> waiting_;
    std::function<void()> wake_;
    bool closed_ = false;
};

}  // namespace ui
