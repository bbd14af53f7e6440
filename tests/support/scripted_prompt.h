// A volume prompt for tests: counts the requests and runs an action for each,
// such as putting the missing file in place.
#pragma once
#include <functional>
#include "base/errors.h"
#include <string>
#include <vector>

#include "package/volumes.h"

namespace test_support {

class ScriptedPrompt : public package::VolumePrompt {
public:
    std::function<void(int32_t, const std::string&)> OnAsk;
    std::vector<int32_t> Asked;
    size_t GiveUpAfter = 10;

    void AskForVolume(int32_t number, const std::string& path) override {
        Asked.push_back(number);
        if (Asked.size() > GiveUpAfter) throw base::Exception("volume " + path + " never arrived");
        if (OnAsk) OnAsk(number, path);
    }
};

}  // namespace test_support
