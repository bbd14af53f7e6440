/* Loads each library named on the command line by its bare name with
 * LoadLibraryA, as a program that trusts the search order does, and prints
 * where each came from. The planting test runs it beside the planted DLLs
 * to show that they would be loaded by such a program. */
#include <windows.h>
#include <stdio.h>

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        HMODULE library = LoadLibraryA(argv[i]);
        char path[MAX_PATH] = "(not loaded)";
        if (library) GetModuleFileNameA(library, path, MAX_PATH);
        printf("%s: %s\n", argv[i], path);
    }
    return 0;
}
