// SHA-256 (FIPS 180-4), fed piece by piece: the digest that seals the later
// volumes of a split package into its first one (package/volume_seal.h).
#pragma once
#include <array>
#include <cstdint>
#include <string_view>

namespace base {

using Sha256Digest = std::array<uint8_t, 32>;

class Sha256 {
public:
    Sha256();
    void Update(std::string_view bytes);
    // The digest of everything fed; the object is spent afterwards.
    Sha256Digest Final();

private:
    void Block(const uint8_t* block);

    std::array<uint32_t, 8> state_;
    std::array<uint8_t, 64> pending_{};
    size_t pendingSize_ = 0;
    uint64_t length_ = 0;  // in bytes
};

Sha256Digest Sha256Of(std::string_view bytes);

}  // namespace base
