/*
 * Passes callables from posting threads through a mutex-guarded queue to the thread that calls
 * RunPosted.
 */
#include "ui/posted_work.h"

#include <utility>

namespace ui {

bool PostedWork::Post(std::function<void()> work) {
    std::lock_guard lock(mutex_);
    if (closed_) return false;
    waiting_.push_back(std::move(work));
    posted_.notify_all();
    // Under the lock: Close cannot end the backend while it is being woken.
    if (wake_) wake_();
    return true;
}

void PostedWork::RunPosted() {
    for (;;) {
        std::function<void()> next;
        {
            // The lock covers only the removal, so work may itself call Post; what it adds runs in
            // this same loop.
            std::lock_guard lock(mutex_);
            if (waiting_.empty()) return;
            next = std::move(waiting_.front());
            waiting_.pop_front();
        }
        next();
    }
}

bool PostedWork::WaitForPosted(std::chrono::milliseconds limit) {
    std::unique_lock lock(mutex_);
    return posted_.wait_for(lock, limit, [this] { return !waiting_.empty(); });
}

void PostedWork::Close() {
    // Declared outside the locked block, so the dropped callables are destroyed after the mutex is
    // released.
    std::deque<std::function<void()>> dropped;
    {
        std::lock_guard lock(mutex_);
        closed_ = true;
        wake_ = nullptr;
        dropped.swap(waiting_);
    }
}

}  // namespace ui
