/*
 * Maps a drive letter to a folder path that is not there, so that the letter exists but nothing
 * can be opened on it, and removes the mapping on destruction.
 */
#include <windows.h>

#include <stdexcept>
#include <string>

#include "tests/support/drive_without_medium.h"

namespace test_support {

namespace {

// DefineDosDevice wants the letter and colon without a trailing backslash.
std::string DeviceOf(char letter) { return std::string(1, letter) + ":"; }

}  // namespace

DriveWithoutMedium::DriveWithoutMedium(FreshHost& fresh, char letter) : fresh_(fresh), letter_(letter) {
    std::string target = fresh.PathOf("no such folder");
    if (!DefineDosDeviceA(0, DeviceOf(letter).c_str(), target.c_str()))
        throw std::runtime_error("cannot map the drive " + DeviceOf(letter) + " to " + target);
}

DriveWithoutMedium::~DriveWithoutMedium() {
    DefineDosDeviceA(DDD_REMOVE_DEFINITION, DeviceOf(letter_).c_str(), nullptr);
}

}  // namespace test_support
