/*
 * Turns shell calls into file operations and list entries. Links go through files_, and a file
 * error's Win32 code comes back as an HRESULT tagged with the step that failed. The unregister
 * methods search the lists that the register methods filled, so their answers depend on earlier
 * calls on the same object.
 */
#include "platform/sandbox/sandbox_shell.h"

#include "base/ansi.h"
#include "platform/sandbox/error_text.h"
#include "platform/sandbox/link_record.h"
#include "platform/sandbox/server_examination.h"

namespace platform::sandbox {

namespace {

constexpr uint32_t UnspecifiedError = 0x80004005u;  // E_FAIL
// Link records are small; anything longer is not one.
constexpr uint32_t LinkRecordLimit = 65536;

std::unexpected<LinkFailure> LinkFails(LinkStep step, uint32_t win32Code, const std::string& operation,
                                       const std::string& path) {
    // The message is looked up by the plain Win32 code, while the caller gets the HRESULT: 206
    // becomes 0x800700CE.
    return std::unexpected(LinkFailure{step, {HresultFromWin32(win32Code), operation, path, ErrorText(win32Code)}});
}

std::unexpected<OsError> TypeLibraryNotLoaded(const std::string& path) {
    return Fail(TypeLibraryNotLoadable, "load type library", path, "Error loading type library/DLL.");
}

}  // namespace

LinkResult<void> SandboxShell::SaveLink(const ShellLink& link, const std::string& path) {
    // Checked before the file is opened, so an overlong path leaves the disk untouched; 259
    // characters pass, 260 fail.
    if (path.size() > MaxLinkPathLength) return LinkFails(LinkStep::Save, FileNameTooLong, "save link", path);
    auto file = files_.OpenForWriting(path, Disposition::CreateAlways, share::None);
    if (!file) return LinkFails(LinkStep::Save, file.error().Code, "save link", path);
    if (auto written = WriteAll(**file, EncodeLinkRecord(link)); !written)
        return LinkFails(LinkStep::Save, written.error().Code, "save link", path);
    return {};
}

// One read of at most `limit` bytes, then the buffer shrinks to what arrived. A longer file comes
// back cut at the limit without an error, which lets RegisterTypeLibrary fetch just a signature.
Result<std::string> SandboxShell::ReadWhole(const std::string& path, uint32_t limit) {
    auto file = files_.OpenRead(path);
    if (!file) return std::unexpected(file.error());
    std::string bytes(limit, '\0');
    auto count = (*file)->Read(bytes.data(), limit);
    if (!count) return std::unexpected(count.error());
    bytes.resize(*count);
    return bytes;
}

LinkResult<ShellLink> SandboxShell::LoadLink(const std::string& path) {
    auto text = ReadWhole(path, LinkRecordLimit);
    if (!text) return LinkFails(LinkStep::Load, text.error().Code, "load link", path);
    std::optional<ShellLink> link = DecodeLinkRecord(*text);
    // Built without LinkFails, since this code is an HRESULT already; HresultFromWin32 would turn
    // it into 0x80074005.
    if (!link)
        return std::unexpected(LinkFailure{LinkStep::Load, {UnspecifiedError, "load link", path, "Unspecified error"}});
    return *link;
}

ServerRegistration SandboxShell::RegisterServer(const std::string& path) {
    ServerRegistration registration = ExamineServer(files_, path);
    // Recorded whatever the outcome, so a path can appear several times and failed attempts stay
    // listed.
    servers_.push_back({path, registration});
    return registration;
}

Result<void> SandboxShell::RegisterTypeLibrary(const std::string& path, const std::string& helpFolder) {
    auto start = ReadWhole(path, 4);
    // A missing file, one shorter than four bytes and one with another signature all give the same
    // load error.
    if (!start || (*start != "MSFT" && *start != "SLTG")) return TypeLibraryNotLoaded(path);
    for (TypeLibraryRecord& known : typeLibraries_) {
        if (base::AnsiSameText(known.Path, path)) {
            known.HelpFolder = helpFolder;
            return {};
        }
    }
    typeLibraries_.push_back({path, helpFolder});
    return {};
}

ServerRegistration SandboxShell::UnregisterServer(const std::string& path) {
    unregistered_.push_back(path);
    // Comes before the search: a registered server whose file has since gone answers NotLoaded and
    // keeps its record.
    if (!files_.FileExists(path)) return {ServerOutcome::NotLoaded, 0, "The specified module could not be found."};
    for (auto known = servers_.begin(); known != servers_.end(); ++known) {
        // Failed attempts are passed over. One call takes off one record, and it returns at once
        // because erase invalidates the iterator.
        if (base::AnsiSameText(known->Path, path) && known->Registration.Outcome == ServerOutcome::Registered) {
            servers_.erase(known);
            return {ServerOutcome::Registered, 0, ""};
        }
    }
    return {ServerOutcome::NoEntryPoint, 0, ""};
}

Result<void> SandboxShell::UnregisterTypeLibrary(const std::string& path) {
    unregistered_.push_back(path);
    for (auto known = typeLibraries_.begin(); known != typeLibraries_.end(); ++known) {
        if (base::AnsiSameText(known->Path, path)) {
            typeLibraries_.erase(known);
            return {};
        }
    }
    return TypeLibraryNotLoaded(path);
}

}  // namespace platform::sandbox
