/* Holds a file open without sharing, as a running program holds its own
 * executable, until told to let go:
 *
 *   hold_open PATH READY RELEASE
 *
 * opens PATH for reading with share mode 0, creates the file READY, then
 * waits until the file RELEASE exists (at most two minutes) and exits. */
#include <stdio.h>
#include <windows.h>

int main(int argc, char** argv) {
    if (argc != 4) {
        fprintf(stderr, "usage: hold_open PATH READY RELEASE\n");
        return 2;
    }
    HANDLE held = CreateFileA(argv[1], GENERIC_READ, 0, NULL, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, NULL);
    if (held == INVALID_HANDLE_VALUE) {
        fprintf(stderr, "hold_open: cannot open %s (error %lu)\n", argv[1], GetLastError());
        return 1;
    }
    HANDLE ready = CreateFileA(argv[2], GENERIC_WRITE, 0, NULL, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, NULL);
    if (ready == INVALID_HANDLE_VALUE) {
        fprintf(stderr, "hold_open: cannot create %s (error %lu)\n", argv[2], GetLastError());
        return 1;
    }
    CloseHandle(ready);
    for (int waited = 0; waited < 1200 && GetFileAttributesA(argv[3]) == INVALID_FILE_ATTRIBUTES; ++waited) Sleep(100);
    CloseHandle(held);
    return 0;
}
