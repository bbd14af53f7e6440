// The setup's exit codes: those of Windows Installer, which deployment tools
// understand, and the program entry's own two.
#pragma once

namespace startup::exit_code {

inline constexpr int Installed = 0;
inline constexpr int EntryStopped = 1;            // no package argument, or no such file
inline constexpr int WrongUsage = 1639;           // an unknown switch, a log that cannot be written
inline constexpr int AnotherInstallation = 1618;  // another setup is installing
inline constexpr int NewerInstalled = 1638;       // a newer release is installed (a silent run)
inline constexpr int Cancelled = 1602;            // the user left the setup or declined the license
inline constexpr int Failed = 1603;               // the package did not load, or the installation was aborted
inline constexpr int RestartStarted = 1641;
inline constexpr int RestartNeeded = 3010;

}  // namespace startup::exit_code
