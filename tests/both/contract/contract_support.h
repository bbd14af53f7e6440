// Helpers shared by the contract tests: the code of a result (0 for success),
// so that tables of cases can name what Windows answers.
#pragma once
#include <cstdint>

#include "platform/oserror.h"

namespace contract {

template <class T>
uint32_t CodeOf(const platform::Result<T>& result) {
    return result ? 0 : result.error().Code;
}

}  // namespace contract
