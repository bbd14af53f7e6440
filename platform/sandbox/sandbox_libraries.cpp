/*
 * Loads shared objects with dlopen and runs calls into them so that a crash comes back as a
 * message instead of ending the process. CallGuarded installs OnFault for the four signals in
 * Signals and sets a jump point. On a fault OnFault notes the signal and address in the globals
 * and jumps back, and FaultMessage words the result. The globals serve one call at a time, so
 * guarded calls may nest on a thread but must not run on two threads at once.
 */
#include "platform/sandbox/sandbox_libraries.h"

#include <dlfcn.h>
#include <setjmp.h>
#include <signal.h>

#include <cstdio>

#include "platform/sandbox/error_text.h"

namespace platform::sandbox {

namespace {

// The guard of the call in progress; the library runs on the calling thread.
sigjmp_buf* volatile activeGuard = nullptr;
volatile sig_atomic_t caughtSignal = 0;
void* volatile faultAddress = nullptr;

// Must not return normally: the faulting instruction would run again and fault again.
void OnFault(int signal, siginfo_t* info, void*) {
    caughtSignal = signal;
    faultAddress = info->si_addr;
    siglongjmp(*activeGuard, 1);
}

std::string FaultMessage(int signal, void* address) {
    char text[96];
    switch (signal) {
        case SIGSEGV:
        case SIGBUS:
            std::snprintf(text, sizeof text, "Access violation at address %08lX.", (unsigned long)address);
            break;
        case SIGFPE:
            std::snprintf(text, sizeof text, "Division by zero at address %08lX.", (unsigned long)address);
            break;
        default:
            std::snprintf(text, sizeof text, "Privileged or illegal instruction at address %08lX.",
                          (unsigned long)address);
    }
    return text;
}

constexpr int Signals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL};

// ERROR_MOD_NOT_FOUND, as LoadLibraryA reports a library it cannot load.
constexpr uint32_t ModNotFound = 126;

}  // namespace

Result<Libraries::Handle> SandboxLibraries::Load(const std::string& path) {
    auto host = paths_.ToHost(path);
    if (!host) return Fail(host.error(), "load library", path, ErrorText(host.error()));
    // RTLD_NOW resolves all symbols here, so an unresolved one fails the load and does not surface
    // in the middle of a later call.
    void* library = dlopen(host->c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!library) return Fail(ModNotFound, "load library", path, "The specified module could not be found.");
    return library;
}

void* SandboxLibraries::FindExport(Handle library, const char* name) { return dlsym(library, name); }

void SandboxLibraries::Release(Handle library) { dlclose(library); }

// Returns nothing when the call finished and a message when it faulted. After a fault the frames
// below are dropped without running their destructors.
std::optional<std::string> SandboxLibraries::CallGuarded(void (*call)(void*), void* context) {
    struct sigaction fault {
    }, saved[4];
    fault.sa_sigaction = OnFault;
    fault.sa_flags = SA_SIGINFO | SA_NODEFER;
    sigemptyset(&fault.sa_mask);
    sigjmp_buf guard;
    // Kept for nesting: once an inner call ends, a fault in the rest of the outer one must jump to
    // the outer guard.
    sigjmp_buf* outer = activeGuard;
    activeGuard = &guard;
    for (int i = 0; i < 4; ++i) sigaction(Signals[i], &fault, &saved[i]);
    std::optional<std::string> result;
    // The 1 saves the signal mask, so the jump out of the handler also restores it.
    if (sigsetjmp(guard, 1) == 0) {
        call(context);
    } else {
        result = FaultMessage(caughtSignal, faultAddress);
    }
    for (int i = 0; i < 4; ++i) sigaction(Signals[i], &saved[i], nullptr);
    activeGuard = outer;
    return result;
}

}  // namespace platform::sandbox
