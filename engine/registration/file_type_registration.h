// Associating file types with installed programs, and the file-type section
// of the install log. Every record of that section keeps the values the
// registry held before the first installation that associated the type, so
// that an update copies them forward from the previous log and the
// uninstaller can put them back:
//
//   extension                         .txt
//   class description before          (empty when there was none)
//   class description written
//   "DefaultIcon" before
//   icon written (path,index)         the line before again without an icon
//   per action: verb, command before, command written
//   %
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/ui.h"
#include "package/filetypes.h"
#include "platform/registry.h"

namespace engine {

using LineSink = std::function<void(const std::string&)>;

struct FileTypeContext {
    platform::Registry& Registry;
    const std::vector<std::string>& InstalledPaths;  // by file number; empty: not installed in this run
    LineSink WriteLine;                              // the install log
    ProgressRow* Gauge = nullptr;                    // counts file types
    std::function<void()> Repaint;
};

// The class a type gets when its extension names none yet: the extension
// without its first character, then "file" (".txt" gives "txtfile").
std::string DefaultClassName(const std::string& extension);

// The program's command: its path in double quotes, a blank, the arguments.
std::string ActionCommand(const std::string& programPath, const std::string& arguments);

// Writes each type's record and associates it, in list order:
// - a type the package no longer has, or one the user unticked that the
//   previous installation associated, has its previous record copied into
//   the log and the registry is left alone;
// - an unticked type, or one without an action whose program is installed
//   in this run, is passed over;
// - any other is associated: its extension points at its class (a new one,
//   DefaultClassName, when there was none), and the class gets the
//   description, the icon and the commands, each logged with the value it
//   replaced (or the previous log's value, when the previous installation
//   associated the type). Registry failures are passed over as noted on
//   each step; a type whose extension cannot be pointed at a class is
//   skipped without advancing the gauge.
void RegisterFileTypes(const package::FileTypeList& types, const FileTypeContext& context);

}  // namespace engine
