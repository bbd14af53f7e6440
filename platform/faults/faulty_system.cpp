/*
 * Puts the queries for folders and the program path under a plan and forwards the other system
 * calls uncounted. Each query goes through Guarded, which asks the plan first and runs the wrapped
 * call only when no failure is due. The wrapped system and the plan are held by reference and must
 * outlive the wrapper.
 */
#include "platform/faults/faulty_host.h"

namespace platform::faults {

namespace {

class FaultySystem : public System {
public:
    FaultySystem(System& inner, FaultPlan& plan) : inner_(inner), plan_(plan) {}

    Result<std::string> WindowsFolder() override {
        return Guarded("Windows folder", [&] { return inner_.WindowsFolder(); });
    }
    Result<std::string> SystemFolder() override {
        return Guarded("system folder", [&] { return inner_.SystemFolder(); });
    }
    WindowsFamily Family() override { return inner_.Family(); }
    Result<std::string> TempFolder() override {
        return Guarded("temp folder", [&] { return inner_.TempFolder(); });
    }
    Result<std::string> ProgramPath() override {
        return Guarded("program path", [&] { return inner_.ProgramPath(); });
    }
    std::string ErrorText(uint32_t code) override { return inner_.ErrorText(code); }
    std::string AnsiToUtf8(std::string_view ansi) override { return inner_.AnsiToUtf8(ansi); }
    // The result has no place for an OsError, so the plan is not asked; the same holds for
    // HoldInstallationLock.
    std::optional<std::string> EnvironmentVariable(const std::string& name) override {
        return inner_.EnvironmentVariable(name);
    }
    std::unique_ptr<HeldLock> HoldInstallationLock() override { return inner_.HoldInstallationLock(); }

private:
    // System calls have no path; the plan sees what is asked for instead.
    template <class Call>
    Result<std::string> Guarded(const char* what, Call call) {
        // The wrapped system also supplies the error text. FailPath("temp folder") fails
        // TempFolder alone, since the label is compared like a path.
        if (auto injected = Injected(plan_, inner_, CallKind::SystemQuery, what)) return std::unexpected(*injected);
        return call();
    }

    System& inner_;
    FaultPlan& plan_;
};

}  // namespace

std::unique_ptr<System> MakeFaultySystem(System& inner, FaultPlan& plan) {
    return std::make_unique<FaultySystem>(inner, plan);
}

}  // namespace platform::faults
