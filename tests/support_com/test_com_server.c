/* A COM server for the tests of self-registration. What DllRegisterServer
 * does is set by the environment variable COBBLE_TEST_COM:
 *
 *   (unset or empty)  register: on Windows write the value "Server" (the
 *                     DLL's own path) under HKEY_CURRENT_USER\Software\
 *                     Cobblestow Tests\<COBBLE_TEST_COM_KEY>, then return 0
 *   refuse            return E_FAIL (0x80004005) without writing anything
 *   crash             write to address 0
 *
 * A Windows DLL (stdcall, the name kept by the .def file), also in the
 * native build, where the sandbox reads its export table without loading
 * it. */
#include <stdlib.h>
#include <string.h>

#include <windows.h>
/* Exported by the .def file, which keeps the name undecorated. */
#define EXPORT __stdcall

static const int Refused = (int)0x80004005;

static void Crash(void) {
    volatile int* nowhere = 0;
    *nowhere = 1;
}

static HMODULE self;

BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID reserved) {
    (void)reserved;
    if (reason == DLL_PROCESS_ATTACH) self = instance;
    return TRUE;
}

static void WriteRegistration(void) {
    char key[300] = "Software\\Cobblestow Tests\\";
    const char* name = getenv("COBBLE_TEST_COM_KEY");
    strncat(key, name && *name ? name : "Com Server", sizeof key - strlen(key) - 1);
    char path[MAX_PATH] = "";
    GetModuleFileNameA(self, path, sizeof path);
    HKEY opened;
    if (RegCreateKeyExA(HKEY_CURRENT_USER, key, 0, NULL, 0, KEY_WRITE, NULL, &opened, NULL) != ERROR_SUCCESS) return;
    RegSetValueExA(opened, "Server", 0, REG_SZ, (const BYTE*)path, (DWORD)strlen(path) + 1);
    RegCloseKey(opened);
}

EXPORT int DllRegisterServer(void) {
    const char* behaviour = getenv("COBBLE_TEST_COM");
    if (behaviour && strcmp(behaviour, "crash") == 0) Crash();
    if (behaviour && strcmp(behaviour, "refuse") == 0) return Refused;
    WriteRegistration();
    return 0;
}
