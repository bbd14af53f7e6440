#include "engine/standard_stage_parts.h"

#include <algorithm>

#include "base/ansi.h"
#include "engine/registration/com_registration.h"
#include "engine/registration/file_type_registration.h"
#include "engine/registration/registry_block.h"
#include "engine/registration/shortcut_creation.h"
#include "engine/registration/uninstall_registration.h"

namespace engine {

namespace {

ShortcutContext ShortcutsOf(Installation& installation, platform::Shell& shell) {
    return {installation.Host.Files, shell, installation.Messages, installation.In.Files.InstalledPaths};
}

// The run's RegistryLog; the driver makes it before the stages run.
PathSet& RegistryLogOf(Installation& installation) {
    std::optional<PathSet>& log = installation.State.RegistryLog;
    // Made only when absent, so lines that another part has already entered are kept.
    if (!log) log.emplace();
    return *log;
}

}  // namespace

void StandardStageParts::SharedDllPart::Open(Installation& installation) { register_.Open(installation.Host.Registry); }

void StandardStageParts::SharedDllPart::Count(Installation& installation, const FileRecord& record,
                                              const SharedCountFacts& facts) {
    // A counter that cannot be written is passed over, as the registry
    // block's values are, and the diagnostic log says so. Whether the file
    // counts as shared is of no further use to the installation.
    (void)register_.Count(record, facts, [&](const platform::OsError& error) {
        installation.Note("shared-DLL counter failed, passed over: " + record.Path + ": " + error.Text);
    });
}

std::string StandardStageParts::ShortcutPart::CreateShortcut(Installation& installation,
                                                             const ShortcutRecord& shortcut) {
    return engine::CreateShortcut(ShortcutsOf(installation, shell_), shortcut);
}

void StandardStageParts::ShortcutPart::CreateInternetShortcut(Installation& installation, const UrlRecord& url) {
    engine::CreateInternetShortcut(ShortcutsOf(installation, shell_), url);
}

void StandardStageParts::RegistryPart::WriteRegistry(Installation& installation, ProgressRow& row) {
    const folders::Placeholders& placeholders = installation.In.Placeholders;
    RegistryBlockTarget target{
        installation.Host.Registry, [&placeholders](const std::string& text) { return placeholders.Expand(text).Path; },
        RegistryLogOf(installation), &row, [&installation](const std::string& line) { installation.Note(line); }};
    engine::WriteRegistry(installation.In.RegistryData, target);
}

void StandardStageParts::RegistryPart::RegisterInstallation(Installation& installation) {
    const package::FileTable& table = installation.In.Files;
    // An entry whose uninstaller is missing could never be removed: a run
    // whose uninstaller was not written (nor waits for the restart) is not
    // registered.
    const std::string& uninstaller = table.InstalledPaths[table.UninstallerNumber()];
    bool waiting = std::any_of(
        installation.State.FileResults.begin(), installation.State.FileResults.end(), [&](const FileResult& r) {
            return r.Outcome == FileOutcome::Scheduled && base::AnsiSameText(r.Path, uninstaller);
        });
    if (!installation.Host.Files.FileExists(uninstaller) && !waiting) {
        installation.Note("the uninstaller " + uninstaller + " is not in place: the installation is not registered");
        return;
    }
    const ProductIdentity& product = installation.In.Product;
    InstallationRegistration registration{product.ProductName, product.ProductTitle, installation.State.LogPath,
                                          table.InstalledPaths[table.UninstallerNumber()]};
    engine::RegisterInstallation(installation.Host.Registry, registration, RegistryLogOf(installation));
    InstallationDetails details{product.Publisher, product.ProductVersion, installation.State.AppFolder,
                                product.ProductUrl.empty() ? product.PublisherUrl : product.ProductUrl, 0};
    for (const FileResult& result : installation.State.FileResults) {
        if (result.Outcome == FileOutcome::Failed) continue;
        details.InstalledBytes += static_cast<uint64_t>(std::max(table.FileSizes[result.FileNumber], 0));
    }
    engine::DescribeInstallation(installation.Host.Registry, registration, details);
    installation.Note("installation registered for updates and the uninstaller: " + installation.State.LogPath);
}

void StandardStageParts::RegistryPart::WithdrawRegistration(Installation& installation) {
    engine::WithdrawRegistration(installation.Host.Registry, installation.In.Product.ProductName);
}

void StandardStageParts::FileTypePart::RegisterFileTypes(Installation& installation, ProgressRow& row) {
    // Lines go straight to Log here and not through Note, so Log must be set before the first one
    // is written.
    FileTypeContext context{installation.Host.Registry, installation.In.Files.InstalledPaths,
                            [&installation](const std::string& line) { installation.Log->WriteLine(line); }, &row,
                            [&installation] { installation.Ui.Repaint(); }};
    engine::RegisterFileTypes(installation.In.FileTypes, context);
}

void StandardStageParts::ComPart::RegisterTypeLibrary(Installation& installation, const std::string& path) {
    try {
        engine::RegisterTypeLibrary(shell_, path);
    } catch (const std::exception& e) {
        // The path is noted here, while it is at hand; the bare throw then passes the same
        // exception on to the caller with its type intact.
        installation.Note("type library failed: " + path + ": " + e.what());
        throw;
    }
    installation.Note("type library registered: " + path);
}

bool StandardStageParts::ComPart::RegisterComServer(Installation& installation, const std::string& path) {
    // A server that does not register is an answer, not an exception: it is noted as passed over
    // and the caller gets false.
    bool registered = engine::RegisterComServer(shell_, path);
    installation.Note((registered ? "COM server registered: " : "COM server not registered, passed over: ") + path);
    return registered;
}

}  // namespace engine
