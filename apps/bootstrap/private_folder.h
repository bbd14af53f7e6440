// The folder the bootstrap writes the runtime into: a new folder of its own
// under the user's temp folder, made by the bootstrap itself, so that nobody
// can have put a file there before.
#pragma once
#include <string>

namespace bootstrap {

class PrivateFolder {
public:
    // Creates the folder (a new name until one is free); empty Path() and
    // the system's error code in Error() when none could be made.
    PrivateFolder();
    // Removes whatever is left in the folder and the folder itself; what is
    // still in use is handed to the deletion at the next restart.
    ~PrivateFolder();
    PrivateFolder(const PrivateFolder&) = delete;
    PrivateFolder& operator=(const PrivateFolder&) = delete;

    // UTF-8 (the temp folder may lie outside the code page); ends with "\"
    const std::string& Path() const { return path_; }
    unsigned long Error() const { return error_; }

private:
    std::string path_;
    unsigned long error_ = 0;
};

}  // namespace bootstrap
