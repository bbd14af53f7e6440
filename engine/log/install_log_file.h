// The install log file as it is written: lines ended by CR LF, collected in
// memory and written out to a temporary file beside the log in 64 KiB pieces
// and at the end of every section, so that a write error is raised inside
// the step that wrote the lines; the file replaces the log when the
// installation closes it. A log whose
// writing failed is dropped at the close, so that no log exists that is not
// complete in form: the previous one (if any) then stays as it was.
#pragma once
#include <optional>
#include <string>

#include "engine/core/messages.h"
#include "engine/core/restart_operations.h"
#include "engine/core/staged_file.h"

namespace engine {

class InstallLogFile {
public:
    // Creates the file (its temporary stand-in); the system's input/output
    // error when it cannot be created.
    InstallLogFile(platform::FileStore& files, const Messages& messages, std::string path);

    // Appends a line. A failing write raises item::UnwritableFile naming the
    // log, once; after that, lines are no longer kept and nothing more is
    // raised. A line holding a line break is never written: it raises a
    // message naming the log and the entry.
    void WriteLine(const std::string& line);
    // Writes what is pending; item::UnwritableFile when that fails (as WriteLine).
    void Flush();
    // Appends the section end "%%%" and writes everything out.
    void EndSection();

    // Writes what is left and puts the log in place (or schedules it when
    // the old log is in use). A log whose writing failed earlier is removed
    // instead (nothing is returned). Raises item::UnwritableFile when the last
    // write fails.
    std::optional<Placement> Close(RestartOperations& restart);

    bool Failed() const { return failed_; }
    const std::string& Path() const { return path_; }

private:
    const Messages& messages_;
    std::string path_;
    std::optional<StagedFile> file_;
    std::string pending_;
    bool failed_ = false;
};

}  // namespace engine
