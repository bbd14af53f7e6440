// The sandbox's optional disk size: writes beyond it fail with DiskFull, and
// the free space reported is what is left of it.
#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>

namespace platform::sandbox {

class DiskQuota {
public:
    explicit DiskQuota(std::filesystem::path root) : root_(std::move(root)) {}

    // Every drive of the sandbox shares one disk of `bytes`; none: no limit.
    void SetLimit(std::optional<uint64_t> bytes);
    const std::optional<uint64_t>& Limit() const { return limit_; }

    // Measures the bytes the sandbox's files take now. Operations that change
    // sizes call it first, so files changed from outside are counted too.
    void Measure();
    // Whether `growth` more bytes fit; when they do they are counted as used.
    bool Take(uint64_t growth);
    // What is left of the limit (after measuring).
    uint64_t Free();

private:
    std::filesystem::path root_;
    std::optional<uint64_t> limit_;
    uint64_t used_ = 0;
};

}  // namespace platform::sandbox
