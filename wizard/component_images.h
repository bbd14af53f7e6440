// The pictures of the components tree, 16 x 16 at 96 dpi, drawn in code: the
// check boxes are drawn again at the size another dpi asks for, the other
// pictures are resized pixel by pixel.
#pragma once
#include <memory>

#include "ui/image_list.h"

namespace wizard {

// Node images, by index: 0 component (a group of coloured shapes), 1 closed
// folder, 2 open folder, 3 program file, 4 shortcut, 5 internet shortcut.
enum ComponentNodeImage { niComponent, niFolder, niOpenFolder, niFile, niShortcut, niInternetShortcut };

std::shared_ptr<const ui::ImageList> ComponentNodeImages();
// State images 1 to 5 (ComponentStateImage); image 0 stands for "no state
// image" and is never shown.
std::shared_ptr<const ui::ImageList> ComponentStateImages();

}  // namespace wizard
