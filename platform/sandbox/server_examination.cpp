/*
 * Judges a server library from its bytes alone. ExamineServer opens the file, wraps it in a byte
 * range for the PE reader, and checks the image kind before the export; the first check that fails
 * decides the outcome.
 */
#include "platform/sandbox/server_examination.h"

#include <algorithm>

#include "base/pe_exports.h"
#include "base/pe_image.h"

namespace platform::sandbox {

namespace {

// The texts LoadLibraryA gives for a missing module (ERROR_MOD_NOT_FOUND)
// and for a file that is no library of this process's kind
// (ERROR_BAD_EXE_FORMAT).
constexpr const char* ModNotFoundText = "The specified module could not be found.";
// The "%1" is part of the text as returned; nothing here fills it in.
constexpr const char* BadExeFormatText = "%1 is not a valid Win32 application.";

// The bytes of an open file, read through the sandbox's own file role.
class OpenFileRange : public base::ByteRange {
public:
    // Keeps a reference, so the file must stay open as long as the range is used.
    OpenFileRange(File& file, uint64_t size) : file_(file), size_(size) {}
    uint64_t Size() const override { return size_; }
    bool Read(uint64_t offset, size_t count, std::string& out) override {
        // Written as a subtraction because offset + count could wrap around; the first test keeps
        // the subtraction from doing so. With size 100 and offset 90, a count of 20 exceeds the 10
        // left and is refused.
        if (offset > size_ || count > size_ - offset) return false;
        out.resize(count);
        if (!file_.Seek(static_cast<int64_t>(offset))) return false;
        for (size_t done = 0; done < count;) {
            // A read may deliver less than asked, hence the loop. Pieces of at most 1 MiB fit the
            // 32-bit count, and a read of 0 bytes ends the loop as a failure where it would
            // otherwise spin.
            auto got = file_.Read(out.data() + done, static_cast<uint32_t>(std::min<size_t>(count - done, 1u << 20)));
            if (!got || *got == 0) return false;
            done += *got;
        }
        return true;
    }

private:
    File& file_;
    uint64_t size_;
};

ServerRegistration NotLoaded(std::string text) { return {ServerOutcome::NotLoaded, 0, std::move(text)}; }

}  // namespace

ServerRegistration ExamineServer(FileSystem& files, const std::string& path) {
    auto file = files.OpenRead(path);
    if (!file) {
        uint32_t code = file.error().Code;
        bool missing = code == code::FileNotFound || code == code::PathNotFound;
        // Errors other than a missing file or folder keep their own text, such as that of a file
        // in use.
        return NotLoaded(missing ? ModNotFoundText : file.error().Text);
    }
    auto size = (*file)->Size();
    if (!size) return NotLoaded(ModNotFoundText);
    OpenFileRange range(**file, static_cast<uint64_t>(*size));
    std::optional<base::PeImage> image = base::PeImage::Read(range);
    if (!image || !image->IsLibrary() || image->Machine() != base::pe::MachineI386 || image->IsPe32Plus())
        return NotLoaded(BadExeFormatText);
    if (!base::ExportsByName(*image, "DllRegisterServer")) return {ServerOutcome::NoEntryPoint, 0, ""};
    return {ServerOutcome::Registered, 0, ""};
}

}  // namespace platform::sandbox
