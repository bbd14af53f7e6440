// Windows' handles for the layer's pictures: icons and bitmaps from a
// picture file's bytes, bitmaps and image lists from pixels.
#pragma once
#include "ui/bitmap.h"
#include "ui/dpi.h"
#include "ui/image_list.h"
#include "ui/picture.h"
#include "ui/win32/gdi.h"

namespace ui::win32 {

// The icon's image that suits `size` best. Throws EInvalidGraphic.
UniqueIcon IconOf(const Picture& picture, int size);
UniqueBitmap BitmapOf(const Picture& picture);
// The pixels as a bitmap; the transparent colour replaced by `background`
// when it is given (a glyph on a button face).
UniqueBitmap BitmapOf(const Bitmap& pixels, const COLORREF* background = nullptr);
// The images at their size at `dpi`.
UniqueImageList ImageListOf(const ImageList& images, Dpi dpi);

}  // namespace ui::win32
