// The registry section: each logged value is deleted, each logged whole key
// ("*") deleted with its subkeys where a log may remove it, and the keys
// left empty go too. The lines of the installation's own registration are
// left to the end of the uninstallation (registration_removal.h).
#pragma once
#include <string>
#include <vector>

#include "platform/registry.h"
#include "uninstall/progress.h"
#include "uninstall/report.h"

namespace uninstall {

// What the registration of the installation tells of the log's registry
// section: the entry that names this log (found by the log's path, not by
// the product name the log gives) holds the digest of the section as it was
// written.
enum class RegistryRecord {
    Matches,  // the lines are those the installation wrote: each is acted on
    Differs,  // the section was changed since: none is acted on
    Missing,  // an installation from before the digest, or no entry names
              // this log: values only below Software\Maker outside the keys
              // Windows and others rely on, whole keys as MayRemoveWholeKey says
};
RegistryRecord CheckRegistryRecord(platform::Registry& registry, const std::string& logPath,
                                   const std::vector<std::string>& lines);

void RemoveRegistryLines(platform::Registry& registry, const std::vector<std::string>& lines,
                         const std::string& productName, UninstallReport& report, ProgressCounter& progress,
                         RegistryRecord record = RegistryRecord::Matches);

}  // namespace uninstall
