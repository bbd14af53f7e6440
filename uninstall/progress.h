// How far an uninstallation has come, for the window's progress bar; the
// window also handles its messages there, so that it stays responsive.
#pragma once
#include <cstddef>

namespace uninstall {

class Progress {
public:
    virtual ~Progress() = default;
    virtual void Step(size_t done, size_t total) = 0;
};

class ProgressCounter {
public:
    ProgressCounter(Progress& progress, size_t total) : progress_(progress), total_(total) {}
    void Advance() { progress_.Step(++done_ < total_ ? done_ : total_, total_); }

private:
    Progress& progress_;
    size_t total_;
    size_t done_ = 0;
};

}  // namespace uninstall
