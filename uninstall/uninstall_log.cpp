/*
 * Copies what the install log reader delivers into an UninstallLog. The reader calls the collector
 * for each entry, and the collector appends to the lists, so they keep the order of the calls.
 * Only folder paths are changed on the way.
 */
#include "uninstall/uninstall_log.h"

namespace uninstall {

namespace {

class UninstallLogCollector : public engine::InstallLogVisitor {
public:
    explicit UninstallLogCollector(UninstallLog& log) : log_(log) {}

    void Release(const engine::LogRelease& release) override { log_.Release = release; }
    void UninstallerTexts(const engine::LogUninstallerTexts& texts) override { log_.Texts = texts; }

    void Folder(const std::string& name, const std::string& caption, const std::string& path) override {
        LoggedFolder folder{name, caption, path, false};
        // "*C:\Common\App\" is stored as "C:\Common\App" with Shared set; the mark must go, or the
        // path could not be compared with real folders.
        if (folder.Path.starts_with('*')) {
            folder.Shared = true;
            folder.Path.erase(0, 1);
        }
        if (folder.Path.ends_with('\\')) folder.Path.pop_back();
        log_.Folders.push_back(std::move(folder));
    }

    void File(std::string path) override { log_.Files.push_back(std::move(path)); }
    void RegistryLine(std::string line) override { log_.RegistryLines.push_back(std::move(line)); }
    void FileType(const engine::LogFileType& type) override { log_.FileTypes.push_back({type, {}}); }
    // An action belongs to the file type delivered last, so a FileType call must come first:
    // back() needs a list that is not empty.
    void Action(const engine::LogAction& action) override { log_.FileTypes.back().Actions.push_back(action); }
    bool WantsRegistration() const override { return true; }
    void Registration(std::string path) override { log_.Registrations.push_back(std::move(path)); }

private:
    UninstallLog& log_;
};

}  // namespace

UninstallLog ReadUninstallLog(engine::LineSource& lines) {
    UninstallLog log;
    // The collector holds a reference to the log, which therefore has to be declared before it.
    UninstallLogCollector collector(log);
    log.Reading = engine::ReadInstallLog(lines, collector);
    return log;
}

}  // namespace uninstall
