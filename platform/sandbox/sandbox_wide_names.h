// The sandbox's side of names outside the code page (Windows-1252 here):
// the short forms its volumes keep (short_names.h), or none on a volume made
// without them (SandboxPaths::SetShortNames).
#pragma once
#include "platform/code_page_names.h"
#include "platform/sandbox/paths.h"

namespace platform::sandbox {

class SandboxWideNames : public WideNames {
public:
    explicit SandboxWideNames(const SandboxPaths& paths) : paths_(paths) {}

    std::optional<std::string> ToAnsi(std::string_view utf8) override;
    std::optional<std::string> ShortForm(const std::string& utf8) override;

private:
    const SandboxPaths& paths_;
};

}  // namespace platform::sandbox
