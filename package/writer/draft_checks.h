// The checks that a draft fits the package format, run before anything is
// written. Each failure is a base::Exception naming the item at fault.
#pragma once
#include <string>

#include "package/writer/writer.h"

namespace package::writer {

void CheckDraft(const PackageDraft& draft);

// Throws the writer's exception for an item the format cannot hold.
[[noreturn]] void Refuse(const std::string& problem);

}  // namespace package::writer
