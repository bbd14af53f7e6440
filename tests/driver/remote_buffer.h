// A few bytes in the memory of the process that owns a window, for the
// messages whose answer the window writes through a pointer (a tree view's
// items and rectangles); freed with the object.
#pragma once
#include <cstddef>

#include "tests/driver/failure.h"
#include "tests/driver/win.h"

namespace driver {

class RemoteBuffer {
public:
    RemoteBuffer(HWND window, size_t size) : size_(size) {
        DWORD id = 0;
        GetWindowThreadProcessId(window, &id);
        process_ = OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, id);
        if (!process_) throw Failure("cannot open the program's process to read its window");
        address_ = VirtualAllocEx(process_, nullptr, size, MEM_COMMIT, PAGE_READWRITE);
        if (!address_) throw Failure("cannot lend the window a buffer in the program's memory");
    }
    ~RemoteBuffer() {
        VirtualFreeEx(process_, address_, 0, MEM_RELEASE);
        CloseHandle(process_);
    }
    RemoteBuffer(const RemoteBuffer&) = delete;
    RemoteBuffer& operator=(const RemoteBuffer&) = delete;

    LPARAM Address() const { return reinterpret_cast<LPARAM>(address_); }
    char* At(size_t offset) const { return static_cast<char*>(address_) + offset; }
    void Put(const void* bytes, size_t size, size_t offset = 0) {
        WriteProcessMemory(process_, At(offset), bytes, size, nullptr);
    }
    void Get(void* bytes, size_t size, size_t offset = 0) {
        ReadProcessMemory(process_, At(offset), bytes, size, nullptr);
    }
    size_t Size() const { return size_; }

private:
    size_t size_;
    HANDLE process_ = nullptr;
    void* address_ = nullptr;
};

}  // namespace driver
