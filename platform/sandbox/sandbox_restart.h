// The restart role of the sandbox: a restart is only recorded, and granted
// unless a test says otherwise.
#pragma once
#include <vector>

#include "platform/restart.h"

namespace platform::sandbox {

class SandboxRestart : public SystemRestart {
public:
    enum class Way { WithPrivilege, Plain };

    bool RestartWithPrivilege() override { return Record(Way::WithPrivilege); }
    bool Restart() override { return Record(Way::Plain); }

    // Every restart asked for, in order.
    const std::vector<Way>& Requests() const { return requests_; }
    void SetGranted(bool granted) { granted_ = granted; }

private:
    bool Record(Way way) {
        requests_.push_back(way);
        return granted_;
    }

    std::vector<Way> requests_;
    bool granted_ = true;
};

}  // namespace platform::sandbox
