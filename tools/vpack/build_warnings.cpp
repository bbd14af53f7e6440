#include "tools/vpack/build_warnings.h"

#include <initializer_list>

#include "base/accelerator.h"

namespace vpack {

namespace {

struct Page {
    const char* Name;
    std::initializer_list<int> Items;  // text items of the controls it shows at once
};

// The captions with accelerators that each page of the wizard shows together.
constexpr Page kPages[] = {
    {"welcome page", {4, 6, 8, 10, 12}},
    {"license page", {17, 18, 28}},
    {"identity page", {20, 22, 24, 26, 28, 29, 30}},
    {"folders page", {31, 32, 33, 28, 29, 30}},
    {"file types page", {28, 29, 30}},
    {"components page", {28, 29, 30, 38}},
    {"restart page", {48, 49}},
};

std::vector<std::string> ClashesOn(const Page& page, const std::vector<std::string>& texts) {
    std::vector<std::string> warnings;
    std::vector<int> items(page.Items);
    for (size_t i = 0; i < items.size(); ++i)
        for (size_t j = i + 1; j < items.size(); ++j) {
            const std::string& a = texts.at(size_t(items[i]));
            const std::string& b = texts.at(size_t(items[j]));
            char letter = base::AcceleratorOf(a);
            if (!letter || letter != base::AcceleratorOf(b)) continue;
            warnings.push_back("text items " + std::to_string(items[i]) + " \"" + a + "\" and " +
                               std::to_string(items[j]) + " \"" + b + "\" both mark Alt+" + std::string(1, letter) +
                               " on the " + page.Name + ": the key reaches only one of them");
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
