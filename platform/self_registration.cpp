/*
 * Runs one registration export of a COM server and turns what happened into a ServerRegistration.
 * Both public functions go through CallRegistrationEntry and differ only in the export name. It
 * loads the library, looks the export up and calls it under the guard; the first step that fails
 * decides the outcome. The library is released only after the returned value has been built.
 */
#include "platform/self_registration.h"

#include <cstdint>

namespace platform {

namespace {

using RegisterEntry = int32_t(COBBLE_STDCALL*)();

// Releases the library when the registration is over, whichever way it ends.
class LoadedLibrary {
public:
    LoadedLibrary(Libraries& libraries, Libraries::Handle handle) : libraries_(libraries), handle_(handle) {}
    ~LoadedLibrary() { libraries_.Release(handle_); }
    LoadedLibrary(const LoadedLibrary&) = delete;
    LoadedLibrary& operator=(const LoadedLibrary&) = delete;

    void* Export(const char* name) { return libraries_.FindExport(handle_, name); }

private:
    Libraries& libraries_;
    Libraries::Handle handle_;
};

struct RegisterCall {
    RegisterEntry Entry;
    int32_t Result;
};

void CallRegisterEntry(void* context) {
    auto* call = static_cast<RegisterCall*>(context);
    call->Result = call->Entry();
}

// Loads the library, calls its export `entryName` guarded, releases it.
ServerRegistration CallRegistrationEntry(Libraries& libraries, const std::string& path, const char* entryName) {
    auto handle = libraries.Load(path);
    if (!handle) return {ServerOutcome::NotLoaded, 0, handle.error().Text};
    // Built only after a successful load, so a failed load is never released; from here each
    // return releases the library.
    LoadedLibrary library(libraries, *handle);
    auto entry = reinterpret_cast<RegisterEntry>(library.Export(entryName));
    if (!entry) return {ServerOutcome::NoEntryPoint, 0, ""};
    // The -1 is a start value: an entry that returns overwrites it, and a fault is reported with
    // result 0.
    RegisterCall call{entry, -1};
    if (auto fault = libraries.CallGuarded(CallRegisterEntry, &call)) return {ServerOutcome::Faulted, 0, *fault};
    auto result = static_cast<uint32_t>(call.Result);
    // Only 0 counts as registered: 1 is refused too, and -2147467259 is refused with Result
    // 0x80004005.
    return {result == 0 ? ServerOutcome::Registered : ServerOutcome::Refused, result, ""};
}

}  // namespace

ServerRegistration SelfRegister(Libraries& libraries, const std::string& path) {
    return CallRegistrationEntry(libraries, path, "DllRegisterServer");
}

ServerRegistration SelfUnregister(Libraries& libraries, const std::string& path) {
    return CallRegistrationEntry(libraries, path, "DllUnregisterServer");
}

}  // namespace platform
