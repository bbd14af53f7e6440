/*
 * Lists a drive letter as not ready in the sandbox's drives for as long as the object lives; the
 * FreshHost must outlive it, since the destructor uses it again.
 */
#include "platform/sandbox/sandbox_drives.h"
#include "tests/support/drive_without_medium.h"

namespace test_support {

namespace {

// Throws std::bad_cast when the host's drives are not the sandbox's.
platform::sandbox::SandboxDrives& DrivesOf(FreshHost& fresh) {
    return dynamic_cast<platform::sandbox::SandboxDrives&>(fresh.host().Drives);
}

}  // namespace

DriveWithoutMedium::DriveWithoutMedium(FreshHost& fresh, char letter) : fresh_(fresh), letter_(letter) {
    platform::sandbox::SandboxDrive drive;
    drive.Ready = false;
    DrivesOf(fresh).SetDrive(letter, drive);
}

DriveWithoutMedium::~DriveWithoutMedium() { DrivesOf(fresh_).RemoveDrive(letter_); }

}  // namespace test_support
