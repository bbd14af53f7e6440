#include "engine/registration/shared_dlls.h"

#include <algorithm>

namespace engine {

namespace {

// The stored counter, read through a 4-byte buffer: a value that does not fit
// counts as none, a shorter one is taken as far as it goes.
std::optional<uint32_t> StoredCount(platform::RegistryKey& key, const std::string& name) {
    auto value = key.QueryValue(name, 4);
    if (!value) return std::nullopt;
    // Bytes combine lowest first: 02 01 gives 0x0102, or 258. An empty value gives 0, which still
    // counts as a stored counter.
    uint32_t count = 0;
    for (size_t i = 0; i < value->Data.size(); ++i)
        count |= static_cast<uint32_t>(static_cast<uint8_t>(value->Data[i])) << (8 * i);
    return count;
}

}  // namespace

uint32_t NextSharedCount(std::optional<uint32_t> stored, const SharedCountFacts& facts) {
    if (facts.CountedBefore) return std::max<uint32_t>(stored.value_or(1), 1);
    // The lower bound matters for a stored 0, which gives 2 and not 1; a stored 3 gives 4.
    if (stored) return std::max<uint32_t>(*stored + 1, 2);
    return facts.ExistedBefore ? 2 : 1;
}

std::optional<uint32_t> SharedCountAfterRelease(uint32_t stored) {
    if (stored <= 1) return std::nullopt;
    return stored - 1;
}

SharedRelease SharedDllRegister::Release(const std::string& path) {
    if (!key_) return SharedRelease::NotCounted;
    std::optional<uint32_t> stored = StoredCount(*key_, path);
    if (!stored) return SharedRelease::NotCounted;
    // A stored 3 is written back as 2; 1 and 0 both leave nothing, so the value is deleted below.
    if (std::optional<uint32_t> left = SharedCountAfterRelease(*stored)) {
        // Whether or not the lower count is written, another installation
        // still counts the file, and so it stays.
        (void)key_->SetDword(path, *left);
        return SharedRelease::StillUsed;
    }
    return key_->DeleteValue(path) ? SharedRelease::Released : SharedRelease::StillUsed;
}

void SharedDllRegister::Open(platform::Registry& registry) {
    auto key = registry.Open(platform::RootKey::LocalMachine, SharedDllsKey, platform::KeyAccess::ReadWrite);
    key_ = key ? std::move(*key) : nullptr;
}

bool SharedDllRegister::Count(const FileRecord& record, const SharedCountFacts& facts,
                              const std::function<void(const platform::OsError&)>& passedOver) {
    if (!key_) return record.Shared;
    std::optional<uint32_t> stored = StoredCount(*key_, record.Path);
    bool shared = record.Shared || stored.has_value();
    if (!shared) return false;
    auto written = key_->SetDword(record.Path, NextSharedCount(stored, facts));
    if (!written && passedOver) passedOver(written.error());
    return true;
}

}  // namespace engine
