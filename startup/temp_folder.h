// Where the start-up files go for the run: the package loader's rule, which
// the program's main window and PreparePackage both follow.
#pragma once
#include "engine/package_loader.h"

namespace startup {

using engine::ChooseTempFolder;

}  // namespace startup
