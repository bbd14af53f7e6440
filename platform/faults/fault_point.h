// The first line of every wrapped call of the faulty files and registry:
// returns the failure the plan decides for this call before the wrapped call
// runs. It names the wrapper's members plan_ and texts_.
#pragma once
#include "platform/faults/faulty_host.h"

#define FAULT_POINT(kind, path)                                                                                \
    do {                                                                                                       \
        if (auto injected = Injected(plan_, texts_, kind, path)) return std::unexpected(std::move(*injected)); \
    } while (0)
