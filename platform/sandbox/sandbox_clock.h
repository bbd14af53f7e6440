// The time a slow sandbox drive takes to answer (sandbox_drives.h). The
// real clock sleeps; a test's clock holds every sleeper until the test
// moves it on, so that what happens before and after a drive answers is
// decided by the test, never by how fast the machine is.
#pragma once
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace platform::sandbox {

class SandboxClock {
public:
    virtual ~SandboxClock() = default;
    // Any thread: returns once `span` has passed on this clock.
    virtual void Sleep(std::chrono::milliseconds span) = 0;
};

class RealClock : public SandboxClock {
public:
    void Sleep(std::chrono::milliseconds span) override { std::this_thread::sleep_for(span); }
};

class TestClock : public SandboxClock {
public:
    void Sleep(std::chrono::milliseconds span) override {
        std::unique_lock lock(mutex_);
        auto until = now_ + span;
        ++sleepers_;
        moved_.notify_all();
        moved_.wait(lock, [&] { return now_ >= until; });
        --sleepers_;
        moved_.notify_all();
    }
    // The test moves the clock on; sleepers whose time has come go on.
    void Advance(std::chrono::milliseconds span) {
        std::lock_guard lock(mutex_);
        now_ += span;
        moved_.notify_all();
    }
    // Waits (at most `limit`, real time) until `count` threads sleep on the
    // clock; false when they did not come.
    bool WaitForSleepers(int count, std::chrono::milliseconds limit) {
        std::unique_lock lock(mutex_);
        return moved_.wait_for(lock, limit, [&] { return sleepers_ >= count; });
    }
    int Sleepers() {
        std::lock_guard lock(mutex_);
        return sleepers_;
    }

private:
    std::mutex mutex_;
    std::condition_variable moved_;
    std::chrono::milliseconds now_{0};
    int sleepers_ = 0;
};

}  // namespace platform::sandbox
