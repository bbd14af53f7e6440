// An installation nobody is asked about, although its window may show the
// progress (/SILENT, /SUPPRESSMSGBOXES): every question takes the answer that
// changes nothing (No), and errors are not shown; the rows are shown.
#pragma once
#include "engine/core/ui.h"

namespace startup {

class UnaskedPrompts : public engine::InstallationUi {
public:
    explicit UnaskedPrompts(engine::InstallationUi& shown) : shown_(shown) {}

    bool AskYesNo(const std::string&, const std::string&) override { return false; }
    void ShowError(const std::string&, const std::string&) override {}
    engine::ProgressRow& AddStageRow(const std::string& caption) override { return shown_.AddStageRow(caption); }
    void RemoveStageRows() override { shown_.RemoveStageRows(); }
    void Repaint() override { shown_.Repaint(); }

private:
    engine::InstallationUi& shown_;
};

}  // namespace startup
