#include "platform/win32/win32_libraries.h"

#include <cstdio>

#include "platform/win32/system_library.h"
#include "platform/win32/windows_api.h"

// How a fault inside a library routine is caught. MinGW's GCC has no __try,
// and its C++ exceptions (DWARF unwinding) cannot pass through frames of
// foreign code, so the guard is built from the parts Windows itself uses:
//
// 1. CallGuarded records its state with __builtin_setjmp and pushes a
//    frame-based exception registration onto the thread's chain (the TIB's
//    ExceptionList). Being frame-based, not vectored, the handler only sees
//    exceptions the library did not handle itself: a library that uses
//    exceptions internally keeps working.
// 2. When an exception reaches the handler, it records the exception, lets
//    RtlUnwind run the termination handlers of every frame above ours (the
//    library's own clean-up), and jumps back into CallGuarded with
//    __builtin_longjmp. RtlUnwind may clobber registers, so the handler takes
//    what it needs from the registration record afterwards, not from locals.
// 3. CallGuarded pops its registration and returns the fault's message.
//
// On 64-bit Windows exception handling is table-based and this chain does
// not exist; the runtime is a 32-bit program.

namespace platform::win32 {

namespace {

#if defined(__i386__)
struct GuardFrame {
    EXCEPTION_REGISTRATION_RECORD Registration;  // must come first: the handler gets its address
    void* Jump[5];
    DWORD Code;
    void* Address;
    ULONG_PTR Info[2];
    DWORD InfoCount;
};

EXCEPTION_DISPOSITION __cdecl GuardHandler(EXCEPTION_RECORD* record, void* establisher, CONTEXT*, void*) {
    if (record->ExceptionFlags & (EXCEPTION_UNWINDING | EXCEPTION_EXIT_UNWIND)) return ExceptionContinueSearch;
    auto* frame = static_cast<GuardFrame*>(establisher);
    frame->Code = record->ExceptionCode;
    frame->Address = record->ExceptionAddress;
    frame->InfoCount = record->NumberParameters;
    for (DWORD i = 0; i < 2 && i < record->NumberParameters; ++i) frame->Info[i] = record->ExceptionInformation[i];
    RtlUnwind(establisher, nullptr, record, nullptr);
    GuardFrame* volatile again = static_cast<GuardFrame*>(establisher);
    __builtin_longjmp(again->Jump, 1);
}

// The head of the thread's exception registration chain, at fs:[0] (the
// TIB's ExceptionList).
EXCEPTION_REGISTRATION_RECORD* ChainHead() {
    EXCEPTION_REGISTRATION_RECORD* head;
    asm volatile("movl %%fs:0, %0" : "=r"(head));
    return head;
}

void SetChainHead(EXCEPTION_REGISTRATION_RECORD* head) { asm volatile("movl %0, %%fs:0" : : "r"(head) : "memory"); }
#endif

std::string Hex(uintptr_t value) {
    char text[16];
    std::snprintf(text, sizeof text, "%08lX", static_cast<unsigned long>(value));
    return text;
}

std::string FaultMessage(DWORD code, void* address, const ULONG_PTR* info, DWORD infoCount) {
    std::string at = Hex(reinterpret_cast<uintptr_t>(address));
    switch (code) {
        case EXCEPTION_ACCESS_VIOLATION:
            if (infoCount >= 2)
                return "Access violation at address " + at + ". " + (info[0] ? "Write" : "Read") + " of address " +
                       Hex(info[1]) + ".";
            return "Access violation at address " + at + ".";
        case EXCEPTION_INT_DIVIDE_BY_ZERO: return "Division by zero at address " + at + ".";
        case EXCEPTION_STACK_OVERFLOW: return "Stack overflow at address " + at + ".";
        case EXCEPTION_ILLEGAL_INSTRUCTION:
        case EXCEPTION_PRIV_INSTRUCTION: return "Privileged or illegal instruction at address " + at + ".";
        default: return "Exception " + Hex(code) + " at address " + at + ".";
    }
}

}  // namespace

Result<Libraries::Handle> Win32Libraries::Load(const std::string& path) {
    auto module = LoadLibraryAt(path);
    if (!module) return std::unexpected(module.error());
    return reinterpret_cast<Handle>(*module);
}

void* Win32Libraries::FindExport(Handle library, const char* name) {
    return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(library), name));
}

void Win32Libraries::Release(Handle library) { FreeLibrary(static_cast<HMODULE>(library)); }

#if defined(__i386__)
std::optional<std::string> Win32Libraries::CallGuarded(void (*call)(void*), void* context) {
    // Static, not local: what must survive the jump back lives in memory that
    // the jump cannot have changed.
    static GuardFrame* volatile active = nullptr;
    GuardFrame frame{};
    frame.Registration.Handler = reinterpret_cast<PEXCEPTION_ROUTINE>(GuardHandler);
    GuardFrame* volatile outer = active;
    if (__builtin_setjmp(frame.Jump) == 0) {
        frame.Registration.Next = ChainHead();
        SetChainHead(&frame.Registration);
        active = &frame;
        call(context);
        SetChainHead(frame.Registration.Next);
        active = outer;
        return std::nullopt;
    }
    GuardFrame* caught = active;
    SetChainHead(caught->Registration.Next);
    active = outer;
    return FaultMessage(caught->Code, caught->Address, caught->Info, caught->InfoCount);
}
#else
std::optional<std::string> Win32Libraries::CallGuarded(void (*call)(void*), void* context) {
    call(context);
    return std::nullopt;
}
#endif

}  // namespace platform::win32
