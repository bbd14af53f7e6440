#include "tools/vpack/try_sandbox.h"

#include <fstream>

#include "base/errors.h"
#include "engine/core/folder_creation.h"
#include "folders/system_folders.h"
#include "platform/sandbox/regedit_text.h"
#include "tools/vpack/pe_version.h"
#include "tools/vpack/try_restart_operations.h"

namespace vpack {

namespace fs = std::filesystem;

namespace {

constexpr const char* CurrentVersionKey = "Software\\Microsoft\\Windows\\CurrentVersion";

// The sandbox's file system calls this with the host path of a file. A file that cannot be opened,
// or in which ReadPeVersion finds no version, yields nullopt.
std::optional<platform::FixedFileVersion> PeVersionOf(const fs::path& host) {
    std::ifstream in(host, std::ios::binary);
    if (!in) return std::nullopt;
    // The extra parentheses keep this from being parsed as a function declaration.
    std::string image((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto version = ReadPeVersion(image);
    if (!version) return std::nullopt;
    return platform::FixedFileVersion{version->High, version->Low};
}

// Makes the folder, and the drive it lies on when the sandbox has none yet.
void MakeFolder(platform::sandbox::SandboxHost& sandbox, const std::string& folder) {
    // Only the drive's root is made directly on the host: for "D:\Apps" that is the host folder of
    // "D:\". An error here is not examined, since the folder creation below decides whether it
    // worked.
    auto drive = sandbox.Paths().ToHost(folder.substr(0, 2) + "\\");
    std::error_code ec;
    if (drive) fs::create_directories(*drive, ec);
    if (!engine::CreateFolderPath(sandbox.host().Files, folder))
        throw base::Exception("The sandbox folder " + folder + " cannot be created.");
}

}  // namespace

TrySandbox::TrySandbox(const TryOptions& options) : root_(options.SandboxDir) {
    std::error_code ec;
    fs::create_directories(root_, ec);
    if (!fs::is_directory(root_, ec))
        throw base::Exception("The sandbox folder " + root_.string() + " cannot be made.");
    sandbox_ = std::make_unique<platform::sandbox::SandboxHost>(root_);
    if (fs::exists(RegistryFile(), ec)) {
        auto loaded = platform::sandbox::LoadRegeditFile(sandbox_->Registry(), RegistryFile());
        if (!loaded) throw base::Exception(loaded.error());
    }
    platform::sandbox::SandboxSystemSettings& settings = sandbox_->System().Settings();
    if (options.WindowsFolder) settings.WindowsFolder = folders::WithoutTrailingBackslash(*options.WindowsFolder);
    if (options.SystemFolder) settings.SystemFolder = folders::WithoutTrailingBackslash(*options.SystemFolder);
    if (options.TempFolder) settings.TempFolder = *options.TempFolder;
    if (options.Family) settings.Family = *options.Family;
    for (const auto& folder : {settings.WindowsFolder, settings.SystemFolder, settings.TempFolder})
        if (folder) MakeFolder(*sandbox_, *folder);
    if (options.ProgramFilesFolder) {
        std::string folder = folders::WithoutTrailingBackslash(*options.ProgramFilesFolder);
        auto key = Host().Registry.Create(platform::RootKey::LocalMachine, CurrentVersionKey);
        if (!key || !(*key)->SetString("ProgramFilesDir", folder) ||
            !(*key)->SetString("CommonFilesDir", folder + "\\Common Files"))
            throw base::Exception("The program files folder of the sandbox cannot be set.");
        MakeFolder(*sandbox_, folder);
    }
    if (options.DiskLimit) sandbox_->Files().SetDiskLimit(*options.DiskLimit);
    sandbox_->Files().SetVersionReader(PeVersionOf);
}

// The files must already exist. When one cannot be opened, those opened before it stay held until
// ReleaseFiles or the object's end.
void TrySandbox::HoldFiles(const std::vector<std::string>& paths) {
    for (const std::string& path : paths) {
        auto held = Host().Files.OpenForWriting(path, platform::Disposition::OpenExisting, platform::share::None);
        if (!held) throw base::Exception("The file " + path + " cannot be held open: " + held.error().Text);
        held_.push_back(std::move(*held));
    }
}

std::vector<std::string> TrySandbox::Save() {
    auto saved = platform::sandbox::SaveRegeditFile(sandbox_->Registry(), RegistryFile());
    if (!saved) throw base::Exception(saved.error());
    // WININIT.INI is looked up in the machine's current Windows folder, which an option may have
    // moved.
    auto windows = Host().System.WindowsFolder();
    std::string wininit = (windows ? *windows : std::string("C:\\Windows")) + "\\WININIT.INI";
    std::vector<std::string> operations = RestartTimeOperations(Host(), wininit);
    // Truncating replaces the list of an earlier run; with nothing scheduled, the file is left
    // empty.
    std::ofstream out(RestartFile(), std::ios::binary | std::ios::trunc);
    for (const std::string& line : operations) out << line << "\n";
    if (!out) throw base::Exception("The file " + RestartFile().string() + " cannot be written.");
    return operations;
}

}  // namespace vpack
