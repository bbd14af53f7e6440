/*
 * Maps a Win32 error code to its fixed English message through a single switch, with a numbered
 * fallback for codes that have no case.
 */
#include "platform/sandbox/error_text.h"

#include "platform/oserror.h"

namespace platform::sandbox {

std::string ErrorText(uint32_t c) {
    switch (c) {
        // Also the text for a missing registry key or value, since those report the same code; the
        // message speaks of a file even then.
        case code::FileNotFound: return "The system cannot find the file specified.";
        case code::PathNotFound: return "The system cannot find the path specified.";
        case code::AccessDenied: return "Access is denied.";
        case code::InvalidHandle: return "The handle is invalid.";
        case code::NotEnoughMemory: return "Not enough memory resources are available to process this command.";
        case code::SharingViolation:
            return "The process cannot access the file because it is being used by another process.";
        case code::HandleEof: return "Reached the end of the file.";
        // Separate from AlreadyExists below: codes 80 and 183 both mean that the name is taken,
        // but their wording differs.
        case code::FileExists: return "The file exists.";
        case code::InvalidDrive: return "The system cannot find the drive specified.";
        case code::NotReady: return "The device is not ready.";
        case code::WriteFault: return "The system cannot write to the specified device.";
        case code::ReadFault: return "The system cannot read from the specified device.";
        case code::InvalidParameter: return "The parameter is incorrect.";
        case code::DiskFull: return "There is not enough space on the disk.";
        case code::InvalidName: return "The filename, directory name, or volume label syntax is incorrect.";
        case code::DirNotEmpty: return "The directory is not empty.";
        case code::BadPathname: return "The specified path is invalid.";
        case code::AlreadyExists: return "Cannot create a file when that file already exists.";
        case code::MoreData: return "More data is available.";
        case code::Directory: return "The directory name is invalid.";
        case code::KeyDeleted:
            return "Illegal operation attempted on a registry key that has been marked for deletion.";
        // This one is for a file with no resources at all; the next is for a program that has
        // resources but lacks the requested type.
        case code::ResourceDataNotFound: return "The specified image file did not contain a resource section.";
        case code::ResourceTypeNotFound: return "The specified resource type cannot be found in the image file.";
        // Keeps the number visible for a code without a case: 5000 gives "System error 5000."
        default: return "System error " + std::to_string(c) + ".";
    }
}

}  // namespace platform::sandbox
