// How often a running installation lets its windows paint. The installation
// reports every file and every 64 KiB chunk it writes; painting each report
// would cost far more than the work itself, yet a person sees no more than a
// few changes a second. The pacer lets a paint through when `Interval` has
// passed since the last one, and at once when asked to (the end of a row,
// before a message box), so that the last state is always on the screen.
//
// Each paint also takes the messages other programs send to the windows,
// which is what keeps the window answering while one large file is written.
#pragma once
#include <chrono>
#include <functional>

#include "ui/application.h"

namespace wizard {

class PaintPacer {
public:
    using Clock = std::function<std::chrono::steady_clock::time_point()>;
    static constexpr std::chrono::milliseconds Interval{50};

    // `clock` defaults to the steady clock; tests pass their own.
    explicit PaintPacer(ui::Application& app, Clock clock = nullptr);

    // True when a paint is due; the caller then shows its changes and calls
    // Paint.
    bool Due() const;
    // Lets the windows paint what changed, now.
    void Paint();

private:
    ui::Application& app_;
    Clock clock_;
    std::chrono::steady_clock::time_point last_;
};

}  // namespace wizard
