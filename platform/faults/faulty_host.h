// A Host that wraps any Host and makes calls fail on demand (fault_plan.h).
// A failed call does not reach the wrapped host; its error carries a real
// Win32 code and the wrapped host's text for it, the call's operation and path.
// Files and keys opened through it are wrapped too, so their reads, writes and
// value calls count. Calls that cannot fail are passed through uncounted:
// FileExists, a file's Seek, Position and Size, Family and ErrorText, the
// local clock and the code page's double-byte rules.
#pragma once
#include <memory>

#include "platform/faults/fault_plan.h"
#include "platform/host.h"

namespace platform::faults {

class FaultyHost {
public:
    explicit FaultyHost(Host& inner);
    ~FaultyHost();
    FaultyHost(const FaultyHost&) = delete;
    FaultyHost& operator=(const FaultyHost&) = delete;

    Host& host() { return *host_; }
    FaultPlan& Plan() { return plan_; }

private:
    FaultPlan plan_;
    std::unique_ptr<FileStore> files_;
    std::unique_ptr<Registry> registry_;
    std::unique_ptr<System> system_;
    std::unique_ptr<Locale> locale_;
    std::unique_ptr<Host> host_;
};

// The pieces FaultyHost is made of, for wrapping one role alone.
std::unique_ptr<FileStore> MakeFaultyFiles(FileStore& inner, System& texts, FaultPlan& plan);
std::unique_ptr<Registry> MakeFaultyRegistry(Registry& inner, System& texts, FaultPlan& plan);
std::unique_ptr<System> MakeFaultySystem(System& inner, FaultPlan& plan);
std::unique_ptr<Locale> MakeFaultyLocale(Locale& inner, System& texts, FaultPlan& plan);

// The failure the plan decided for a call, or nothing when it goes ahead.
std::optional<OsError> Injected(FaultPlan& plan, System& texts, CallKind kind, const std::string& path);

}  // namespace platform::faults
