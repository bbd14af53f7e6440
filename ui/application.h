// The application object: the forms, the message loop, message boxes, the
// hint of the control under the mouse pointer, and the one place where errors
// that reach the user interface are reported.
#pragma once
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ui/backend.h"
#include "ui/message_box.h"
#include "ui/posted_work.h"

namespace ui {

class Control;
class Form;

class Application {
public:
    explicit Application(std::unique_ptr<Backend> backend);
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    Backend& GetBackend() const { return *backend_; }

    // The name of the program for the user (task bar, error reports).
    const std::string& Title() const { return title_; }
    void SetTitle(std::string title) { title_ = std::move(title); }

    // The first form made, unless another is set; closing it terminates.
    Form* MainForm() const { return mainForm_; }
    void SetMainForm(Form& form) { mainForm_ = &form; }

    // Runs the message loop until Terminate.
    void Run();
    void Terminate();
    bool Terminated() const { return terminated_; }
    // For work that runs inside a click handler on this thread (the
    // installation): paints what needs painting and lets the user move the
    // window, while keyboard and mouse input to the program's windows is
    // dropped and posted requests stay queued. See the backends for how.
    void ProcessPaintMessages();
    // Delivers whatever waits in the queue, then returns.
    void ProcessMessages();
    // Delivers the input waiting in the queue (keys and the mouse), in the
    // order it came, to the windows it was meant for, and leaves posted
    // requests queued: for a handler that made a window, taking a while,
    // before it shows the window, so that what the user did meanwhile goes
    // where it was aimed and not into the new window.
    void ProcessInput();

    // Where other threads post work for this thread (ui/posted_work.h); a
    // worker keeps its share, which outlives the application. The message
    // loop runs what is posted; so does RunPosted.
    const std::shared_ptr<PostedWork>& Posted() const { return posted_; }
    void RunPosted();

    // Shows a box and returns the button it was closed with. With no owner
    // the box is modal to the whole application.
    ModalResult MessageBox(const Form* owner, std::string text, std::string title, MessageIcon icon,
                           MessageButtons buttons);

    // The hint of the control under the mouse pointer (its form's when it
    // has none; empty when the pointer is over none of the program's
    // windows). OnHint runs whenever it changes.
    const std::string& Hint() const { return hint_; }
    std::function<void(Application& sender)> OnHint;

    // Reports an error: EAbort is passed over in silence; any other goes to
    // OnException, or, when that is not set, to ShowException. Never throws.
    void HandleException(std::exception_ptr error) noexcept;
    std::function<void(Application& sender, const std::exception& error)> OnException;
    // The standard report: a message box with the error's text, the
    // application's title and the error icon.
    void ShowException(const std::exception& error);

    // The pointer shape over every window of the program; crDefault leaves
    // each control its own.
    CursorShape ScreenCursor() const { return screenCursor_; }
    void SetScreenCursor(CursorShape shape);

    Size ScreenSize() const { return backend_->ScreenSize(); }
    int ColorDepth() const { return backend_->ColorDepth(); }
    Color ColorToRgb(Color color) const { return backend_->ColorToRgb(color); }

    // For backends: the control now under the mouse pointer (or none). It gets
    // MouseEnter, the previous one MouseLeave, and the hint follows.
    void MouseOver(Control* control);
    Control* MouseControl() const { return mouseControl_; }

    // For forms and controls.
    void FormCreated(Form& form);
    void FormDestroyed(Form& form);
    void ControlDestroyed(Control& control);
    const std::vector<Form*>& Forms() const { return forms_; }

private:
    void SetHint(std::string hint);
    void Report(const std::exception& error) noexcept;

    std::unique_ptr<Backend> backend_;
    std::shared_ptr<PostedWork> posted_;
    std::string title_;
    std::vector<Form*> forms_;
    Form* mainForm_ = nullptr;
    Control* mouseControl_ = nullptr;
    std::string hint_;
    bool terminated_ = false;
    CursorShape screenCursor_ = crDefault;
};

// `shape` as the screen cursor for the object's life (the hourglass while
// the program reads), then the one it replaced.
class ScreenCursorScope {
public:
    ScreenCursorScope(Application& app, CursorShape shape) : app_(app), previous_(app.ScreenCursor()) {
        app_.SetScreenCursor(shape);
    }
    ~ScreenCursorScope() { app_.SetScreenCursor(previous_); }
    ScreenCursorScope(const ScreenCursorScope&) = delete;
    ScreenCursorScope& operator=(const ScreenCursorScope&) = delete;

private:
    Application& app_;
    CursorShape previous_;
};

}  // namespace ui
