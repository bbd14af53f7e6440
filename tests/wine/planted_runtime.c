/* What a racing program puts in the runtime's place: when started, it leaves
 * the file C:\planted-ran.txt as proof and ends with exit code 0. */
#include <windows.h>

int main(void) {
    HANDLE proof = CreateFileA("C:\\planted-ran.txt", GENERIC_WRITE, 0, NULL, CREATE_ALWAYS, 0, NULL);
    if (proof != INVALID_HANDLE_VALUE) CloseHandle(proof);
    return 0;
}
