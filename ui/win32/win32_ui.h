// The widget layer on real windows, through the Win32 API (the A functions,
// 8-bit texts). Every control a user can see, labels included, is a child
// window whose window text is its caption, so that screen readers and test
// drivers read what the user reads. This header needs no Windows headers.
#pragma once
#include <cstdint>
#include <memory>

#include "ui/backend.h"
#include "ui/form.h"

namespace ui::win32 {

// Registers the window classes and loads the common controls and the rich
// edit library; throws when Windows refuses.
std::unique_ptr<Backend> MakeBackend();

// The system's handle of a form's window, as the platform layer takes an
// owner window. The form has its window.
uintptr_t WindowHandleOf(const Form& form);

}  // namespace ui::win32
