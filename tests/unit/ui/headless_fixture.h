// A shown form of 511 x 302 on a fresh headless backend, and that backend
// for acting as the user.
#pragma once
#include <gtest/gtest.h>

#include <memory>

#include "ui/headless/headless_backend.h"
#include "ui/ui.h"

namespace test_support {

class HeadlessUi : public ::testing::Test {
protected:
    std::unique_ptr<ui::headless::HeadlessBackend> owned = std::make_unique<ui::headless::HeadlessBackend>();
    ui::headless::HeadlessBackend& sim = *owned;
    ui::Application app{std::move(owned)};
    ui::Form form{app};

    void SetUp() override {
        form.SetClientSize(511, 302);
        form.Show();
    }

    ui::Button& AddButton(const std::string& caption, ui::Rect at) {
        auto& button = form.Add<ui::Button>();
        button.SetCaption(caption);
        button.SetBounds(at.Left, at.Top, at.Width, at.Height);
        return button;
    }
};

}  // namespace test_support
