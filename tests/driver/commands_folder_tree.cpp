// expect-tree-items, expect-tree-selected, tree-open, type, map-drive,
// unmap-drive, broadcast-device-change: a folder tree and its edit box as a
// user works them, drives that come and go, and the system's announcement
// that the drives changed. A path of tree items is written with "|" between the
// items' texts: "SYSTEM (C:)|Windows".
#include <cstdio>
#include <cstring>
#include <vector>

#include "tests/driver/commands.h"
#include "tests/driver/failure.h"
#include "tests/driver/remote_buffer.h"
#include "tests/driver/selector.h"
#include "tests/driver/text.h"
// After <windows.h>, which they need.
#include <commctrl.h>
#include <dbt.h>

namespace driver {

namespace {

constexpr size_t kTextCapacity = 512;

ControlFacts VisibleControl(const Session& session, const std::string& word) {
    ControlFacts control;
    Selector selector(word);
    Expect(session, [&]() -> std::optional<std::string> {
        Found found = FindControl(ChildrenOf(session.RequireWindow()), selector);
        if (!found.Control) return found.Problem;
        if (!found.Control->Visible) return "expected visible: " + Describe(*found.Control);
        control = *found.Control;
        return std::nullopt;
    });
    return control;
}

HTREEITEM Next(HWND tree, UINT relation, HTREEITEM item) {
    return reinterpret_cast<HTREEITEM>(SendMessageA(tree, TVM_GETNEXTITEM, relation, LPARAM(item)));
}

std::string ItemText(HWND tree, HTREEITEM item) {
    RemoteBuffer buffer(tree, sizeof(TVITEMA) + kTextCapacity);
    TVITEMA described{};
    described.mask = TVIF_TEXT | TVIF_HANDLE;
    described.hItem = item;
    described.pszText = buffer.At(sizeof(TVITEMA));
    described.cchTextMax = int(kTextCapacity);
    buffer.Put(&described, sizeof described);
    SendMessageA(tree, TVM_GETITEMA, 0, buffer.Address());
    std::vector<char> text(kTextCapacity + 1, '\0');
    buffer.Get(text.data(), kTextCapacity, sizeof(TVITEMA));
    return text.data();
}

// The texts of `first` and its next siblings; "..." in place of those
// after the first `most` (each text is a round trip to the program).
std::vector<std::string> Texts(HWND tree, HTREEITEM first, size_t most = size_t(-1)) {
    std::vector<std::string> texts;
    for (HTREEITEM item = first; item; item = Next(tree, TVGN_NEXT, item)) {
        if (texts.size() == most) {
            texts.push_back("...");
            break;
        }
        texts.push_back(ItemText(tree, item));
    }
    return texts;
}

std::string Joined(const std::vector<std::string>& texts) {
    std::string joined;
    for (const auto& t : texts) joined += (joined.empty() ? "" : ", ") + Quoted(t);
    return joined;
}

void ExpectTreeItems(Session& session, const Arguments& arguments) {
    ControlFacts tree = VisibleControl(session, arguments[0]);
    std::vector<std::string> wanted;
    for (size_t i = 1; i < arguments.size(); ++i) wanted.push_back(DecodeMarks(arguments[i]));
    Expect(session, [&]() -> std::optional<std::string> {
        std::vector<std::string> seen = Texts(tree.Window, Next(tree.Window, TVGN_ROOT, nullptr));
        if (seen == wanted) return std::nullopt;
        return "expected the top-level items " + Joined(wanted) + ", seen " + Joined(seen);
    });
}

void ExpectTreeSelected(Session& session, const Arguments& arguments) {
    ControlFacts tree = VisibleControl(session, arguments[0]);
    std::string wanted = DecodeMarks(arguments[1]);
    Expect(session, [&]() -> std::optional<std::string> {
        HTREEITEM selected = Next(tree.Window, TVGN_CARET, nullptr);
        std::string seen = selected ? ItemText(tree.Window, selected) : "(none)";
        if (selected && seen == wanted) return std::nullopt;
        return "expected the selected item " + Quoted(wanted) + ", seen " + Quoted(seen);
    });
}

std::vector<std::string> SplitPath(const std::string& path) {
    std::vector<std::string> parts;
    size_t from = 0;
    for (size_t bar; (bar = path.find('|', from)) != std::string::npos; from = bar + 1)
        parts.push_back(path.substr(from, bar - from));
    parts.push_back(path.substr(from));
    return parts;
}

// The middle of the item's text, where a click selects it.
POINT LabelPoint(HWND tree, HTREEITEM item) {
    RECT rect{};
    std::memcpy(&rect, &item, sizeof item);  // TVM_GETITEMRECT takes the item in the first bytes
    RemoteBuffer buffer(tree, sizeof rect);
    buffer.Put(&rect, sizeof rect);
    if (!SendMessageA(tree, TVM_GETITEMRECT, TRUE, buffer.Address())) throw Failure("the item is not on screen");
    buffer.Get(&rect, sizeof rect);
    return {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
}

void PostKey(HWND window, WPARAM key) {
    PostMessageA(window, WM_KEYDOWN, key, 1);
    PostMessageA(window, WM_KEYUP, key, LPARAM(0xC0000001));
}

// Clicks each item of the path in turn and opens it with the right arrow key
// (as a user does), waiting for the next item to be listed; the last item is
// only clicked, which selects it.
void TreeOpen(Session& session, const Arguments& arguments) {
    ControlFacts tree = VisibleControl(session, arguments[0]);
    std::vector<std::string> path = SplitPath(DecodeMarks(arguments[1]));
    HTREEITEM parent = nullptr;
    for (size_t i = 0; i < path.size(); ++i) {
        HTREEITEM found = nullptr;
        Expect(session, [&]() -> std::optional<std::string> {
            HTREEITEM first = parent ? Next(tree.Window, TVGN_CHILD, parent) : Next(tree.Window, TVGN_ROOT, nullptr);
            for (HTREEITEM item = first; item; item = Next(tree.Window, TVGN_NEXT, item))
                if (ItemText(tree.Window, item) == path[i]) {
                    found = item;
                    return std::nullopt;
                }
            // A folder may hold thousands: the message names the first few.
            return "no item " + Quoted(path[i]) + " among " + Joined(Texts(tree.Window, first, 20));
        });
        POINT at = LabelPoint(tree.Window, found);
        PostMessageA(tree.Window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(at.x, at.y));
        PostMessageA(tree.Window, WM_LBUTTONUP, 0, MAKELPARAM(at.x, at.y));
        if (i + 1 < path.size()) PostKey(tree.Window, VK_RIGHT);
        parent = found;
    }
    std::printf("opened %s\n", Quoted(arguments[1]).c_str());
}

// Replaces the edit's text as typing would: everything selected, then each
// character (a backspace for an empty text).
void Type(Session& session, const Arguments& arguments) {
    ControlFacts edit = VisibleControl(session, arguments[0]);
    std::string text = arguments.size() > 1 ? DecodeMarks(arguments[1]) : std::string();
    DWORD_PTR ignored = 0;
    SendMessageTimeoutA(edit.Window, EM_SETSEL, 0, -1, SMTO_ABORTIFHUNG, 2000, &ignored);
    if (text.empty()) PostMessageA(edit.Window, WM_CHAR, VK_BACK, 1);
    for (char c : text) PostMessageA(edit.Window, WM_CHAR, WPARAM(static_cast<unsigned char>(c)), 1);
    std::printf("typed %s into %s\n", Quoted(text).c_str(), Describe(edit).c_str());
}

// A drive letter mapped to a folder as "subst" does (DefineDosDeviceA), and
// removed again; the system's view of the drives changes at once for every
// program, which a broadcast then tells.
void MapDrive(Session& session, const Arguments& arguments) {
    std::string target = DecodeMarks(arguments[1]);
    if (!DefineDosDeviceA(0, arguments[0].c_str(), target.c_str()))
        throw Failure("cannot map the drive " + arguments[0] + " to " + Quoted(target));
    std::printf("mapped %s to %s\n", arguments[0].c_str(), Quoted(target).c_str());
}

void UnmapDrive(Session& session, const Arguments& arguments) {
    if (!DefineDosDeviceA(DDD_REMOVE_DEFINITION, arguments[0].c_str(), nullptr))
        throw Failure("cannot remove the drive " + arguments[0]);
    std::printf("removed the drive %s\n", arguments[0].c_str());
}

// What Windows sends every top-level window when devices or drives change:
// the message goes to each top-level window in turn.
BOOL CALLBACK SendDeviceChange(HWND window, LPARAM sent) {
    DWORD_PTR ignored = 0;
    if (SendMessageTimeoutA(window, WM_DEVICECHANGE, DBT_DEVNODES_CHANGED, 0, SMTO_ABORTIFHUNG, 5000, &ignored))
        ++*reinterpret_cast<int*>(sent);
    return TRUE;
}

void BroadcastDeviceChange(Session& session, const Arguments&) {
    int sent = 0;
    EnumWindows(&SendDeviceChange, reinterpret_cast<LPARAM>(&sent));
    if (sent == 0) throw Failure("no top-level window took the device-change message");
    std::printf("sent WM_DEVICECHANGE to %d top-level windows\n", sent);
}

constexpr CommandSpec kCommands[] = {
    {"expect-tree-items", "TREE TEXT...   (the top-level items, in order)", 1, -1, ExpectTreeItems},
    {"expect-tree-selected", "TREE TEXT", 2, 2, ExpectTreeSelected},
    {"tree-open", "TREE ITEM|ITEM|...   (clicks and opens each item, selecting the last)", 2, 2, TreeOpen},
    {"type", "EDIT [TEXT]   (replaces the text as typing would)", 1, 2, Type},
    {"map-drive", "LETTER: FOLDER", 2, 2, MapDrive},
    {"unmap-drive", "LETTER:", 1, 1, UnmapDrive},
    {"broadcast-device-change", "", 0, 0, BroadcastDeviceChange},
};

}  // namespace

std::span<const CommandSpec> FolderTreeCommands() { return kCommands; }

}  // namespace driver
