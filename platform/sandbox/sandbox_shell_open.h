// The "open" role of the sandbox: requests are recorded, nothing is started.
#pragma once
#include <vector>

#include "platform/shell_open.h"

namespace platform::sandbox {

class SandboxShellOpen : public ShellOpen {
public:
    bool Open(const OpenRequest& request) override {
        requests_.push_back(request);
        return accepted_;
    }

    // Every request, in order.
    const std::vector<OpenRequest>& Requests() const { return requests_; }
    void SetAccepted(bool accepted) { accepted_ = accepted; }

private:
    std::vector<OpenRequest> requests_;
    bool accepted_ = true;
};

}  // namespace platform::sandbox
