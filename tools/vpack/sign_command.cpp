/*
 * Runs a shell command on a file in a child process and turns each way it can fail into an
 * exception with a reason: no child could be started, waiting failed, a signal ended it, or it
 * exited with a code other than zero.
 */
#include "tools/vpack/sign_command.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "base/errors.h"

namespace vpack {

namespace {

[[noreturn]] void Failed(const std::string& command, const std::filesystem::path& file, const std::string& why) {
    throw base::Exception("The sign command \"" + command + "\" failed on " + file.string() + ": " + why + ".");
}

}  // namespace

void RunSignCommand(const std::string& command, const std::filesystem::path& file) {
    // "$1" is the file: the shell expands it as one word, whatever it holds.
    std::string script = command + " \"$1\"";
    // The script text is built before the fork, so the child has nothing left to prepare before it
    // calls execl.
    pid_t child = fork();
    if (child < 0) Failed(command, file, std::strerror(errno));
    if (child == 0) {
        // The arguments after the script become $0 and $1, so "vpack-sign" is the name the shell
        // uses for itself and the file is $1.
        execl("/bin/sh", "sh", "-c", script.c_str(), "vpack-sign", file.c_str(), static_cast<char*>(nullptr));
        // Reached only if execl fails. _exit skips the exit handlers and output buffers copied
        // from the parent; the parent then reports code 127.
        _exit(127);
    }
    int status = 0;
    // A signal arriving in vpack can interrupt the wait, which is then simply repeated.
    while (waitpid(child, &status, 0) < 0)
        if (errno != EINTR) Failed(command, file, std::strerror(errno));
    // Tested first, because an exit code has a meaning only for a child that ended by itself.
    if (WIFSIGNALED(status)) Failed(command, file, "it was ended by signal " + std::to_string(WTERMSIG(status)));
    if (WEXITSTATUS(status) != 0) Failed(command, file, "it exited with code " + std::to_string(WEXITSTATUS(status)));
}

}  // namespace vpack
