#include "engine/startup_files.h"

#include "base/errors.h"
#include "engine/core/os_failure.h"
#include "engine/core/path_text.h"
#include "package/compressed.h"

namespace engine {

namespace {

// The file at `path`, deleted again unless Keep is called.
class NewFile {
public:
    NewFile(platform::FileStore& files, const std::string& path) : files_(files), path_(path) {
        handle_ = ValueOrRaise(files.OpenForWriting(path, platform::Disposition::CreateAlways, platform::share::Read));
    }
    ~NewFile() {
        // Closed first, because the handle was opened sharing only reading, which bars deletion
        // while it is open.
        handle_.reset();
        // A part-written start-up file that cannot be deleted is left; the failure
        // that brought us here is what is reported.
        if (!kept_) (void)files_.Delete(path_);
    }
    platform::WritableFile& Handle() { return *handle_; }
    void Keep() {
        handle_.reset();
        kept_ = true;
    }

private:
    platform::FileStore& files_;
    std::string path_;
    std::unique_ptr<platform::WritableFile> handle_;
    bool kept_ = false;
};

}  // namespace

std::string UniqueTempPath(platform::FileSystem& files, const std::string& tempFolder, const std::string& name) {
    std::string candidate = tempFolder + name;
    if (!files.FileExists(candidate)) return candidate;
    std::string extension = ExtensionOf(candidate);
    // The number always joins the original stem: with logo.bmp and logo2.bmp taken, the next try
    // is logo3.bmp, not logo23.bmp.
    std::string stem = candidate.substr(0, candidate.size() - extension.size());
    for (int k = 2;; ++k) {
        candidate = stem + std::to_string(k) + extension;
        if (!files.FileExists(candidate)) return candidate;
    }
}

size_t ExtractStartupFile(package::Package& package, StartupFileTarget& target, const std::string& name) {
    std::string path = UniqueTempPath(target.Files, target.TempFolder, name);
    size_t index = target.TempFileNames.size();
    target.TempFileNames.push_back(name);
    target.TempFilePaths.push_back(path);
    ExtractBlockToFile(package, target.Files, path);
    return index;
}

void ExtractBlockToFile(package::Package& package, platform::FileStore& files, const std::string& path) {
    try {
        // Inflated before the file is made, so a damaged block raises without touching anything at
        // the path.
        std::string data = package::ReadCompressedBlock(package);
        NewFile file(files, path);
        if (auto written = platform::WriteAll(file.Handle(), data); !written) RaiseOsError(written.error());
        file.Keep();
    } catch (const std::exception& e) {
        throw base::Exception("An error occurred while trying to extract " + path + " from the setup package:\r" +
                              e.what());
    }
}

}  // namespace engine
