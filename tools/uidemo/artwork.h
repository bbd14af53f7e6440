// Pictures drawn in code for the demo: the check-box state images and node
// images of a components tree, a printer glyph and a program icon.
#pragma once
#include <memory>

#include "ui/bitmap.h"
#include "ui/image_list.h"

namespace uidemo {

// Six 16 x 16 images: 0 none, 1 empty box, 2 checked, 3 grey box, 4 grey
// check, 5 red cross.
std::shared_ptr<ui::ImageList> CheckImages();
// Six 16 x 16 images: component, closed folder, open folder, file,
// shortcut, web page.
std::shared_ptr<ui::ImageList> NodeImages();
ui::Bitmap PrinterGlyph();
ui::Bitmap ProgramIcon();

}  // namespace uidemo
