/*
 * Keeps a table of open handles and grants or refuses further opens by comparing access and share
 * bits. TryOpen registers a handle and returns a Ticket; destroying that Ticket, or moving another
 * into it, calls Release with the stored key and id. A registered Ticket holds the table by
 * shared_ptr, so the table outlives it.
 */
#include "platform/sandbox/open_files.h"

#include "base/ansi.h"

namespace platform::sandbox {

OpenFiles::Ticket::Ticket(std::shared_ptr<OpenFiles> table, std::string key, uint64_t id)
    : table_(std::move(table)), key_(std::move(key)), id_(id) {}

// Moving the shared_ptr leaves other.table_ null, which keeps the emptied ticket's destructor from
// releasing the same id.
OpenFiles::Ticket::Ticket(Ticket&& other) noexcept
    : table_(std::move(other.table_)), key_(std::move(other.key_)), id_(other.id_) {}

OpenFiles::Ticket& OpenFiles::Ticket::operator=(Ticket&& other) noexcept {
    if (this != &other) {
        if (table_) table_->Release(key_, id_);
        table_ = std::move(other.table_);
        key_ = std::move(other.key_);
        id_ = other.id_;
    }
    return *this;
}

OpenFiles::Ticket::~Ticket() {
    if (table_) table_->Release(key_, id_);
}

std::string OpenFiles::KeyOf(const std::string& hostPath) { return base::AnsiLowerCase(hostPath); }

std::unique_ptr<OpenFiles::Ticket> OpenFiles::TryOpen(const std::string& hostPath, uint32_t accessBits,
                                                      uint32_t shareBits) {
    std::string key = KeyOf(hostPath);
    auto [first, last] = open_.equal_range(key);
    for (auto it = first; it != last; ++it) {
        const Handle& held = it->second.second;
        // Both directions must fit. Against a held handle with Access 1 and Share 1, an open with
        // access 2 fails the first test, and one with access 1 and share 2 fails the second.
        if ((accessBits & ~held.Share) != 0 || (held.Access & ~shareBits) != 0) return nullptr;
    }
    uint64_t id = nextId_++;
    open_.emplace(key, std::make_pair(id, Handle{accessBits, shareBits}));
    // shared_from_this needs this object to be owned by a shared_ptr already.
    return std::make_unique<Ticket>(shared_from_this(), key, id);
}

bool OpenFiles::Blocks(const std::string& hostPath, uint32_t accessBits) const {
    auto [first, last] = open_.equal_range(KeyOf(hostPath));
    for (auto it = first; it != last; ++it)
        if ((accessBits & ~it->second.second.Share) != 0) return true;
    return false;
}

void OpenFiles::Release(const std::string& key, uint64_t id) {
    auto [first, last] = open_.equal_range(key);
    for (auto it = first; it != last; ++it) {
        if (it->second.first == id) {
            open_.erase(it);
            return;
        }
    }
}

}  // namespace platform::sandbox
