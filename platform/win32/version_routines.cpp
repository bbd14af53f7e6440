/*
 * Fills the table of version.dll routines once and hands out the same table afterwards. The table
 * is all or nothing: either every pointer is set and LoadError is ERROR_SUCCESS, or the pointers
 * are null and LoadError is not. Callers must check LoadError before calling through a pointer.
 */
#include "platform/win32/version_routines.h"

#include "platform/win32/system_library.h"

namespace platform::win32 {

namespace {

template <class Routine>
bool Find(HMODULE library, const char* name, Routine& routine) {
    routine = reinterpret_cast<Routine>(reinterpret_cast<void*>(GetProcAddress(library, name)));
    return routine != nullptr;
}

VersionRoutines Load() {
    VersionRoutines routines;
    // Kept loaded for the life of the process.
    HMODULE library = LoadSystemLibrary("version.dll");
    if (!library || !Find(library, "GetFileVersionInfoSizeA", routines.GetFileVersionInfoSizeA) ||
        !Find(library, "GetFileVersionInfoA", routines.GetFileVersionInfoA) ||
        !Find(library, "VerQueryValueA", routines.VerQueryValueA)) {
        // Read before anything else can change it; the chain stops at the first failure, so it
        // belongs to that step.
        DWORD error = GetLastError();
        routines = {};
        routines.LoadError = error ? error : ERROR_PROC_NOT_FOUND;
    }
    return routines;
}

}  // namespace

const VersionRoutines& Versions() {
    // A failure is kept as well: later calls do not try to load again.
    static const VersionRoutines routines = Load();
    return routines;
}

}  // namespace platform::win32
