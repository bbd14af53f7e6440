#include "platform/faults/faulty_host.h"

namespace platform::faults {

std::optional<OsError> Injected(FaultPlan& plan, System& texts, CallKind kind, const std::string& path) {
    auto failure = plan.Decide(kind, path);
    if (!failure) return std::nullopt;
    return OsError{*failure, CallKindName(kind), path, texts.ErrorText(*failure)};
}

FaultyHost::FaultyHost(Host& inner)
    : files_(MakeFaultyFiles(inner.Files, inner.System, plan_)),
      registry_(MakeFaultyRegistry(inner.Registry, inner.System, plan_)),
      system_(MakeFaultySystem(inner.System, plan_)),
      locale_(MakeFaultyLocale(inner.Locale, inner.System, plan_)),
      // Library, open, restart and drive calls pass through: their failures are
      // their own, and nothing of the installation depends on them.
      host_(std::make_unique<Host>(Host{*files_, *registry_, *system_, inner.Libraries, inner.ShellOpen, inner.Restart,
                                        inner.Shell, inner.Drives, *locale_})) {}

FaultyHost::~FaultyHost() = default;

}  // namespace platform::faults
