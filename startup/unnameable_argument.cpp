#include "startup/unnameable_argument.h"

#include "base/ansi.h"
#include "startup/exit_codes.h"
#include "startup/program_entry.h"

namespace startup {

EntryRefusal RefusalOf(const platform::UnnameableArgument& argument) {
    const platform::UnnameablePath& path = argument.Reason;
    if (argument.Switch.empty() && argument.Index == 1)
        return {platform::UnnameableMessage(path, UnopenablePackagePrefix), exit_code::EntryStopped};
    std::string opening = base::AnsiSameText(argument.Switch, "/D=")     ? "The setup cannot install into the folder "
                          : base::AnsiSameText(argument.Switch, "/LOG=") ? "The setup cannot write its log to "
                                                                         : "The setup cannot use ";
    return {platform::UnnameableMessage(path, opening), exit_code::WrongUsage};
}

}  // namespace startup
