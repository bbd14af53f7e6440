// The one catch point between the operating system and the program. Every
// entry into the program's code from outside it (a window procedure, a
// callback, an input event that a backend delivers) runs through Guarded:
// an exception ends there and is reported through the application's error
// handler; the caller gets `fallback`. Nothing unwinds through the system's
// frames, which MinGW's DWARF unwinding cannot pass.
#pragma once
#include <exception>
#include <type_traits>
#include <utility>

#include "ui/application.h"

namespace ui {

template <class Work, class Result = std::invoke_result_t<Work>>
Result Guarded(Application& app, Result fallback, Work&& work) noexcept {
    try {
        return std::forward<Work>(work)();
    } catch (...) {
        app.HandleException(std::current_exception());
        return fallback;
    }
}

template <class Work>
void Guarded(Application& app, Work&& work) noexcept {
    try {
        std::forward<Work>(work)();
    } catch (...) {
        app.HandleException(std::current_exception());
    }
}

}  // namespace ui
