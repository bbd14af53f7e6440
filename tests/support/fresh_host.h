// A fresh Host for one test, with a scratch folder of its own: the sandbox in
// native builds, the real Win32 layer in the Windows build (run under Wine).
// Tests written over it run in both tiers.
#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "platform/host.h"

namespace test_support {

class FreshHost {
public:
    static std::unique_ptr<FreshHost> Create();
    virtual ~FreshHost() = default;

    virtual platform::Host& host() = 0;
    // The Windows path of `name` inside the scratch folder.
    virtual std::string PathOf(const std::string& name) = 0;
    // Set-up and inspection outside the layer under test.
    virtual void WriteFile(const std::string& windowsPath, std::string_view bytes) = 0;
    virtual void RemoveFile(const std::string& windowsPath) = 0;
    virtual void MakeFolder(const std::string& windowsPath) = 0;
};

}  // namespace test_support
