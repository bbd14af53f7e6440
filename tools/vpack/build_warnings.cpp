#include "tools/vpack/build_warnings.h"

#include <initializer_list>

#include "base/accelerator.h"
#include "package/text_items.h"

namespace vpack {

namespace {

struct Page {
    const char* Name;
    std::initializer_list<package::TextItem> Items;  // the captions of the controls it shows at once
};

namespace item = package::item;

// The captions with accelerators that each page of the wizard shows together.
constexpr Page kPages[] = {
    {"welcome page", {item::Install, item::Readme, item::Components, item::Advanced, item::Exit}},
    {"license page", {item::LicenseYes, item::LicenseNo, item::Back}},
    {"identity page",
     {item::IdentityLabel1, item::IdentityLabel2, item::IdentityLabel3, item::IdentityLabel4, item::Back, item::Proceed,
      item::Abort}},
    {"folders page",
     {item::AppFolderCaption, item::AppCommonFolderCaption, item::AppMenuCaption, item::Back, item::Proceed,
      item::Abort}},
    {"file types page", {item::Back, item::Proceed, item::Abort}},
    {"components page", {item::Back, item::Proceed, item::Abort, item::Details}},
    {"restart page", {item::RestartNow, item::RestartLater}},
};

std::vector<std::string> ClashesOn(const Page& page, const std::vector<std::string>& texts) {
    std::vector<std::string> warnings;
    std::vector<package::TextItem> items(page.Items);
    for (size_t i = 0; i < items.size(); ++i)
        for (size_t j = i + 1; j < items.size(); ++j) {
            const std::string& a = texts.at(size_t(items[i].Number));
            const std::string& b = texts.at(size_t(items[j].Number));
            char letter = base::AcceleratorOf(a);
            if (!letter || letter != base::AcceleratorOf(b)) continue;
            warnings.push_back("text items " + std::to_string(items[i].Number) + " \"" + a + "\" and " +
                               std::to_string(items[j].Number) + " \"" + b + "\" both mark Alt+" +
                               std::string(1, letter) + " on the " + page.Name + ": the key reaches only one of them");
        }
    return warnings;
}

void WarnIfLarge(std::vector<std::string>& warnings, const char* what, const std::string& name,
                 const std::string& data) {
    if (data.size() <= LargeTextFileBytes) return;
    warnings.push_back("the " + std::string(what) + " " + name + " holds " + std::to_string(data.size()) +
                       " bytes (more than 1 MiB): the setup shows it, but the user waits for it");
}

}  // namespace

std::vector<std::string> BuildWarnings(const package::writer::PackageDraft& draft) {
    const std::vector<std::string>& texts = draft.Texts.empty() ? package::writer::DefaultTexts() : draft.Texts;
    std::vector<std::string> warnings;
    for (const Page& page : kPages)
        for (std::string& clash : ClashesOn(page, texts)) warnings.push_back(std::move(clash));
    WarnIfLarge(warnings, "license", draft.Fields.LicenseFile, draft.LicenseData);
    WarnIfLarge(warnings, "read-me", draft.Fields.ReadmeFile, draft.ReadmeData);
    return warnings;
}

}  // namespace vpack
