#include "uninstall/file_removal.h"

#include "engine/log/install_log_reader.h"
#include "engine/core/path_text.h"

namespace uninstall {

namespace {

bool IsTypeLibrary(const std::string& path) { return base::AnsiSameText(engine::ExtensionOf(path), ".tlb"); }

std::string ServerFailure(const platform::ServerRegistration& result) {
    switch (result.Outcome) {
        case platform::ServerOutcome::Refused: return "its unregistration refused";
        case platform::ServerOutcome::NoEntryPoint: return "it has no unregistration routine";
        case platform::ServerOutcome::NotLoaded: return "it could not be loaded: " + result.Detail;
        case platform::ServerOutcome::Faulted: return "its unregistration failed: " + result.Detail;
        case platform::ServerOutcome::Registered: break;
    }
    return "";
}

}  // namespace

FileRemoval::FileRemoval(platform::Host& host, const ProductFolders& folders, engine::RestartOperations& restart,
                         std::string programPath, UninstallReport& report)
    : host_(host), folders_(folders), restart_(restart), programPath_(std::move(programPath)), report_(report) {
    auto key =
        host_.Registry.Open(platform::RootKey::LocalMachine, engine::SharedDllsKey, platform::KeyAccess::ReadWrite);
    if (key) sharedDlls_ = std::move(*key);
    register_.Open(host_.Registry);
}

void FileRemoval::Plan(const std::vector<std::string>& files) {
    for (const std::string& path : files) {
        // Paths that compare equal share one decision, so a file logged twice has its counter
        // released once.
        if (decisions_.contains(path)) continue;
        order_.push_back(path);
        decisions_[path] = Decide(path);
    }
}

FileRemoval::Decision FileRemoval::Decide(const std::string& path) {
    Decision decision;
    bool self = !programPath_.empty() && base::AnsiSameText(path, programPath_);
    if (!engine::IsFullPath(path)) {
        report_.Keep(path, "not a full path");
        decision.Fate = FileFate::Refused;
        return decision;
    }
    if (sharedDlls_) {
        if (auto count = platform::QueryDword(*sharedDlls_, path)) {
            decision.Counted = true;
            decision.Count = *count;
        }
    }
    if (!self) {
        if (auto why = folders_.WhyNotRemovable(path)) {
            // The product's use still comes off the counter of a file that
            // stays: otherwise it would count a product that is gone.
            decision.Fate = FileFate::Refused;
            decision.Why = *why;
            if (!decision.Counted && host_.Files.FileExists(path)) report_.Keep(path, *why);
            return decision;
        }
    }
    if (decision.Counted && engine::SharedCountAfterRelease(decision.Count)) decision.Fate = FileFate::CountDown;
    else if (self) decision.Fate = FileFate::Self;
    else decision.Fate = host_.Files.FileExists(path) ? FileFate::Remove : FileFate::Missing;
    return decision;
}

void FileRemoval::Unregister(const std::vector<std::string>& registrations, ProgressCounter& progress) {
    // Progress moves for skipped entries too. Files that are only counted down stay registered,
    // because others still use them.
    for (auto it = registrations.rbegin(); it != registrations.rend(); ++it) {
        progress.Advance();
        const std::string& path = *it;
        auto decision = decisions_.find(path);
        if (decision == decisions_.end() || decision->second.Fate != FileFate::Remove) continue;
        if (IsTypeLibrary(path)) {
            auto removed = host_.Shell.UnregisterTypeLibrary(path);
            if (!removed) report_.Keep("the registration of the type library " + path, removed.error().Text);
            continue;
        }
        platform::ServerRegistration result = host_.Shell.UnregisterServer(path);
        if (result.Outcome != platform::ServerOutcome::Registered)
            report_.Keep("the registration of " + path, ServerFailure(result));
    }
}

void FileRemoval::Remove(ProgressCounter& progress) {
    for (const std::string& path : order_) {
        progress.Advance();
        Apply(path, decisions_[path]);
    }
}

void FileRemoval::Apply(const std::string& path, const Decision& decision) {
    switch (decision.Fate) {
        case FileFate::CountDown:
            // The file stays in any case: only this product's use comes off its
            // counter, and a counter that cannot be written still counts it.
            (void)Release(path, decision);
            return;
        case FileFate::Self: selfRemovalDue_ = Release(path, decision); return;
        case FileFate::Remove:
            if (Release(path, decision)) Delete(path);
            else report_.Keep(path, "its shared-file counter could not be removed");
            return;
        case FileFate::Missing:
            // The file is gone already: its counter comes down if it can, and
            // one that cannot only counts a file that is no longer there.
            (void)Release(path, decision);
            return;
        case FileFate::Refused:
            if (decision.Counted && register_.Release(path) != engine::SharedRelease::StillUsed &&
                host_.Files.FileExists(path))
                report_.Keep(path, decision.Why);
            return;
    }
}

bool FileRemoval::Release(const std::string& path, const Decision& decision) {
    // An uncounted file succeeds without touching the register.
    return !decision.Counted || register_.Release(path) != engine::SharedRelease::StillUsed;
}

void FileRemoval::Delete(const std::string& path) {
    // The file may have gone since Plan looked.
    if (!host_.Files.FileExists(path)) return;
    auto deleted = host_.Files.Delete(path);
    if (!deleted && deleted.error().Code == platform::code::AccessDenied) {
        // A read-only file: the installation may have copied the attribute.
        if (host_.Files.SetAttributes(path, platform::attr::Normal)) deleted = host_.Files.Delete(path);
    }
    if (deleted) {
        // Only a real deletion counts; a file scheduled for the next start still occupies its
        // folder.
        emptied_.insert(engine::FolderPartOf(path));
        return;
    }
    // Reached with the error of the last attempt, which is reported only if scheduling fails as
    // well.
    if (restart_.ScheduleDeletion(path)) report_.Scheduled.push_back(path);
    else report_.Keep(path, deleted.error().Text);
}

}  // namespace uninstall
