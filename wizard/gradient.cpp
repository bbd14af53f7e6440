#include "wizard/gradient.h"

#include "ui/application.h"

namespace wizard {

namespace {

// Works in int and truncates: n = 4, start 200 and end 100 give 200, 175, 150 and 125. The
// caller's loop keeps n above zero.
uint8_t Mix(int n, int i, uint8_t start, uint8_t end) { return static_cast<uint8_t>(((n - i) * start + i * end) / n); }

}  // namespace

std::vector<GradientBand> GradientBands(int width, int outerHeight, ui::Color start, ui::Color end) {
    int n = outerHeight / 4;
    std::vector<GradientBand> bands;
    bands.reserve(n > 0 ? n : 0);
    for (int i = 0; i < n; ++i) {
        ui::Color color =
            ui::Rgb(Mix(n, i, ui::RedOf(start), ui::RedOf(end)), Mix(n, i, ui::GreenOf(start), ui::GreenOf(end)),
                    Mix(n, i, ui::BlueOf(start), ui::BlueOf(end)));
        bands.push_back({{0, 4 * i, width, 4}, color});
    }
    return bands;
}

void FormPaint(ui::Form& form, ui::Canvas& canvas, bool gradientWindow) {
    ui::Application& app = form.App();
    if (!gradientWindow || app.ColorDepth() < 15) return;
    // The window's outer size, drawn from the client area's corner, as the
    // bands are defined.
    for (const GradientBand& band : GradientBands(form.Width(), form.Height(), app.ColorToRgb(ui::clBtnHighlight),
                                                  app.ColorToRgb(ui::clBtnShadow)))
        canvas.FillRect(band.Area, band.Color);
}

}  // namespace wizard
