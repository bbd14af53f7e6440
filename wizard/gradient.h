// The gradient behind the main window's controls: horizontal bands of four
// pixel rows, from the colour of button highlights at the top to the colour
// of button shadows at the bottom. The background window draws its own
// colours with the same bands.
#pragma once
#include <vector>

#include "ui/canvas.h"
#include "ui/form.h"

namespace wizard {

struct GradientBand {
    ui::Rect Area;
    ui::Color Color;  // RGB
};

// outerHeight / 4 bands over the full width; band i mixes the two RGB
// colours as ((n - i) * start + i * end) / n per component, so the last band
// is one step short of `end`, and rows below 4n keep the background.
std::vector<GradientBand> GradientBands(int width, int outerHeight, ui::Color start, ui::Color end);

// The window's paint handler: the gradient when the package asks for it and
// the display shows at least 15 bits per pixel, else nothing (the plain
// background stays).
void FormPaint(ui::Form& form, ui::Canvas& canvas, bool gradientWindow);

}  // namespace wizard
