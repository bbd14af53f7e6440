// Which calls of a faulty host fail, and the count of the calls it has seen.
//
// Every call that can fail is counted, overall and per kind, from 1. A plan
// fails the n-th call of a kind, the n-th call of any kind, or every call on
// a path. A fault loop arms FailCall(1), (2), (3) ... on fresh runs of one
// scenario until a run ends with no failure hit (Hit() false): by then the
// scenario has met a failure at every call it makes.
#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace platform::faults {

enum class CallKind {
    OpenRead,
    CreateFile,  // OpenForWriting, either disposition
    Read,
    Write,
    SetDate,  // on an open file or by path
    GetAttributes,
    SetAttributes,
    CreateFolder,
    RemoveFolder,
    Copy,
    Delete,
    Move,           // Move without DelayUntilReboot
    MoveAtRestart,  // Move with DelayUntilReboot
    MakeTempFile,
    ShortPath,
    GetDate,
    Length,
    FileVersion,
    FreeSpace,
    ReadIni,
    WriteIni,
    RegistryOpen,
    RegistryCreate,
    RegistryQuery,
    RegistrySet,
    RegistryDelete,  // a value or a key
    SystemQuery,     // Windows, system and temp folder, program path
    FinalPath,
    LocaleQuery,  // a date, a time or the decimal separator in the user's format
    Count
};

inline constexpr size_t CallKindCount = static_cast<size_t>(CallKind::Count);

// A lower-case name of the kind, such as "create file"; the failure's operation.
const char* CallKindName(CallKind kind);

// The Win32 code a failure of this kind carries unless the plan names one:
// DiskFull for writes, ReadFault for reads, AccessDenied for the rest.
uint32_t DefaultCode(CallKind kind);

struct FailedCall {
    CallKind Kind;
    std::string Path;
    uint64_t Number;  // among all counted calls
    uint32_t Code;
};

class FaultPlan {
public:
    void FailNth(CallKind kind, uint64_t n, std::optional<uint32_t> code = std::nullopt);
    void FailCall(uint64_t n, std::optional<uint32_t> code = std::nullopt);
    // `path` as the call names it (a file path; a registry key's full path,
    // with "\" and the value name for value calls), without regard to case.
    void FailPath(std::string path, std::optional<uint32_t> code = std::nullopt);

    uint64_t CallsCounted() const { return counted_; }
    uint64_t CallsOf(CallKind kind) const { return perKind_[static_cast<size_t>(kind)]; }
    const std::vector<FailedCall>& Failures() const { return failures_; }
    bool Hit() const { return !failures_.empty(); }

    // Counts one call and tells whether it fails, with which code.
    std::optional<uint32_t> Decide(CallKind kind, const std::string& path);

private:
    struct NthRule {
        std::optional<CallKind> Kind;  // none: any kind
        uint64_t N;
        std::optional<uint32_t> Code;
    };
    struct PathRule {
        std::string Path;
        std::optional<uint32_t> Code;
    };

    std::vector<NthRule> nth_;
    std::vector<PathRule> paths_;
    uint64_t counted_ = 0;
    std::array<uint64_t, CallKindCount> perKind_{};
    std::vector<FailedCall> failures_;
};

}  // namespace platform::faults
