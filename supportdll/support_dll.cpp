/*
 * Loads the setup's support DLL and calls its optional routines, each through Guarded, which turns
 * a fault inside the DLL into an error box. Load finds the first four exports; the component and
 * identity routines are looked up by calls of their own, which must come after Load. A missing
 * export stays a null pointer that each call tests before falling back to a default. Release
 * clears the pointers, so later calls behave as if the DLL had no routines.
 */
#include "supportdll/support_dll.h"

#include <cstring>
#include <exception>
#include <vector>

namespace supportdll {

namespace {

// Passed to the DLL as true, with all bits set; answers are compared with zero instead, so a
// routine returning 1 also says yes.
constexpr int32_t True = -1;

using AllowInstallationFn = int32_t(COBBLE_STDCALL*)(uintptr_t window);
using FolderFn = void(COBBLE_STDCALL*)(char* buffer, int32_t size);
using ComponentSelectionFn = void(COBBLE_STDCALL*)(const char* name, int32_t* visible, int32_t* selected,
                                                   int32_t previouslyInstalled);
using InitIdentityFn = void(COBBLE_STDCALL*)(const char* publisher, const char* productName, const char* version);
using IdentityFn = void(COBBLE_STDCALL*)(char* value1, char* value2, char* value3, char* value4);
using ValidIdentityFn = int32_t(COBBLE_STDCALL*)(char* value1, char* value2, char* value3, char* value4);

// The text up to the first zero byte, or the whole buffer without one.
std::string CutAtZero(const std::vector<char>& buffer) {
    const void* zero = std::memchr(buffer.data(), 0, buffer.size());
    size_t length = zero ? static_cast<const char*>(zero) - buffer.data() : buffer.size();
    return std::string(buffer.data(), length);
}

// CallGuarded takes a plain function and a context pointer, which a capturing lambda cannot
// become; this function gets the lambda back from the context.
template <class Call>
void Trampoline(void* context) {
    (*static_cast<Call*>(context))();
}

}  // namespace

std::string RoutineErrorText(const std::string& routine, const std::string& message) {
    return "An error occurred while calling the routine " + routine + "() in the support DLL: \r" + message;
}

template <class Routine>
Routine SupportDll::Find(const char* name) const {
    return reinterpret_cast<Routine>(libraries_.FindExport(library_, name));
}

template <class Call>
bool SupportDll::Guarded(const char* routine, Call&& call) {
    // `call` is passed by address and needed only until the fault is known, so the callers'
    // lambdas may capture locals by reference.
    auto fault = libraries_.CallGuarded(&Trampoline<std::remove_reference_t<Call>>, &call);
    if (!fault) return true;
    errors_.ShowRoutineError(RoutineErrorText(routine, *fault));
    return false;
}

bool SupportDll::Load(const std::string& path) {
    // The old DLL goes first, so a failed load leaves no pointers into it.
    Release();
    auto library = libraries_.Load(path);
    if (!library) return false;
    library_ = *library;
    allowInstallation_ = libraries_.FindExport(library_, "AllowInstallation");
    getSystemFolders_ = libraries_.FindExport(library_, "GetSystemFolders");
    getInstallFolders_ = libraries_.FindExport(library_, "GetInstallFolders");
    finishDeployment_ = libraries_.FindExport(library_, "FinishDeployment");
    return true;
}

void SupportDll::Release() {
    // The pointers are cleared along with the library, since they would lead into unloaded code. A
    // second Release finds library_ null and releases nothing.
    if (library_) libraries_.Release(library_);
    library_ = nullptr;
    allowInstallation_ = getSystemFolders_ = getInstallFolders_ = finishDeployment_ = nullptr;
    getComponentSelection_ = initIdentity_ = loadIdentity_ = validIdentity_ = saveIdentity_ = nullptr;
}

bool SupportDll::AllowInstallation(uintptr_t window) {
    if (!allowInstallation_) return true;
    int32_t result = True;
    auto routine = reinterpret_cast<AllowInstallationFn>(allowInstallation_);
    // A routine that is absent or faults does not stop the setup: only a returned 0 refuses.
    if (!Guarded("AllowInstallation", [&] { result = routine(window); })) return true;
    return result != 0;
}

std::string SupportDll::FolderText(const char* name, void* routine) {
    if (!routine) return {};
    // Zeroed first, so a routine that writes nothing gives an empty text.
    std::vector<char> buffer(FolderBufferSize, '\0');
    auto fn = reinterpret_cast<FolderFn>(routine);
    if (!Guarded(name, [&] { fn(buffer.data(), static_cast<int32_t>(buffer.size())); })) return {};
    return CutAtZero(buffer);
}

std::string SupportDll::GetSystemFolders() { return FolderText("GetSystemFolders", getSystemFolders_); }

std::string SupportDll::GetInstallFolders() { return FolderText("GetInstallFolders", getInstallFolders_); }

void SupportDll::LookUpComponentSelection() {
    if (library_) getComponentSelection_ = libraries_.FindExport(library_, "GetComponentSelection");
}

void SupportDll::GetComponentSelection(const std::string& name, bool& visible, bool& selected,
                                       bool previouslyInstalled) {
    if (!getComponentSelection_) return;
    // In and out: the routine gets the present choice and may overwrite it, so one that writes
    // nothing leaves both flags as they were.
    int32_t v = visible ? True : 0, s = selected ? True : 0;
    auto routine = reinterpret_cast<ComponentSelectionFn>(getComponentSelection_);
    Guarded("GetComponentSelection", [&] { routine(name.c_str(), &v, &s, previouslyInstalled ? True : 0); });
    // Stored back also after an error: whatever the routine wrote counts.
    visible = v != 0;
    selected = s != 0;
}

bool SupportDll::LookUpIdentityRoutines() {
    if (!library_) return false;
    initIdentity_ = libraries_.FindExport(library_, "InitIdentity");
    loadIdentity_ = libraries_.FindExport(library_, "LoadIdentity");
    validIdentity_ = libraries_.FindExport(library_, "ValidIdentity");
    saveIdentity_ = libraries_.FindExport(library_, "SaveIdentity");
    return initIdentity_ && loadIdentity_ && validIdentity_ && saveIdentity_;
}

void SupportDll::InitIdentity(const std::string& publisher, const std::string& productName,
                              const std::string& version) {
    if (!initIdentity_) return;
    auto routine = reinterpret_cast<InitIdentityFn>(initIdentity_);
    // An empty publisher or version goes to the routine as a null pointer, while the product's
    // name is passed even when empty.
    const char* pub = publisher.empty() ? nullptr : publisher.c_str();
    const char* ver = version.empty() ? nullptr : version.c_str();
    Guarded("InitIdentity", [&] { routine(pub, productName.c_str(), ver); });
}

void SupportDll::LoadIdentity(const IdentityArgs& args) {
    if (!loadIdentity_) return;
    auto routine = reinterpret_cast<IdentityFn>(loadIdentity_);
    Guarded("LoadIdentity", [&] { routine(args[0], args[1], args[2], args[3]); });
}

bool SupportDll::ValidIdentity(const IdentityArgs& args) {
    // Unlike in AllowInstallation, a missing or failing routine counts as a no here: nothing has
    // confirmed the identity.
    if (!validIdentity_) return false;
    int32_t result = 0;
    auto routine = reinterpret_cast<ValidIdentityFn>(validIdentity_);
    if (!Guarded("ValidIdentity", [&] { result = routine(args[0], args[1], args[2], args[3]); })) return false;
    return result != 0;
}

void SupportDll::SaveIdentity(const IdentityArgs& args) {
    if (!saveIdentity_) return;
    auto routine = reinterpret_cast<IdentityFn>(saveIdentity_);
    Guarded("SaveIdentity", [&] { routine(args[0], args[1], args[2], args[3]); });
}

void SupportDll::FinishDeployment(const std::string& logPath) {
    if (!finishDeployment_) return;
    // The text belongs to logPath, so the routine may count on the pointer only until it returns.
    auto routine = reinterpret_cast<void(COBBLE_STDCALL*)(const char*)>(finishDeployment_);
    Guarded("FinishDeployment", [&] { routine(logPath.c_str()); });
}

}  // namespace supportdll
