/* A support DLL for tests. What each routine does is set by the environment
 * variable COBBLE_TEST_DLL, a list of ROUTINE=ACTION items separated by ";":
 *
 *   AllowInstallation=0            return false (default: true)
 *   GetSystemFolders=TEXT          write TEXT into the buffer
 *   GetInstallFolders=TEXT         likewise
 *   GetComponentSelection=NAME:V,S set the flags of component NAME (0 or 1);
 *                                  several as NAME:V,S/NAME:V,S
 *   LoadIdentity=A|B|C|D           fill the asked fields
 *   LoadIdentity=unterminated      fill all 256 bytes of each asked field
 *                                  with "U", leaving no terminating zero
 *   ValidIdentity=0                refuse the values (default: accept)
 *   ValidIdentity=0,0,1            the answers to the first calls in turn;
 *                                  the last one stands for every later call
 *   ValidIdentityFix=A|B|C|D       on a refusal, correct the asked fields
 *   ROUTINE=crash                  write to address 0 inside the routine
 *   ROUTINE=fault                  (Windows) write to address 0 on a thread of
 *                                  the DLL's own, where nothing catches it:
 *                                  the whole program ends as a crash does
 *
 * Every call is appended, one line each, to the file named by
 * COBBLE_TEST_DLL_LOG when it is set; the identity routines record which
 * arguments they got as a buffer (1 to 4) and which as nil ("_").
 * SaveIdentity writes the four values, one line each ("(nil)" for a field
 * not asked), to the file named by COBBLE_TEST_DLL_SAVED when it is set.
 * Built for Windows (stdcall, names kept by the .def file) and natively as a
 * shared object; built with WITHOUT_SAVE_IDENTITY it lacks SaveIdentity. */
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

#if defined(_WIN32)
#include <windows.h>

static DWORD WINAPI FaultingThread(LPVOID unused) {
    (void)unused;
    Crash();
    return 0;
}

static void FaultTheProgram(void) {
    HANDLE thread = CreateThread(NULL, 0, FaultingThread, NULL, 0, NULL);
    if (thread) WaitForSingleObject(thread, INFINITE);
}
#else
static void FaultTheProgram(void) { Crash(); }
#endif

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
            if (strcmp(out, "fault") == 0) FaultTheProgram();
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
    char action[16], detail[600];
    snprintf(detail, sizeof detail, "%s|%s|%s", publisher ? publisher : "(nil)", productName,
             version ? version : "(nil)");
    Log("InitIdentity", detail);
    Action("InitIdentity", action, sizeof action);
}

/* "1_3_" for buffers given for fields 1 and 3 only. */
static const char* Asked(char* values[4]) {
    static char asked[5];
    int i;
    for (i = 0; i < 4; ++i) asked[i] = (char)(values[i] ? '1' + i : '_');
    asked[4] = 0;
    return asked;
}

/* Copies the "|"-separated fields of `text` into the asked buffers, each
 * cut at 255 characters and terminated. */
static void FillFields(char* values[4], char* text) {
    char* field = text;
    int i;
    for (i = 0; i < 4 && field; ++i) {
        char* bar = strchr(field, '|');
        if (bar) *bar = 0;
        if (values[i]) {
            size_t n = strlen(field);
            if (n > 255) n = 255;
            memcpy(values[i], field, n);
            values[i][n] = 0;
        }
        field = bar ? bar + 1 : NULL;
    }
}

EXPORT void LoadIdentity(char* value1, char* value2, char* value3, char* value4) {
    char action[1100];
    char* values[4] = {value1, value2, value3, value4};
    int i;
    Log("LoadIdentity", Asked(values));
    if (!Action("LoadIdentity", action, sizeof action)) return;
    if (strcmp(action, "unterminated") != 0) {
        FillFields(values, action);
        return;
    }
    for (i = 0; i < 4; ++i)
        if (values[i]) memset(values[i], 'U', 256);
}

/* The answer to call number `call` (0 first) of a list like "0,0,1". */
static int Answer(const char* answers, int call) {
    const char* at = answers;
    while (call-- > 0 && strchr(at, ',')) at = strchr(at, ',') + 1;
    return *at != '0';
}

EXPORT int ValidIdentity(char* value1, char* value2, char* value3, char* value4) {
    static int calls = 0;
    char action[1100];
    char* values[4] = {value1, value2, value3, value4};
    int valid;
    Log("ValidIdentity", value1);
    valid = Action("ValidIdentity", action, sizeof action) ? Answer(action, calls) : 1;
    ++calls;
    if (!valid && Action("ValidIdentityFix", action, sizeof action)) FillFields(values, action);
    return valid ? -1 : 0;
}

#ifndef WITHOUT_SAVE_IDENTITY
EXPORT void SaveIdentity(char* value1, char* value2, char* value3, char* value4) {
    char action[16];
    char* values[4] = {value1, value2, value3, value4};
    const char* path = getenv("COBBLE_TEST_DLL_SAVED");
    FILE* saved = path && *path ? fopen(path, "w") : NULL;
    int i;
    Log("SaveIdentity", Asked(values));
    Action("SaveIdentity", action, sizeof action);
    if (!saved) return;
    for (i = 0; i < 4; ++i) fprintf(saved, "%s\n", values[i] ? values[i] : "(nil)");
    fclose(saved);
}
#endif

EXPORT void FinishDeployment(const char* logFile) {
    char action[16];
    Log("FinishDeployment", logFile);
    Action("FinishDeployment", action, sizeof action);
}
