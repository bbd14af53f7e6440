// The accelerator of a control's caption: the letter an "&" marks, as the
// window draws it underlined and Alt with that letter reaches the control.
#pragma once
#include <string>

namespace base {

// The letter an "&" marks in `caption`, in upper case; 0 when none is
// marked ("&&" stands for a plain "&", and a final "&" marks nothing).
char AcceleratorOf(const std::string& caption);

}  // namespace base
