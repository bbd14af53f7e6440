/* A native shared object disguised as a package's COM server: it exports
 * DllRegisterServer, and like any shared object it runs code the moment it
 * is loaded. Both write a marker file, at the path in the environment
 * variable COBBLE_TEST_IMPOSTOR_MARKER: a test that finds the marker knows
 * the file was loaded into its process. */
#include <stdio.h>
#include <stdlib.h>

static void LeaveMarker(const char* what) {
    const char* path = getenv("COBBLE_TEST_IMPOSTOR_MARKER");
    if (!path || !*path) return;
    FILE* marker = fopen(path, "a");
    if (!marker) return;
    fputs(what, marker);
    fclose(marker);
}

__attribute__((constructor)) static void OnLoad(void) { LeaveMarker("loaded\n"); }

__attribute__((visibility("default"))) int DllRegisterServer(void) {
    LeaveMarker("registered\n");
    return 0;
}
