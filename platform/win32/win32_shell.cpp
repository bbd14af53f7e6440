#include "platform/win32/win32_shell.h"

#include <cstdio>
#include <string>

#include "platform/self_registration.h"
#include "platform/win32/windows_api.h"
// The COM, shell and OLE Automation parts of the Windows headers, which the
// lean <windows.h> of windows_api.h leaves out.
#include <objbase.h>
#include <oleauto.h>
#include <shlobj.h>

namespace platform::win32 {

namespace {

// Text buffers of the getters: INFOTIPSIZE, the longest a link holds.
constexpr int GetterBuffer = 1024;

// Releases a COM interface when it goes out of scope.
template <class Interface>
class ComRef {
public:
    ComRef() = default;
    ~ComRef() {
        if (pointer_) pointer_->Release();
    }
    // A copy would release the same reference twice.
    ComRef(const ComRef&) = delete;
    ComRef& operator=(const ComRef&) = delete;

    // The address is handed out without releasing what the pointer already holds, so a ComRef is
    // to be filled only once.
    void** Out() { return reinterpret_cast<void**>(&pointer_); }
    Interface* operator->() const { return pointer_; }
    Interface* Get() const { return pointer_; }

private:
    Interface* pointer_ = nullptr;
};

// The system's message for an HRESULT, or its number when the system has none.
std::string HresultText(HRESULT result) {
    // HRESULT is signed; as a DWORD it fits the message lookup and prints as eight hex digits.
    // Code 0x80040200 without a message gives "Error 0x80040200."
    auto code = static_cast<DWORD>(result);
    std::string text = SystemMessage(code);
    if (text.empty()) {
        char number[32];
        std::snprintf(number, sizeof number, "Error 0x%08lX.", static_cast<unsigned long>(code));
        text = number;
    }
    return text;
}

OsError HresultError(HRESULT result, const std::string& operation, const std::string& path) {
    return OsError{static_cast<uint32_t>(result), operation, path, HresultText(result)};
}

std::unexpected<LinkFailure> LinkFails(LinkStep step, HRESULT result, const std::string& operation,
                                       const std::string& path) {
    return std::unexpected(LinkFailure{step, HresultError(result, operation, path)});
}

// The text in UTF-16, converted from the system code page.
std::wstring Widen(const std::string& text) {
    // The conversion call treats a length of 0 as an error, so empty text is answered here.
    if (text.empty()) return {};
    // The first call only measures, the second fills. As the length is given explicitly, no final
    // zero is counted and wide.size() is the true number of UTF-16 units.
    int length = MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring wide(static_cast<size_t>(length), L'\0');
    MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), wide.data(), length);
    return wide;
}

// The shell link object with its IPersistFile, or the step that failed.
struct LinkObject {
    ComRef<IShellLinkA> Link;
    ComRef<IPersistFile> File;
};

HRESULT CreateLinkObject(LinkObject& object, LinkStep& failedStep) {
    HRESULT result =
        CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkA, object.Link.Out());
    if (result != S_OK) {
        failedStep = LinkStep::CreateShellLink;
        return result;
    }
    result = object.Link->QueryInterface(IID_IPersistFile, object.File.Out());
    if (result != S_OK) failedStep = LinkStep::QueryPersistFile;
    return result;
}

}  // namespace

Win32Shell::~Win32Shell() {
    // Balances the one successful CoInitialize of EnsureCom; without one there is nothing to undo.
    if (comToRelease_) CoUninitialize();
}

void Win32Shell::EnsureCom() {
    if (comTried_) return;
    // Set before the attempt, so a failed initialisation is not repeated; the COM calls that
    // follow then report their own errors.
    comTried_ = true;
    HRESULT result = CoInitialize(nullptr);
    // S_FALSE: already initialised on this thread; it still counts and must be
    // balanced. RPC_E_CHANGED_MODE: initialised otherwise by someone else.
    comToRelease_ = result == S_OK || result == S_FALSE;
}

LinkResult<void> Win32Shell::SaveLink(const ShellLink& link, const std::string& path) {
    EnsureCom();
    LinkObject object;
    LinkStep failedStep = LinkStep::Save;
    if (HRESULT result = CreateLinkObject(object, failedStep); result != S_OK)
        return LinkFails(failedStep, result, "create shell link for", path);
    // The setters change only the object in memory; the link file is written by File->Save below.
    object.Link->SetArguments(link.Arguments.c_str());
    object.Link->SetDescription(link.Description.c_str());
    object.Link->SetHotkey(link.HotKey);
    object.Link->SetIconLocation(link.IconPath.c_str(), link.IconIndex);
    object.Link->SetPath(link.Path.c_str());
    object.Link->SetShowCmd(link.ShowCmd);
    object.Link->SetWorkingDirectory(link.WorkingDirectory.c_str());
    std::wstring widePath = Widen(path);
    // The limit is checked after widening because it counts UTF-16 units: in a double-byte code
    // page the path can have more bytes than characters. The Win32 code is turned into an HRESULT
    // so that this failure looks like one from Save.
    if (widePath.size() > MaxLinkPathLength)
        return LinkFails(LinkStep::Save, static_cast<HRESULT>(HresultFromWin32(FileNameTooLong)), "save link", path);
    if (HRESULT result = object.File->Save(widePath.c_str(), TRUE); result != S_OK)
        return LinkFails(LinkStep::Save, result, "save link", path);
    return {};
}

LinkResult<ShellLink> Win32Shell::LoadLink(const std::string& path) {
    EnsureCom();
    LinkObject object;
    LinkStep failedStep = LinkStep::Load;
    if (HRESULT result = CreateLinkObject(object, failedStep); result != S_OK)
        return LinkFails(failedStep, result, "create shell link for", path);
    if (HRESULT result = object.File->Load(Widen(path).c_str(), STGM_READ); result != S_OK)
        return LinkFails(LinkStep::Load, result, "load link", path);
    ShellLink link;
    // All text getters share this buffer, so each result is copied before the next call overwrites
    // it. A getter that does not return S_OK leaves its field of link at the default and does not
    // fail the load.
    char buffer[GetterBuffer];
    WIN32_FIND_DATAA found;
    // SLGP_RAWPATH returns the path as stored, with environment variables left unexpanded. The
    // find data is filled in but not used.
    if (object.Link->GetPath(buffer, GetterBuffer, &found, SLGP_RAWPATH) == S_OK) link.Path = std::string(buffer);
    if (object.Link->GetArguments(buffer, GetterBuffer) == S_OK) link.Arguments = std::string(buffer);
    if (object.Link->GetDescription(buffer, GetterBuffer) == S_OK) link.Description = std::string(buffer);
    if (object.Link->GetWorkingDirectory(buffer, GetterBuffer) == S_OK) link.WorkingDirectory = std::string(buffer);
    int iconIndex = 0;
    // Path and index are taken together, since the index has meaning only within that icon file.
    if (object.Link->GetIconLocation(buffer, GetterBuffer, &iconIndex) == S_OK) {
        link.IconPath = std::string(buffer);
        link.IconIndex = iconIndex;
    }
    WORD hotKey = 0;
    if (object.Link->GetHotkey(&hotKey) == S_OK) link.HotKey = hotKey;
    int showCmd = ShowNormal;
    if (object.Link->GetShowCmd(&showCmd) == S_OK) link.ShowCmd = showCmd;
    return link;
}

ServerRegistration Win32Shell::RegisterServer(const std::string& path) {
    EnsureCom();
    return SelfRegister(libraries_, path);
}

Result<void> Win32Shell::RegisterTypeLibrary(const std::string& path, const std::string& helpFolder) {
    EnsureCom();
    std::wstring widePath = Widen(path);
    std::wstring wideHelp = Widen(helpFolder);
    ComRef<ITypeLib> library;
    // Given a path, LoadTypeLib only loads; the registry entries are made by the separate
    // RegisterTypeLib step.
    if (HRESULT result = LoadTypeLib(widePath.c_str(), reinterpret_cast<ITypeLib**>(library.Out())); result != S_OK)
        return std::unexpected(HresultError(result, "load type library", path));
    if (HRESULT result = RegisterTypeLib(library.Get(), widePath.data(), wideHelp.data()); result != S_OK)
        return std::unexpected(HresultError(result, "register type library", path));
    return {};
}

ServerRegistration Win32Shell::UnregisterServer(const std::string& path) {
    EnsureCom();
    return SelfUnregister(libraries_, path);
}

Result<void> Win32Shell::UnregisterTypeLibrary(const std::string& path) {
    EnsureCom();
    std::wstring widePath = Widen(path);
    ComRef<ITypeLib> library;
    HRESULT result = LoadTypeLibEx(widePath.c_str(), REGKIND_NONE, reinterpret_cast<ITypeLib**>(library.Out()));
    if (result != S_OK) return std::unexpected(HresultError(result, "load type library", path));
    TLIBATTR* attributes = nullptr;
    if (result = library->GetLibAttr(&attributes); result != S_OK)
        return std::unexpected(HresultError(result, "unregister type library", path));
    result = UnRegisterTypeLib(attributes->guid, attributes->wMajorVerNum, attributes->wMinorVerNum, attributes->lcid,
                               attributes->syskind);
    library->ReleaseTLibAttr(attributes);
    if (result != S_OK) return std::unexpected(HresultError(result, "unregister type library", path));
    return {};
}

}  // namespace platform::win32
