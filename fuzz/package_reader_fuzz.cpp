// Feeds arbitrary bytes to the whole package reader as a setup package, then
// streams and checks every file data block it names. Any exception of the system's own
// is a clean refusal; anything else (a crash, a foreign exception, a leak, a
// hang or a huge allocation) is a finding.
#include <cstddef>
#include <cstdint>
#include <string>

#include "base/errors.h"
#include "tests/support/memory_files.h"
#include "package/read_everything.h"

namespace {

class NoVolumes : public package::VolumePrompt {
public:
    void AskForVolume(int32_t, const std::string& path) override { throw base::Exception("missing volume " + path); }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    test_support::MemoryFileSystem files;
    files.Put("C:\\setup.exe", std::string(reinterpret_cast<const char*>(data), size));
    NoVolumes prompt;
    package::Package p(files, prompt, "C:\\setup.exe");
    try {
        package::ReadEverything(p);
    } catch (const base::Exception&) {
    }
    return 0;
}
