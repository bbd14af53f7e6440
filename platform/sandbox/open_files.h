// Windows' share modes for the sandbox: the table of open handles that decides
// whether a new open, a deletion or a move conflicts with a handle already open.
#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>

namespace platform::sandbox {

// Access bits of an open, aligned with the share bits (share::Read ...).
namespace access {
inline constexpr uint32_t Read = 1;
inline constexpr uint32_t Write = 2;
inline constexpr uint32_t Delete = 4;
}  // namespace access

class OpenFiles : public std::enable_shared_from_this<OpenFiles> {
public:
    // Holds one registered handle; releasing it ends the registration.
    class Ticket {
    public:
        Ticket() = default;
        Ticket(std::shared_ptr<OpenFiles> table, std::string key, uint64_t id);
        Ticket(Ticket&& other) noexcept;
        Ticket& operator=(Ticket&& other) noexcept;
        ~Ticket();

    private:
        std::shared_ptr<OpenFiles> table_;
        std::string key_;
        uint64_t id_ = 0;
    };

    // Registers an open of `hostPath` with `accessBits` and `shareBits`, or
    // returns nothing when it conflicts with a handle already open: the new
    // open asks for what an open handle does not share, or does not share
    // what an open handle has.
    std::unique_ptr<Ticket> TryOpen(const std::string& hostPath, uint32_t accessBits, uint32_t shareBits);
    // Whether an operation needing `accessBits` while sharing everything (a
    // deletion, a rename) conflicts with an open handle.
    bool Blocks(const std::string& hostPath, uint32_t accessBits) const;

private:
    struct Handle {
        uint32_t Access, Share;
    };
    static std::string KeyOf(const std::string& hostPath);
    void Release(const std::string& key, uint64_t id);

    std::multimap<std::string, std::pair<uint64_t, Handle>> open_;
    uint64_t nextId_ = 1;
};

}  // namespace platform::sandbox
