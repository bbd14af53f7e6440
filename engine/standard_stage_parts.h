// The parts the driver plugs into its stages (stage_interfaces.h), made of this
// engine's shortcut creation, shared-DLL register, registry block
// interpreter, installation registration, file-type registration and COM
// registration, over the installation's host and a Shell.
#pragma once
#include "engine/stage_interfaces.h"
#include "engine/registration/shared_dlls.h"
#include "platform/shell.h"

namespace engine {

class StandardStageParts {
public:
    explicit StandardStageParts(platform::Shell& shell) : shortcuts_(shell), com_(shell) {}

    // Every part; they refer to this object, which must outlive the run.
    StageParts Stages() { return {&sharedDlls_, &shortcuts_, &registry_, &fileTypes_, &com_}; }

private:
    class SharedDllPart : public SharedDllCounter {
    public:
        void Open(Installation& installation) override;
        void Count(Installation& installation, const FileRecord& record, const SharedCountFacts& facts) override;
        SharedRelease Release(Installation&, const std::string& path) override { return register_.Release(path); }
        void Close() override { register_.Close(); }

    private:
        SharedDllRegister register_;
    };

    class ShortcutPart : public ShortcutCreator {
    public:
        explicit ShortcutPart(platform::Shell& shell) : shell_(shell) {}
        std::string CreateShortcut(Installation& installation, const ShortcutRecord& shortcut) override;
        void CreateInternetShortcut(Installation& installation, const UrlRecord& url) override;

    private:
        platform::Shell& shell_;
    };

    class RegistryPart : public RegistryWriter {
    public:
        void WriteRegistry(Installation& installation, ProgressRow& row) override;
        void RegisterInstallation(Installation& installation) override;
        void WithdrawRegistration(Installation& installation) override;
    };

    class FileTypePart : public FileTypeRegistrar {
    public:
        void RegisterFileTypes(Installation& installation, ProgressRow& row) override;
    };

    class ComPart : public ComRegistrar {
    public:
        explicit ComPart(platform::Shell& shell) : shell_(shell) {}
        void RegisterTypeLibrary(Installation& installation, const std::string& path) override;
        bool RegisterComServer(Installation& installation, const std::string& path) override;

    private:
        platform::Shell& shell_;
    };

    SharedDllPart sharedDlls_;
    ShortcutPart shortcuts_;
    RegistryPart registry_;
    FileTypePart fileTypes_;
    ComPart com_;
};

}  // namespace engine
