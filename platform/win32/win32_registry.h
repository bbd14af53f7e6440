// The registry through the Win32 API.
#pragma once
#include <memory>

#include "platform/registry.h"

namespace platform::win32 {

class Win32Registry : public Registry {
public:
    Win32Registry();
    ~Win32Registry() override;
    RegistryKey& Root(RootKey root) override;

private:
    std::unique_ptr<RegistryKey> roots_[3];
};

}  // namespace platform::win32
