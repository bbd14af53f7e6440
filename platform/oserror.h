// Results of platform operations. A failure carries the Win32 error code, the
// operation and the path, and the system's English error text, so that both
// implementations produce the same messages.
#pragma once
#include <cstdint>
#include <expected>
#include <ostream>
#include <string>
#include <type_traits>

namespace platform {

// The Win32 error codes callers branch on. Both implementations use these values.
namespace code {
inline constexpr uint32_t FileNotFound = 2;  // also: a registry key or value that is missing
inline constexpr uint32_t PathNotFound = 3;
inline constexpr uint32_t AccessDenied = 5;
inline constexpr uint32_t InvalidHandle = 6;
inline constexpr uint32_t NotEnoughMemory = 8;
inline constexpr uint32_t SharingViolation = 32;
inline constexpr uint32_t HandleEof = 38;
inline constexpr uint32_t FileExists = 80;
inline constexpr uint32_t InvalidDrive = 15;
inline constexpr uint32_t NotReady = 21;  // a drive without a medium
inline constexpr uint32_t WriteFault = 29;
inline constexpr uint32_t ReadFault = 30;
inline constexpr uint32_t InvalidParameter = 87;
inline constexpr uint32_t DiskFull = 112;
inline constexpr uint32_t InvalidName = 123;
inline constexpr uint32_t DirNotEmpty = 145;
inline constexpr uint32_t BadPathname = 161;
inline constexpr uint32_t AlreadyExists = 183;
inline constexpr uint32_t MoreData = 234;               // a registry value larger than the buffer
inline constexpr uint32_t Directory = 267;              // ERROR_DIRECTORY: not a folder, or no such folder
inline constexpr uint32_t KeyDeleted = 1018;            // an open registry key that has since been deleted
inline constexpr uint32_t ResourceDataNotFound = 1812;  // a file without resources (not a program, or none)
inline constexpr uint32_t ResourceTypeNotFound = 1813;  // a program without a version resource
}  // namespace code

struct OsError {
    uint32_t Code = 0;
    // e.g. "open", "read"; or a phrase that ends with its own preposition and
    // takes the path directly: "get the size of", "create a temporary file in"
    std::string Operation;
    std::string Path;
    std::string Text;  // the system's message for Code, without a trailing line end
};

// The operation and its path as messages name them: "open of C:\x",
// "get the size of C:\x", "create a temporary file in C:\App\"; the
// operation alone when there is no path.
std::string OperationOn(const OsError& error);

template <class T>
using Result = std::expected<T, OsError>;

// How a failure reads in a test's output (GoogleTest finds PrintTo beside
// the type): "open of C:\x failed: 5 Access is denied.".
void PrintTo(const OsError& error, std::ostream* out);

// A result reads as its failure, or as its value where that can be written.
template <class T, class E>
    requires requires(const E& error, std::ostream* out) { PrintTo(error, out); }
void PrintTo(const std::expected<T, E>& result, std::ostream* out) {
    if (!result) {
        PrintTo(result.error(), out);
        return;
    }
    *out << "success";
    if constexpr (!std::is_void_v<T>) {
        if constexpr (requires { *out << *result; }) *out << ": " << *result;
    }
}

inline std::unexpected<OsError> Fail(uint32_t code, std::string operation, std::string path, std::string text) {
    return std::unexpected(OsError{code, std::move(operation), std::move(path), std::move(text)});
}

}  // namespace platform
