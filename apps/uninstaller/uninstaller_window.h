// What the uninstaller shows on Windows: its questions and end in message
// boxes, and while it works a small window of its own with the product's
// heading, the working text and a progress bar, kept responsive by
// handling the window's messages at every step.
#pragma once
#include <string>

#include "apps/uninstaller/windows_api.h"
#include "uninstall/session.h"

namespace uninstaller_app {

class UninstallerWindow : public uninstall::UninstallerUi, public uninstall::Progress {
public:
    explicit UninstallerWindow(HINSTANCE instance) : instance_(instance) {}
    ~UninstallerWindow() override;
    UninstallerWindow(const UninstallerWindow&) = delete;
    UninstallerWindow& operator=(const UninstallerWindow&) = delete;

    bool Ask(const std::string& title, const std::string& question) override;
    void ShowError(const std::string& title, const std::string& message) override;
    void ShowProgress(const std::string& heading, const std::string& text) override;
    uninstall::Progress& ProgressBar() override { return *this; }
    void ShowEnd(const std::string& title, const std::string& message) override;
    void Step(size_t done, size_t total) override;

private:
    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    void Pump();
    void LayOut(int dpi, const RECT& place);

    HINSTANCE instance_;
    HWND window_ = nullptr;
    HWND headingLabel_ = nullptr;
    HWND textLabel_ = nullptr;
    HWND bar_ = nullptr;
    HFONT font_ = nullptr;
    HFONT headingFont_ = nullptr;
    size_t done_ = 0;
    size_t total_ = 1;
};

}  // namespace uninstaller_app
