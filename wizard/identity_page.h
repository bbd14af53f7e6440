// The identity page: up to four short items of user information, asked for
// when the package's identity field mask names them and the support DLL
// exports all four identity routines, and handed to the DLL, which loads
// earlier values, checks the entries and stores them. The setup gives the
// items no meaning. The page is the last step before the installation.
//
// The four 256-byte buffers are exchanged with the DLL; they are zero when
// the program starts and never cleared, so that a refused entry or one a
// Back discarded from the edits stays in them for the next time.
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "supportdll/support_dll.h"
#include "wizard/main_window.h"
#include "wizard/row_factories.h"

namespace wizard {

inline constexpr int IdentityFieldCount = 4;

// What the page needs of the rest of the setup.
struct IdentitySteps {
    const std::vector<std::string>* Texts = nullptr;
    uint8_t IdentityFields = 0;  // bit k - 1: field k is asked
    std::string Publisher, ProductName, ProductVersion;
    bool HasLicense = false;
    std::function<void()> RunInstallation;
    // The license page again (Back with a license).
    std::function<void()> BtnInstallClick;
};

class IdentityPage {
public:
    using Buffer = std::array<char, supportdll::SupportDll::IdentityBufferSize>;

    IdentityPage(MainWindow& window, supportdll::SupportDll& dll) : window_(window), dll_(dll) {}
    ~IdentityPage();
    IdentityPage(const IdentityPage&) = delete;
    IdentityPage& operator=(const IdentityPage&) = delete;

    // Opens the page, or hides Back and starts the installation when the
    // page cannot be shown (no field asked, no DLL, a routine missing).
    void ShowIdentityPage(IdentitySteps steps);
    void IdentityBack();
    void IdentityProceed();

    std::array<Buffer, IdentityFieldCount> IdentityBuffers{};
    supportdll::IdentityArgs IdentityArgs{};
    std::array<ui::Label*, IdentityFieldCount> IdentityLabels{};
    std::array<ui::Edit*, IdentityFieldCount> IdentityEdits{};

private:
    void FocusFirstField();
    bool CanShow();
    void AddRows();
    void ShowBuffers();
    void TakeEdits();
    void FreeRows();
    void HidePage();
    const std::string& Text(int n) const;

    MainWindow& window_;
    supportdll::SupportDll& dll_;
    IdentitySteps steps_;
    RowCursor cursor_;
};

// The text of a buffer the DLL may have left without a terminating zero: its
// last byte is made zero first, so that at most 255 characters are read and
// nothing past the buffer.
std::string BufferText(IdentityPage::Buffer& buffer);

}  // namespace wizard
