/*
 * Construction starts the first interval, and Paint reads the clock after painting, so a slow
 * paint never shortens the pause.
 */
#include "wizard/paint_pacer.h"

namespace wizard {

PaintPacer::PaintPacer(ui::Application& app, Clock clock)
    : app_(app),
      clock_(clock ? std::move(clock) : Clock([] { return std::chrono::steady_clock::now(); })),
      last_(clock_()) {}

bool PaintPacer::Due() const { return clock_() - last_ >= Interval; }

void PaintPacer::Paint() {
    app_.ProcessPaintMessages();
    last_ = clock_();
}

}  // namespace wizard
