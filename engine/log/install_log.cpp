#include "engine/log/install_log.h"

#include "base/day_numbers.h"
#include "base/errors.h"
#include "engine/core/path_text.h"
#include "package/text_items.h"

namespace engine {

std::string UninstallCommand(const package::FinishOptions& finish, const package::FileTable& table) {
    uint16_t index = finish.UninstallRunIndex;
    if (index == 0 || index >= table.InstalledPaths.size() || table.InstalledPaths[index].empty()) return "";
    const std::string& path = table.InstalledPaths[index];
    std::string command = path.find(' ') == std::string::npos ? path : "\"" + path + "\"";
    if (!finish.UninstallRunParameters.empty()) command += " " + finish.UninstallRunParameters;
    return command;
}

bool IsInstallLog(platform::FileSystem& files, const std::string& path) {
    auto file = files.OpenRead(path);
    if (!file) return false;
    // The line end is compared too, so a longer first line that merely begins with the same text
    // does not match.
    std::string expected = std::string(FirstLogLine) + "\r\n";
    std::string start(expected.size(), '\0');
    return platform::ReadExact(**file, start.data(), static_cast<uint32_t>(start.size())) && start == expected;
}

void WriteLogHeader(InstallLogFile& log, const ProductIdentity& product, const std::vector<std::string>& texts,
                    const std::string& uninstallCommand) {
    log.WriteLine(FirstLogLine);
    log.WriteLine("; Please do not delete or alter this file.");
    log.WriteLine("; It is needed whenever you want to update or uninstall " + product.ProductTitle);
    log.WriteLine("; Written by Cobblestow Setup, the installer runtime of this product.");
    log.WriteLine("; The uninstaller and the next setup of the product read it back.");
    log.WriteLine(LogFormatVersion);
    log.WriteLine(product.ProductTitle);
    base::CivilDate released = base::CivilDateOf(product.ReleaseDate);
    log.WriteLine(std::to_string(released.Year));
    log.WriteLine(std::to_string(released.Month));
    log.WriteLine(std::to_string(released.Day));
    log.WriteLine(product.Publisher);
    log.WriteLine(product.ProductName);
    log.WriteLine(product.ProductVersion);
    for (package::TextItem text : package::UninstallerTexts) {
        if (static_cast<size_t>(text.Number) >= texts.size()) throw base::EListError(text.Number);
        log.WriteLine(texts[text.Number]);
    }
    log.WriteLine(uninstallCommand);
}

void WriteFolderSection(InstallLogFile& log, const folders::SpecialFolders& folders) {
    log.WriteLine(std::to_string(folders.Count()));
    for (const auto& entry : folders) {
        log.WriteLine(entry.Name);
        log.WriteLine(entry.Folder.Caption);
        std::string path = WithoutTrailingBackslash(entry.Folder.Path);
        log.WriteLine(entry.Folder.Shared ? "*" + path : path);
    }
}

void WriteComponentSection(InstallLogFile& log, const std::vector<package::TComponent>& components) {
    log.WriteLine(std::to_string(components.size()));
    for (const package::TComponent& component : components) {
        log.WriteLine(component.Name);
        // Gives S, R, SR or an empty line, so each component takes two lines.
        log.WriteLine(std::string(component.Selected ? "S" : "") + (component.Required ? "R" : ""));
    }
}

}  // namespace engine
