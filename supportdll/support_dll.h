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

// The four identity values; a field that is not asked is passed as nil.
struct IdentityValues {
    std::array<std::string, 4> Values;
    uint8_t Mask = 0;  // bit i set: field i + 1 is asked
};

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
    bool AllowInstallation(uintptr_t window);        // true when missing or failed
    std::string GetSystemFolders();                  // "" when missing or failed
    std::string GetInstallFolders();                 // "" when missing or failed
    void LookUpComponentSelection();
    bool HasComponentSelection() const { return getComponentSelection_ != nullptr; }
    void GetComponentSelection(const std::string& name, bool& visible, bool& selected, bool previouslyInstalled);
    // True when all four identity routines are exported.
    bool LookUpIdentityRoutines();
    void InitIdentity(const std::string& publisher, const std::string& productName, const std::string& version);
    void LoadIdentity(IdentityValues& values);
    bool ValidIdentity(IdentityValues& values);  // false when refused or failed
    void SaveIdentity(IdentityValues& values);
    void FinishDeployment(const std::string& logPath);

private:
    template <class Routine>
    Routine Find(const char* name) const;
    // Runs `call` guarded; false (after showing the message) when it failed.
    template <class Call>
    bool Guarded(const char* routine, Call&& call);
    // Calls an identity routine over four 256-byte buffers and reads them back.
    template <class Routine>
    bool WithIdentityBuffers(const char* name, Routine routine, IdentityValues& values, int32_t* result);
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
