/*
 * Holds the armed rules and settles the fate of each call handed to Decide. The Fail functions
 * only append rules; Decide moves the counters on, tests the rules against them and records a hit.
 * Nothing resets the counters, so a rule armed after its number has gone by no longer matches.
 */
#include "platform/faults/fault_plan.h"

#include "base/ansi.h"
#include "platform/oserror.h"

namespace platform::faults {

const char* CallKindName(CallKind kind) {
    static constexpr const char* names[] = {
        "open",
        "create file",
        "read",
        "write",
        "set the date of",
        "get attributes",
        "set attributes",
        "create folder",
        "remove folder",
        "copy",
        "delete",
        "move",
        "schedule a move",
        "create a temporary file in",
        "get the short name of",
        "get the date of",
        "get the size of",
        "read the version of",
        "get the free space of",
        "read INI section of",
        "write INI file",
        "open key",
        "create key",
        "read value",
        "write value",
        "delete",
        "ask the system",
        "find the final path of",
        "ask the regional settings for",
    };
    // Checks the count only. The table is indexed by the enumerator's value, so a new kind needs
    // its name at the same position.
    static_assert(std::size(names) == CallKindCount);
    return names[static_cast<size_t>(kind)];
}

uint32_t DefaultCode(CallKind kind) {
    switch (kind) {
        case CallKind::Write: return code::DiskFull;
        case CallKind::Read: return code::ReadFault;
        default: return code::AccessDenied;
    }
}

void FaultPlan::FailNth(CallKind kind, uint64_t n, std::optional<uint32_t> code) { nth_.push_back({kind, n, code}); }

void FaultPlan::FailCall(uint64_t n, std::optional<uint32_t> code) { nth_.push_back({std::nullopt, n, code}); }

void FaultPlan::FailPath(std::string path, std::optional<uint32_t> code) { paths_.push_back({std::move(path), code}); }

std::optional<uint32_t> FaultPlan::Decide(CallKind kind, const std::string& path) {
    // Both counters move before the rules are tested, so the first call is 1. After an open and
    // two reads, the second read has number 3 and ofKind 2.
    uint64_t number = ++counted_;
    uint64_t ofKind = ++perKind_[static_cast<size_t>(kind)];
    std::optional<uint32_t> failure;
    // No early exit: the last matching rule sets the code, and a path rule wins over a numbered
    // one.
    for (const NthRule& rule : nth_) {
        bool matches = rule.Kind ? (*rule.Kind == kind && rule.N == ofKind) : rule.N == number;
        if (matches) failure = rule.Code.value_or(DefaultCode(kind));
    }
    for (const PathRule& rule : paths_)
        if (base::AnsiSameText(rule.Path, path)) failure = rule.Code.value_or(DefaultCode(kind));
    if (failure) failures_.push_back({kind, path, number, *failure});
    return failure;
}

}  // namespace platform::faults
