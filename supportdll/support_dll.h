// The publisher's support DLL: loading it, finding its routines, and calling
// each one guarded, so that an error inside a routine is reported with one
// fixed message and the run goes on as the routine's continuation says.
#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "platform/libraries.h"

namespace supportdll {

// Shows the one message of a routine that failed: the wizard puts it in a
// message box captioned "Cobblestow Setup" with an error icon and OK.
class RoutineErrorSink {
public:
    virtual ~RoutineErrorSink() = default;
    virtual void ShowRoutineError(const std::string& text) = 0;
};

// "An error occurred while calling the routine NAME() in the support DLL: "
// followed by a carriage return and the error's message.
std::string RoutineErrorText(const std::string& routine, const std::string& message);

// The four arguments of the identity routines, in field order: the address
// of a field's 256-byte buffer (IdentityBufferSize), which belongs to the
// caller and which the routine may write, or nil for a field not asked.
using IdentityArgs = std::array<char*, 4>;

class SupportDll {
public:
    static constexpr uint32_t FolderBufferSize = 32768;
    static constexpr uint32_t IdentityBufferSize = 256;

    SupportDll(platform::Libraries& libraries, RoutineErrorSink& errors) : libraries_(libraries), errors_(errors) {}
    ~SupportDll() { Release(); }
    SupportDll(const SupportDll&) = delete;
    SupportDll& operator=(const SupportDll&) = delete;

    // Loads the DLL and looks up the routines of the load sequence. A DLL
    // that cannot be loaded counts as one without routines: false, no message.
    bool Load(const std::string& path);
    void Release();
    bool IsLoaded() const { return library_ != nullptr; }

    // Each call below does nothing (and returns the neutral result) when the
    // routine is not exported, and shows the routine error when it fails.
    bool AllowInstallation(uintptr_t window);  // true when missing or failed
    std::string GetSystemFolders();            // "" when missing or failed
    std::string GetInstallFolders();           // "" when missing or failed
    void LookUpComponentSelection();
    bool HasComponentSelection() const { return getComponentSelection_ != nullptr; }
    void GetComponentSelection(const std::string& name, bool& visible, bool& selected, bool previouslyInstalled);
    // True when all four identity routines are exported.
    bool LookUpIdentityRoutines();
    void InitIdentity(const std::string& publisher, const std::string& productName, const std::string& version);
    void LoadIdentity(const IdentityArgs& args);
    bool ValidIdentity(const IdentityArgs& args);  // false when refused or failed
    void SaveIdentity(const IdentityArgs& args);
    void FinishDeployment(const std::string& logPath);

private:
    template <class Routine>
    Routine Find(const char* name) const;
    // Runs `call` guarded; false (after showing the message) when it failed.
    template <class Call>
    bool Guarded(const char* routine, Call&& call);
    std::string FolderText(const char* name, void* routine);

    platform::Libraries& libraries_;
    RoutineErrorSink& errors_;
    platform::Libraries::Handle library_ = nullptr;
    void* allowInstallation_ = nullptr;
    void* getSystemFolders_ = nullptr;
    void* getInstallFolders_ = nullptr;
    void* finishDeployment_ = nullptr;
    void* getComponentSelection_ = nullptr;
    void* initIdentity_ = nullptr;
    void* loadIdentity_ = nullptr;
    void* validIdentity_ = nullptr;
    void* saveIdentity_ = nullptr;
};

}  // namespace supportdll
