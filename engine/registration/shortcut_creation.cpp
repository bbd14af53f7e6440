/*
 * Builds shell links and internet shortcuts from their records, looking up targets and icons by
 * file number in the list of installed paths. Both kinds make their folder first and then save. A
 * shell link goes through the shell object, while an internet shortcut is composed as text and
 * written directly; failures of either leave as exceptions.
 */
#include "engine/registration/shortcut_creation.h"

#include "base/errors.h"
#include "engine/core/folder_creation.h"
#include "engine/core/os_failure.h"
#include "engine/core/path_text.h"

namespace engine {

namespace {

constexpr size_t DriveRootLength = 3;  // "C:\"

const std::string* InstalledPath(const std::vector<std::string>& installedPaths, uint16_t fileNumber) {
    if (fileNumber == package::NoFile || fileNumber >= installedPaths.size()) return nullptr;
    const std::string& path = installedPaths[fileNumber];
    return path.empty() ? nullptr : &path;
}

}  // namespace

std::string LinkWorkingDirectory(const std::string& targetPath) {
    std::string folder = FolderPartOf(targetPath);
    // For "C:\App\a.exe" the folder "C:\App\" has 7 characters and loses its backslash; "C:\" has
    // exactly 3 and keeps it, since "C:" alone means the current folder of that drive.
    return folder.size() > DriveRootLength ? WithoutTrailingBackslash(folder) : folder;
}

platform::ShellLink ShellLinkFor(const ShortcutRecord& shortcut, const std::string& targetPath,
                                 const std::vector<std::string>& installedPaths) {
    platform::ShellLink link;
    link.Description = shortcut.Description;
    link.Arguments = shortcut.Arguments;
    link.Path = targetPath;
    link.WorkingDirectory = LinkWorkingDirectory(targetPath);
    // Without an icon file of its own the link keeps the index but no icon path. When an icon file
    // is named but not installed, neither is set, so its index is not applied to some other file.
    if (shortcut.IconFile == package::NoFile) {
        link.IconIndex = shortcut.IconIndex;
    } else if (const std::string* icon = InstalledPath(installedPaths, shortcut.IconFile)) {
        link.IconPath = *icon;
        link.IconIndex = shortcut.IconIndex;
    }
    return link;
}

std::string FinalLinkPath(const ShortcutRecord& shortcut) {
    if (shortcut.Name.empty()) return shortcut.LinkPath;
    return FolderPartOf(shortcut.LinkPath) + shortcut.Name + ".lnk";
}

std::string ShellLinkFailure(const platform::LinkFailure& failure, const std::string& linkPath) {
    switch (failure.Step) {
        case platform::LinkStep::CreateShellLink: return "Cannot create IShellLink";
        case platform::LinkStep::QueryPersistFile: return "Cannot create IPersistFile";
        default: return "Cannot save " + linkPath;
    }
}

std::string CreateShortcut(const ShortcutContext& context, const ShortcutRecord& shortcut) {
    // Checked before the folder is made, so a shortcut without an installed target leaves no empty
    // folder behind.
    const std::string* target = InstalledPath(context.InstalledPaths, shortcut.Target);
    if (!target)
        throw base::Exception("The shortcut " + FinalLinkPath(shortcut) + " points at a file that is not installed.");
    platform::ShellLink link = ShellLinkFor(shortcut, *target, context.InstalledPaths);
    // The folder of LinkPath serves the final path too, because a name replaces only the last part
    // of the path.
    EnsureFolder(context.Files, context.Messages, FolderPartOf(shortcut.LinkPath));
    std::string path = FinalLinkPath(shortcut);
    if (auto saved = context.Shell.SaveLink(link, path); !saved)
        throw base::Exception(ShellLinkFailure(saved.error(), path));
    return path;
}

std::string InternetShortcutText(const UrlRecord& url, const std::vector<std::string>& installedPaths) {
    std::string text = "[InternetShortcut]\r\nURL=" + url.URL + "\r\n";
    if (const std::string* icon = InstalledPath(installedPaths, url.IconFile))
        text += "IconFile=" + *icon + "\r\nIconIndex=" + std::to_string(url.IconIndex) + "\r\n";
    return text;
}

void CreateInternetShortcut(const ShortcutContext& context, const UrlRecord& url) {
    EnsureFolder(context.Files, context.Messages, FolderPartOf(url.Path));
    auto file = context.Files.OpenForWriting(url.Path, platform::Disposition::CreateAlways, platform::share::None);
    if (!file) RaiseOsError(file.error());
    auto written = platform::WriteAll(**file, InternetShortcutText(url, context.InstalledPaths));
    // The file must be closed before the deletion below: it was opened without sharing, and
    // Windows would refuse to delete it while this handle is open.
    file->reset();
    if (!written) {
        (void)context.Files.Delete(url.Path);  // no half-written shortcut stays behind
        RaiseOsError(written.error());
    }
}

}  // namespace engine
