// The widget layer's backend of this build, for the shared tests: real
// windows in the Windows build (run under Wine), the headless one natively.
#pragma once
#include <memory>

#ifdef _WIN32
#include "ui/win32/win32_ui.h"
#else
#include "ui/headless/headless_backend.h"
#endif

namespace test_support {

inline std::unique_ptr<ui::Backend> MakeUiBackend() {
#ifdef _WIN32
    return ui::win32::MakeBackend();
#else
    return std::make_unique<ui::headless::HeadlessBackend>();
#endif
}

}  // namespace test_support
