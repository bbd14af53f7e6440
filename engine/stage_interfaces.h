// The parts of the installation that plug into the driver: shortcuts,
// shared-DLL counting, registry values and the registration of the
// installation, file types, and COM registration. The driver runs the steps
// around them (progress rows, guards, the log's section ends); a part that is
// not given is left out.
#pragma once
#include <string>

#include "engine/installation.h"
#include "engine/core/records.h"
#include "engine/registration/shared_dlls.h"
#include "engine/core/ui.h"

namespace engine {

class SharedDllCounter {
public:
    virtual ~SharedDllCounter() = default;
    // Opens HKLM\Software\Microsoft\Windows\CurrentVersion\SharedDLLs; when
    // that fails, counting is skipped for the whole run.
    virtual void Open(Installation& installation) = 0;
    // Counts the file just handled (inside its per-file guard).
    virtual void Count(Installation& installation, const FileRecord& record, const SharedCountFacts& facts) = 0;
    // Takes this product's use of a left-over file off its counter.
    virtual SharedRelease Release(Installation& installation, const std::string& path) = 0;
    virtual void Close() = 0;
};

class ShortcutCreator {
public:
    virtual ~ShortcutCreator() = default;
    // Creates the .lnk file and returns its final path; raises on failure.
    virtual std::string CreateShortcut(Installation& installation, const ShortcutRecord& shortcut) = 0;
    // Creates the .url file; its failures are ignored.
    virtual void CreateInternetShortcut(Installation& installation, const UrlRecord& url) = 0;
};

class RegistryWriter {
public:
    virtual ~RegistryWriter() = default;
    // Writes the package's registry block, advancing `row`, and adds its log
    // lines to RegistryLog.
    virtual void WriteRegistry(Installation& installation, ProgressRow& row) = 0;
    // Writes the install-log pointer and the uninstall entry, and adds their
    // three log lines to RegistryLog.
    virtual void RegisterInstallation(Installation& installation) = 0;
    // Removes the install-log pointer and the uninstall entry again: the
    // installation ends without a log they could point at.
    virtual void WithdrawRegistration(Installation& installation) = 0;
};

class FileTypeRegistrar {
public:
    virtual ~FileTypeRegistrar() = default;
    // Associates the file types, advancing `row`, and writes their records
    // into the log (the driver writes the section end).
    virtual void RegisterFileTypes(Installation& installation, ProgressRow& row) = 0;
};

class ComRegistrar {
public:
    virtual ~ComRegistrar() = default;
    virtual void RegisterTypeLibrary(Installation& installation, const std::string& path) = 0;
    // True when the server reported success.
    virtual bool RegisterComServer(Installation& installation, const std::string& path) = 0;
};

struct StageParts {
    SharedDllCounter* SharedDlls = nullptr;
    ShortcutCreator* Shortcuts = nullptr;
    RegistryWriter* Registry = nullptr;
    FileTypeRegistrar* FileTypes = nullptr;
    ComRegistrar* Com = nullptr;
};

}  // namespace engine
