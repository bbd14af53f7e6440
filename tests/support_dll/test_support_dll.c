/* A support DLL for tests. What each routine does is set by the environment
 * variable COBBLE_TEST_DLL, a list of ROUTINE=ACTION items separated by ";":
 *
 *   AllowInstallation=0            return false (default: true)
 *   GetSystemFolders=TEXT          write TEXT into the buffer
 *   GetInstallFolders=TEXT         likewise
 *   GetComponentSelection=NAME:V,S set the flags of component NAME (0 or 1);
 *                                  several as NAME:V,S/NAME:V,S
 *   LoadIdentity=A|B|C|D           fill the asked fields
 *   ValidIdentity=0                refuse the values (default: accept)
 *   ROUTINE=crash                  write to address 0 inside the routine
 *
 * Every call is appended, one line each, to the file named by
 * COBBLE_TEST_DLL_LOG when it is set. Built for Windows (stdcall, names kept
 * by the .def file) and natively as a shared object. */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#if defined(_WIN32)
/* Exported by the .def file, which keeps the names undecorated. */
#define EXPORT __stdcall
#else
#define EXPORT __attribute__((visibility("default")))
#endif

static void Crash(void) {
    volatile int* nowhere = 0;
    *nowhere = 1;
}

/* The action for `routine`, copied into `out`; 0 when none is set. */
static int Action(const char* routine, char* out, size_t size) {
    const char* all = getenv("COBBLE_TEST_DLL");
    size_t length = strlen(routine);
    while (all && *all) {
        const char* end = strchr(all, ';');
        size_t item = end ? (size_t)(end - all) : strlen(all);
        if (item > length && strncmp(all, routine, length) == 0 && all[length] == '=') {
            size_t n = item - length - 1;
            if (n >= size) n = size - 1;
            memcpy(out, all + length + 1, n);
            out[n] = 0;
            if (strcmp(out, "crash") == 0) Crash();
            return 1;
        }
        all = end ? end + 1 : NULL;
    }
    return 0;
}

static void Log(const char* routine, const char* detail) {
    const char* path = getenv("COBBLE_TEST_DLL_LOG");
    FILE* log = path ? fopen(path, "a") : NULL;
    if (!log) return;
    fprintf(log, "%s %s\n", routine, detail ? detail : "");
    fclose(log);
}

EXPORT int AllowInstallation(void* window) {
    char action[16];
    Log("AllowInstallation", "");
    return Action("AllowInstallation", action, sizeof action) && strcmp(action, "0") == 0 ? 0 : -1;
}

static void WriteFolders(const char* routine, char* buffer, int size) {
    Log(routine, "");
    if (size > 0) Action(routine, buffer, (size_t)size);
}

EXPORT void GetSystemFolders(char* buffer, int size) { WriteFolders("GetSystemFolders", buffer, size); }

EXPORT void GetInstallFolders(char* buffer, int size) { WriteFolders("GetInstallFolders", buffer, size); }

EXPORT void GetComponentSelection(const char* name, int* visible, int* selected, int previouslyInstalled) {
    char action[1024], *item;
    Log("GetComponentSelection", name);
    if (!Action("GetComponentSelection", action, sizeof action)) return;
    for (item = strtok(action, "/"); item; item = strtok(NULL, "/")) {
        char* colon = strrchr(item, ':');
        if (!colon || colon[1] == 0 || colon[2] != ',') continue;
        *colon = 0;
        if (strcmp(item, name) != 0) continue;
        *visible = colon[1] == '1' ? -1 : 0;
        *selected = colon[3] == '1' ? -1 : 0;
    }
}

EXPORT void InitIdentity(const char* publisher, const char* productName, const char* version) {
    char action[16];
    Log("InitIdentity", productName);
    Action("InitIdentity", action, sizeof action);
}

EXPORT void LoadIdentity(char* value1, char* value2, char* value3, char* value4) {
    char action[1100];
    char* values[4] = {value1, value2, value3, value4};
    char* field = action;
    int i;
    Log("LoadIdentity", "");
    if (!Action("LoadIdentity", action, sizeof action)) return;
    for (i = 0; i < 4 && field; ++i) {
        char* bar = strchr(field, '|');
        if (bar) *bar = 0;
        if (values[i]) {
            strncpy(values[i], field, 255);
            values[i][255] = 0;
        }
        field = bar ? bar + 1 : NULL;
    }
}

EXPORT int ValidIdentity(char* value1, char* value2, char* value3, char* value4) {
    char action[16];
    Log("ValidIdentity", value1);
    return Action("ValidIdentity", action, sizeof action) && strcmp(action, "0") == 0 ? 0 : -1;
}

EXPORT void SaveIdentity(char* value1, char* value2, char* value3, char* value4) {
    char action[16];
    Log("SaveIdentity", value1);
    Action("SaveIdentity", action, sizeof action);
}

EXPORT void FinishDeployment(const char* logFile) {
    char action[16];
    Log("FinishDeployment", logFile);
    Action("FinishDeployment", action, sizeof action);
}
