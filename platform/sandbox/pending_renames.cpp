#include "platform/sandbox/pending_renames.h"

#include "platform/sandbox/sandbox_files.h"

namespace platform::sandbox {

namespace {

constexpr uint32_t LargestValue = 1 << 24;

std::string NtPath(const std::string& path) { return "\\??\\" + path; }

}  // namespace

Result<void> AppendPendingRename(Registry& registry, const PendingOperation& operation) {
    auto key = registry.Create(RootKey::LocalMachine, SessionManagerKey);
    if (!key) return std::unexpected(key.error());
    std::string data;
    auto existing = (*key)->QueryValue(PendingRenamesValue, LargestValue);
    if (existing && existing->Type == regtype::MultiSz) {
        data = existing->Data;
        // Drop the empty string that ends the list; the new pair goes before it.
        if (data.size() >= 2 && data.ends_with(std::string_view("\0\0", 2))) data.pop_back();
    }
    data += NtPath(operation.From);
    data.push_back('\0');
    if (operation.To) data += (operation.ReplaceExisting ? "!" : "") + NtPath(*operation.To);
    data.push_back('\0');
    data.push_back('\0');
    return (*key)->SetValue(PendingRenamesValue, {regtype::MultiSz, data});
}

std::vector<std::string> MultiStrings(const std::string& data) {
    std::vector<std::string> strings;
    size_t start = 0;
    while (start < data.size()) {
        size_t end = data.find('\0', start);
        if (end == std::string::npos) end = data.size();
        strings.push_back(data.substr(start, end - start));
        start = end + 1;
    }
    // The list ends with an empty string; a pair may hold one too (a deletion).
    if (!strings.empty() && strings.back().empty() && strings.size() % 2 == 1) strings.pop_back();
    return strings;
}

}  // namespace platform::sandbox
