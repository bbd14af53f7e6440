// A progress row that records every position it is moved to.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/ui.h"

namespace test_support {

class RecordingRow : public engine::ProgressRow {
public:
    void SetCaption(const std::string&) override {}
    void SetMaximum(int64_t) override {}
    void SetPosition(int64_t position) override { Positions.push_back(position); }
    int64_t Position() const override { return Positions.empty() ? 0 : Positions.back(); }
    std::vector<int64_t> Positions;
};

}  // namespace test_support
