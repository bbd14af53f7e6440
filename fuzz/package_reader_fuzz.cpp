// Feeds arbitrary bytes to the whole package reader as a setup package, then
// streams every file data block it names. Any exception of the system's own
// is a clean refusal; anything else (a crash, a foreign exception, a leak, a
// hang or a huge allocation) is a finding.
#include <cstddef>
#include <cstdint>
#include <string>

#include "base/errors.h"
#include "package/contents.h"
#include "package/streams.h"
#include "tests/support/memory_files.h"

namespace {

class NoVolumes : public package::VolumePrompt {
public:
    void AskForVolume(int32_t, const std::string& path) override {
        throw base::Exception("missing volume " + path);
    }
};

void StreamFile(package::Package& p, int32_t position) {
    p.SeekPackage(position);
    package::TSetupDataFileStream counted(p);
    unsigned char raw[4];
    p.ReadPackage(raw, 4);
    counted.Remaining = static_cast<int32_t>(raw[0] | raw[1] << 8 | raw[2] << 16 | static_cast<uint32_t>(raw[3]) << 24);
    package::TDecompressionStream inflater(counted);
    static char buffer[65536];
    while (inflater.Read(buffer, sizeof buffer) > 0) {
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    test_support::MemoryFileSystem files;
    files.Put("C:\\setup.exe", std::string(reinterpret_cast<const char*>(data), size));
    NoVolumes prompt;
    package::Package p(files, prompt, "C:\\setup.exe");
    try {
        package::PackageContents contents = package::ReadPackageContents(p);
        package::UpdateRequired(contents.Components);
        for (const auto& component : contents.Components)
            for (const auto& child : component.Folders->Children)
                package::DecodeEntries(child.second->Entries, child.first);
        for (int32_t position : contents.Files.FileDataPos) {
            if (position < 0) continue;
            try {
                StreamFile(p, position);
            } catch (const base::Exception&) {
            }
        }
    } catch (const base::Exception&) {
    }
    return 0;
}
