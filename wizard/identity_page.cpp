#include "wizard/identity_page.h"

#include <algorithm>
#include <cstring>

#include "engine/core/messages.h"
#include "wizard/welcome_page.h"

namespace wizard {

namespace {

constexpr int Gap = 7;

bool IsAsked(uint8_t fields, int index) { return (fields & (1u << index)) != 0; }

void CopyIntoBuffer(IdentityPage::Buffer& buffer, const std::string& text) {
    size_t length = std::min(text.size(), buffer.size() - 1);
    std::memcpy(buffer.data(), text.data(), length);
    buffer[length] = '\0';
}

// Where the hint label stands on the welcome page.
void PlaceHintAsDesigned(MainWindow& w) { w.LabelHint.SetBounds(259, 126, 246, 134); }

}  // namespace

std::string BufferText(IdentityPage::Buffer& buffer) {
    buffer.back() = '\0';
    return std::string(buffer.data());
}

IdentityPage::~IdentityPage() {
    try {
        FreeRows();
    } catch (...) {
    }
}

const std::string& IdentityPage::Text(int n) const { return engine::Messages(*steps_.Texts).Text(n); }

// The identity routines are looked up by name every time. A mask with only
// bits above the four fields set still opens the page, with no field.
bool IdentityPage::CanShow() { return steps_.IdentityFields != 0 && dll_.LookUpIdentityRoutines(); }

void IdentityPage::ShowIdentityPage(IdentitySteps steps) {
    steps_ = std::move(steps);
    if (!CanShow()) {
        window_.BtnBack.Hide();
        steps_.RunInstallation();
        return;
    }
    dll_.InitIdentity(steps_.Publisher, steps_.ProductName, steps_.ProductVersion);
    window_.LabelIdentity.SetCaption(Text(item::IdentityHeading));
    window_.LabelIdentity.Show();
    int width = window_.ClientWidth();
    cursor_.RowLeft = width / 3;
    cursor_.RowTop = window_.LabelIdentity.BoundsRect().Bottom() + Gap;
    cursor_.RowWidth = width - cursor_.RowLeft - Gap;
    AddRows();
    dll_.LoadIdentity(IdentityArgs);
    ShowBuffers();

    ui::Label& hint = window_.LabelHint;
    hint.SetBounds(hint.Left(), cursor_.RowTop, hint.Width(), window_.BtnProceed.Top() - cursor_.RowTop - Gap);
    hint.Show();
    window_.BtnBack.OnClick = [this](ui::Control&) { IdentityBack(); };
    window_.BtnProceed.OnClick = [this](ui::Control&) { IdentityProceed(); };
    for (ui::Button* button : {&window_.BtnBack, &window_.BtnProceed, &window_.BtnAbort}) button->Show();
    FocusFirstField();
}

// Whatever had the focus before (the accept button, hidden by now, handed it
// on to the next button in tab order), the page opens with the first field
// focused, so that typing fills it and Enter presses Proceed.
void IdentityPage::FocusFirstField() {
    for (ui::Edit* edit : IdentityEdits)
        if (edit) {
            edit->SetFocus();
            return;
        }
    window_.BtnProceed.SetFocus();
}

// Fields that are not asked leave no gap, and reach the DLL as nil.
void IdentityPage::AddRows() {
    for (int i = 0; i < IdentityFieldCount; ++i) {
        IdentityArgs[i] = nullptr;
        if (!IsAsked(steps_.IdentityFields, i)) continue;
        int k = i + 1;
        EditRow row = AddEditRow(window_, cursor_, Text(item::IdentityFieldLabel(k)), true);
        row.Edit->SetHint(Text(item::IdentityFieldHint(k)));
        IdentityLabels[i] = row.Label;
        IdentityEdits[i] = row.Edit;
        IdentityArgs[i] = IdentityBuffers[i].data();
    }
}

void IdentityPage::ShowBuffers() {
    for (int i = 0; i < IdentityFieldCount; ++i)
        if (IdentityEdits[i]) IdentityEdits[i]->SetText(BufferText(IdentityBuffers[i]));
}

void IdentityPage::TakeEdits() {
    for (int i = 0; i < IdentityFieldCount; ++i)
        if (IdentityEdits[i]) CopyIntoBuffer(IdentityBuffers[i], IdentityEdits[i]->Text());
}

void IdentityPage::FreeRows() {
    for (int i = 0; i < IdentityFieldCount; ++i) {
        EditRow row{IdentityLabels[i], IdentityEdits[i]};
        FreeEditRow(window_, row);
        IdentityLabels[i] = nullptr;
        IdentityEdits[i] = nullptr;
    }
}

void IdentityPage::HidePage() {
    FreeRows();
    for (ui::Control* control : std::initializer_list<ui::Control*>{&window_.BtnBack, &window_.BtnProceed,
                                                                    &window_.BtnAbort, &window_.LabelIdentity})
        control->Hide();
}

// A refusal keeps the page and shows the buffers again, with whatever the DLL
// corrected in them; a DLL that wants to explain the refusal shows its own
// message.
void IdentityPage::IdentityProceed() {
    TakeEdits();
    if (!dll_.ValidIdentity(IdentityArgs)) {
        ShowBuffers();
        return;
    }
    dll_.SaveIdentity(IdentityArgs);
    HidePage();
    // The progress rows take the hint line's place.
    window_.LabelHint.Hide();
    steps_.RunInstallation();
}

// The edits are discarded; the buffers keep what they hold.
void IdentityPage::IdentityBack() {
    HidePage();
    PlaceHintAsDesigned(window_);
    if (steps_.HasLicense) steps_.BtnInstallClick();
    else ShowWelcomePage(window_);
}

}  // namespace wizard
