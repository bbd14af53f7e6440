#include "ui/application.h"

#include <algorithm>
#include <cstdio>

#include "base/errors.h"
#include "ui/form.h"

namespace ui {

namespace {

// A control without a hint shows its form's.
std::string HintOf(const Control* control) {
    if (!control) return {};
    if (control->Hint().empty()) return control->Owner().Hint();
    return control->Hint();
}

}  // namespace

Application::Application(std::unique_ptr<Backend> backend)
    : backend_(std::move(backend)),
      posted_(std::make_shared<PostedWork>([b = backend_.get()] { b->WakeForPosted(); })) {
    backend_->Attach(*this);
}

Application::~Application() { posted_->Close(); }

void Application::RunPosted() {
    try {
        posted_->RunPosted();
    } catch (...) {
        HandleException(std::current_exception());
    }
}

void Application::Run() {
    // A Terminate that came before Run keeps the loop from starting at all.
    if (!terminated_) backend_->RunMessageLoop();
}

void Application::Terminate() {
    // Set before the wake-up, so that the woken loop finds the flag.
    terminated_ = true;
    backend_->WakeUp();
}

void Application::ProcessPaintMessages() { backend_->ProcessPaintMessages(); }

void Application::ProcessMessages() { backend_->ProcessPending(); }

void Application::ProcessInput() { backend_->ProcessInput(); }

void Application::SetScreenCursor(CursorShape shape) {
    if (shape == screenCursor_) return;
    screenCursor_ = shape;
    backend_->ScreenCursorChanged(shape);
}

ModalResult Application::MessageBox(const Form* owner, std::string text, std::string title, MessageIcon icon,
                                    MessageButtons buttons) {
    return backend_->ShowMessageBox({owner, std::move(text), std::move(title), icon, buttons});
}

void Application::MouseOver(Control* control) {
    if (control == mouseControl_) return;
    Control* previous = mouseControl_;
    // Stored before any handler runs, since MouseLeave may move the pointer's control again or
    // destroy the new one. ControlDestroyed then clears the field, and the comparison below keeps
    // a stale `control` from being used.
    mouseControl_ = control;
    if (previous) previous->MouseLeave();
    if (control && mouseControl_ == control) control->MouseEnter();
    SetHint(HintOf(mouseControl_));
}

void Application::SetHint(std::string hint) {
    if (hint == hint_) return;
    // Stored before OnHint runs, so that the handler reads the new text from Hint().
    hint_ = std::move(hint);
    if (OnHint) OnHint(*this);
}

void Application::HandleException(std::exception_ptr error) noexcept {
    try {
        // `error` must hold an exception; rethrowing a null pointer is undefined.
        std::rethrow_exception(error);
    } catch (const base::EAbort&) {
        // The user chose to stop; there is nothing to tell.
    } catch (const std::exception& e) {
        Report(e);
    } catch (...) {
        Report(base::Exception("An error of an unknown kind occurred."));
    }
}

void Application::Report(const std::exception& error) noexcept {
    try {
        if (OnException) OnException(*this, error);
        else ShowException(error);
        return;
    } catch (const std::exception& failure) {
        // The report itself failed; the standard one may still get through.
        try {
            ShowException(failure);
            return;
        } catch (...) {
        }
    } catch (...) {
    }
    std::fprintf(stderr, "%s\n", error.what());
}

void Application::ShowException(const std::exception& error) {
    MessageBox(nullptr, error.what(), title_, miError, mbOK);
}

void Application::FormCreated(Form& form) {
    forms_.push_back(&form);
    if (!mainForm_) mainForm_ = &form;
}

void Application::FormDestroyed(Form& form) {
    forms_.erase(std::remove(forms_.begin(), forms_.end(), &form), forms_.end());
    // No remaining form is promoted; the next form created becomes the main one unless SetMainForm
    // is called first.
    if (mainForm_ == &form) mainForm_ = nullptr;
    if (mouseControl_ && &mouseControl_->Owner() == &form) mouseControl_ = nullptr;
}

void Application::ControlDestroyed(Control& control) {
    if (mouseControl_ == &control) mouseControl_ = nullptr;
}

}  // namespace ui
