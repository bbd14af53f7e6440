// A drive letter whose medium is gone, for the life of the object: on
// Windows a drive mapped (DefineDosDeviceA) onto a folder that does not
// exist, so that no volume and no folder of it can be read; natively a
// sandbox drive that is not ready.
#pragma once
#include "tests/support/fresh_host.h"

namespace test_support {

class DriveWithoutMedium {
public:
    DriveWithoutMedium(FreshHost& fresh, char letter);
    ~DriveWithoutMedium();
    DriveWithoutMedium(const DriveWithoutMedium&) = delete;
    DriveWithoutMedium& operator=(const DriveWithoutMedium&) = delete;

private:
    FreshHost& fresh_;
    char letter_;
};

}  // namespace test_support
