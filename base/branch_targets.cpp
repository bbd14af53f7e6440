#include "base/branch_targets.h"

#include <cstdint>

#include "base/le_bytes.h"

namespace base {

void RelativeBranchTargets(unsigned char* image, size_t size) {
    size_t at = 0;
    while (size >= 5 && at <= size - 5) {
        if (image[at] != 0xE8 && image[at] != 0xE9) {
            ++at;
            continue;
        }
        uint32_t target = LoadLe32(image + at + 1);
        StoreLe32(image + at + 1, target - static_cast<uint32_t>(at + 5));
        at += 5;
    }
}

}  // namespace base
