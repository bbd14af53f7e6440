// tree-click, expect-tree-count, expect-tree-state, expect-tree-children,
// expect-tree-image, expect-tree-expanded, expect-tree-root-lines, key: a
// tree view of the current
// window as a user works it. An item is a top-level node counted from 0, or
// a node below it by the places along the way ("2.0.1": the second child of
// the first child of the third top-level node); what the tree view itself
// must fill in (an item's rectangle, a hit test, a text) goes through a
// buffer in the program's own memory.
#include <cstdio>
#include <cstring>
#include <vector>

#include "tests/driver/commands.h"
#include "tests/driver/failure.h"
#include "tests/driver/remote_buffer.h"
#include "tests/driver/selector.h"
#include "tests/driver/text.h"
// After <windows.h>, which it needs.
#include <commctrl.h>

namespace driver {

namespace {

ControlFacts TreeNamed(const Session& session, const std::string& word) {
    ControlFacts tree;
    Selector selector(word);
    Expect(session, [&]() -> std::optional<std::string> {
        Found found = FindControl(ChildrenOf(session.RequireWindow()), selector);
        if (!found.Control) return found.Problem;
        if (!found.Control->Visible) return "expected visible: " + Describe(*found.Control);
        tree = *found.Control;
        return std::nullopt;
    });
    return tree;
}

HTREEITEM TopLevelItem(HWND tree, int index) {
    auto item = reinterpret_cast<HTREEITEM>(SendMessageA(tree, TVM_GETNEXTITEM, TVGN_ROOT, 0));
    for (int i = 0; item && i < index; ++i)
        item = reinterpret_cast<HTREEITEM>(SendMessageA(tree, TVM_GETNEXTITEM, TVGN_NEXT, LPARAM(item)));
    return item;
}

int TopLevelCount(HWND tree) {
    int count = 0;
    for (auto item = reinterpret_cast<HTREEITEM>(SendMessageA(tree, TVM_GETNEXTITEM, TVGN_ROOT, 0)); item;
         item = reinterpret_cast<HTREEITEM>(SendMessageA(tree, TVM_GETNEXTITEM, TVGN_NEXT, LPARAM(item))))
        ++count;
    return count;
}

// A buffer in the program for the item's rectangle or a hit test.
RemoteBuffer ItemBuffer(HWND tree) {
    return RemoteBuffer(tree, sizeof(TVHITTESTINFO) > sizeof(RECT) ? sizeof(TVHITTESTINFO) : sizeof(RECT));
}

// The rectangle of the item's text, in the tree's client coordinates.
RECT LabelRect(HWND tree, HTREEITEM item, RemoteBuffer& buffer) {
    // TVM_GETITEMRECT takes the item in the rectangle's first bytes.
    RECT rect{};
    std::memcpy(&rect, &item, sizeof item);
    buffer.Put(&rect, sizeof rect);
    if (!SendMessageA(tree, TVM_GETITEMRECT, TRUE, buffer.Address())) throw Failure("the item is not on screen");
    buffer.Get(&rect, sizeof rect);
    return rect;
}

// What of the item lies at the point (TVHT_ flags), by the tree view's own
// hit test; 0 where another item or none is.
UINT PartAt(HWND tree, HTREEITEM item, POINT at, RemoteBuffer& buffer) {
    TVHITTESTINFO hit{};
    hit.pt = at;
    buffer.Put(&hit, sizeof hit);
    SendMessageA(tree, TVM_HITTEST, 0, buffer.Address());
    buffer.Get(&hit, sizeof hit);
    return hit.hItem == item ? hit.flags : 0;
}

// Where on the item a click lands: the middle of its state image (found by
// asking the tree view's own hit test along the item's row) or of its text.
POINT PointOn(HWND tree, HTREEITEM item, const std::string& part) {
    RemoteBuffer buffer = ItemBuffer(tree);
    RECT rect = LabelRect(tree, item, buffer);
    int y = (rect.top + rect.bottom) / 2;
    if (part == "label") return {(rect.left + rect.right) / 2, y};
    if (part != "state") throw UsageError("tree-click takes state or label, not " + Quoted(part));
    int first = -1, last = -1;
    for (int x = 0; x < rect.left; ++x) {
        if (PartAt(tree, item, {x, y}, buffer) & TVHT_ONITEMSTATEICON) {
            if (first < 0) first = x;
            last = x;
        }
    }
    if (first < 0) throw Failure("the item shows no state image");
    return {(first + last) / 2, y};
}

// Where the item begins on its row: the first x that the hit test puts on
// its state image, its image or its label (to the left of it lie the lines
// and the expand button).
int ItemStart(HWND tree, HTREEITEM item) {
    RemoteBuffer buffer = ItemBuffer(tree);
    RECT rect = LabelRect(tree, item, buffer);
    int y = (rect.top + rect.bottom) / 2;
    for (int x = 0; x < rect.left; ++x)
        if (PartAt(tree, item, {x, y}, buffer) & (TVHT_ONITEMSTATEICON | TVHT_ONITEMICON | TVHT_ONITEMLABEL)) return x;
    return int(rect.left);
}

HTREEITEM Next(HWND tree, UINT relation, HTREEITEM item) {
    return reinterpret_cast<HTREEITEM>(SendMessageA(tree, TVM_GETNEXTITEM, relation, LPARAM(item)));
}

HTREEITEM NthChild(HWND tree, HTREEITEM parent, int index) {
    HTREEITEM item = Next(tree, TVGN_CHILD, parent);
    for (int i = 0; item && i < index; ++i) item = Next(tree, TVGN_NEXT, item);
    return item;
}

// An item named by its places, each counted from 0 among its siblings and
// joined by dots: the top-level item first, then a child of it, and so on.
HTREEITEM RequireItem(HWND tree, const std::string& path) {
    std::vector<int> places;
    size_t from = 0;
    for (size_t dot; (dot = path.find('.', from)) != std::string::npos; from = dot + 1)
        places.push_back(ParseNumber(path.substr(from, dot - from), "an item number"));
    places.push_back(ParseNumber(path.substr(from), "an item number"));
    HTREEITEM item = TopLevelItem(tree, places[0]);
    if (!item)
        throw Failure("the tree has no top-level item " + std::to_string(places[0]) + "; it has " +
                      std::to_string(TopLevelCount(tree)));
    for (size_t i = 1; i < places.size(); ++i) {
        HTREEITEM child = NthChild(tree, item, places[i]);
        if (!child)
            throw Failure("the tree has no item " + path + ": no child " + std::to_string(places[i]) + " at level " +
                          std::to_string(i));
        item = child;
    }
    return item;
}

struct ItemFacts {
    std::string Text;
    int Image = -1;
    UINT State = 0;
};

ItemFacts FactsOf(HWND tree, HTREEITEM item) {
    constexpr size_t capacity = 512;
    RemoteBuffer buffer(tree, sizeof(TVITEMA) + capacity);
    TVITEMA described{};
    described.mask = TVIF_TEXT | TVIF_IMAGE | TVIF_STATE | TVIF_HANDLE;
    described.hItem = item;
    described.stateMask = UINT(-1);
    described.pszText = buffer.At(sizeof(TVITEMA));
    described.cchTextMax = int(capacity);
    buffer.Put(&described, sizeof described);
    SendMessageA(tree, TVM_GETITEMA, 0, buffer.Address());
    buffer.Get(&described, sizeof described);
    std::vector<char> text(capacity + 1, '\0');
    buffer.Get(text.data(), capacity, sizeof(TVITEMA));
    return {text.data(), described.iImage, described.state};
}

std::string Listed(const std::vector<std::string>& texts) {
    std::string joined;
    for (const auto& text : texts) joined += (joined.empty() ? "" : ", ") + Quoted(text);
    return joined;
}

// A press and a release of the left button, posted as the system would
// send them to the tree view's window.
void TreeClick(Session& session, const Arguments& arguments) {
    ControlFacts tree = TreeNamed(session, arguments[0]);
    HTREEITEM item = RequireItem(tree.Window, arguments[1]);
    POINT at = PointOn(tree.Window, item, arguments[2]);
    LPARAM where = MAKELPARAM(at.x, at.y);
    PostMessageA(tree.Window, WM_LBUTTONDOWN, MK_LBUTTON, where);
    PostMessageA(tree.Window, WM_LBUTTONUP, 0, where);
    std::printf("clicked the %s of item %s at %ld,%ld\n", arguments[2].c_str(), arguments[1].c_str(), at.x, at.y);
}

void ExpectTreeCount(Session& session, const Arguments& arguments) {
    ControlFacts tree = TreeNamed(session, arguments[0]);
    int expected = ParseNumber(arguments[1], "a count");
    Expect(session, [&]() -> std::optional<std::string> {
        int seen = TopLevelCount(tree.Window);
        if (seen == expected) return std::nullopt;
        return "expected " + arguments[1] + " top-level items, seen " + std::to_string(seen);
    });
}

// The state image's index (1 and up; 0 for none) of one item.
void ExpectTreeState(Session& session, const Arguments& arguments) {
    ControlFacts tree = TreeNamed(session, arguments[0]);
    int expected = ParseNumber(arguments[2], "a state image index");
    Expect(session, [&]() -> std::optional<std::string> {
        HTREEITEM item = RequireItem(tree.Window, arguments[1]);
        auto state = UINT(SendMessageA(tree.Window, TVM_GETITEMSTATE, WPARAM(item), TVIS_STATEIMAGEMASK));
        int seen = int((state & TVIS_STATEIMAGEMASK) >> 12);
        if (seen == expected) return std::nullopt;
        return "item " + arguments[1] + ": expected state image " + arguments[2] + ", seen " + std::to_string(seen);
    });
}

// The texts of the item's children, in order.
void ExpectTreeChildren(Session& session, const Arguments& arguments) {
    ControlFacts tree = TreeNamed(session, arguments[0]);
    std::vector<std::string> wanted;
    for (size_t i = 2; i < arguments.size(); ++i) wanted.push_back(DecodeMarks(arguments[i]));
    Expect(session, [&]() -> std::optional<std::string> {
        HTREEITEM parent = RequireItem(tree.Window, arguments[1]);
        std::vector<std::string> seen;
        HTREEITEM child = Next(tree.Window, TVGN_CHILD, parent);
        for (; child; child = Next(tree.Window, TVGN_NEXT, child)) seen.push_back(FactsOf(tree.Window, child).Text);
        if (seen == wanted) return std::nullopt;
        return "item " + arguments[1] + ": expected the children " + Listed(wanted) + ", seen " + Listed(seen);
    });
}

// The item's node image (the normal one, not the selected one).
void ExpectTreeImage(Session& session, const Arguments& arguments) {
    ControlFacts tree = TreeNamed(session, arguments[0]);
    int expected = ParseNumber(arguments[2], "an image index");
    Expect(session, [&]() -> std::optional<std::string> {
        int seen = FactsOf(tree.Window, RequireItem(tree.Window, arguments[1])).Image;
        if (seen == expected) return std::nullopt;
        return "item " + arguments[1] + ": expected image " + arguments[2] + ", seen " + std::to_string(seen);
    });
}

// Whether the item shows its children.
void ExpectTreeExpanded(Session& session, const Arguments& arguments) {
    ControlFacts tree = TreeNamed(session, arguments[0]);
    if (arguments[2] != "yes" && arguments[2] != "no")
        throw UsageError("expect-tree-expanded takes yes or no, not " + Quoted(arguments[2]));
    bool expected = arguments[2] == "yes";
    Expect(session, [&]() -> std::optional<std::string> {
        bool seen = (FactsOf(tree.Window, RequireItem(tree.Window, arguments[1])).State & TVIS_EXPANDED) != 0;
        if (seen == expected) return std::nullopt;
        return "item " + arguments[1] +
               (expected ? ": expected expanded, seen collapsed" : ": expected collapsed, seen expanded");
    });
}

// Whether the top-level items show lines and expand buttons at the root, as
// the user sees it: each such item begins one indent or more from the
// tree's left edge, each other one at the edge.
void ExpectTreeRootLines(Session& session, const Arguments& arguments) {
    ControlFacts tree = TreeNamed(session, arguments[0]);
    if (arguments[1] != "yes" && arguments[1] != "no")
        throw UsageError("expect-tree-root-lines takes yes or no, not " + Quoted(arguments[1]));
    bool expected = arguments[1] == "yes";
    Expect(session, [&]() -> std::optional<std::string> {
        int indent = int(SendMessageA(tree.Window, TVM_GETINDENT, 0, 0));
        int index = 0;
        for (auto item = TopLevelItem(tree.Window, 0); item; item = Next(tree.Window, TVGN_NEXT, item), ++index) {
            int start = ItemStart(tree.Window, item);
            if ((start >= indent) == expected) continue;
            return "item " + std::to_string(index) + " begins at x " + std::to_string(start) + " with an indent of " +
                   std::to_string(indent) + (expected ? ": no lines at the root" : ": lines at the root");
        }
        if (index == 0) return std::string("the tree has no items");
        return std::nullopt;
    });
}

// A key pressed and released while the control has the keyboard.
void Key(Session& session, const Arguments& arguments) {
    ControlFacts control = TreeNamed(session, arguments[0]);
    WPARAM key;
    if (arguments[1] == "space") key = VK_SPACE;
    else if (arguments[1] == "enter") key = VK_RETURN;
    else if (arguments[1] == "down") key = VK_DOWN;
    else if (arguments[1] == "right") key = VK_RIGHT;
    else if (arguments[1] == "home") key = VK_HOME;
    else if (arguments[1] == "escape") key = VK_ESCAPE;
    else throw UsageError("key takes space, enter, down, right, home or escape, not " + Quoted(arguments[1]));
    PostMessageA(control.Window, WM_KEYDOWN, key, 1);
    PostMessageA(control.Window, WM_KEYUP, key, LPARAM(0xC0000001));
    std::printf("pressed %s in %s\n", arguments[1].c_str(), Describe(control).c_str());
}

constexpr CommandSpec kCommands[] = {
    {"tree-click", "TREE ITEM state|label", 3, 3, TreeClick},
    {"expect-tree-count", "TREE COUNT", 2, 2, ExpectTreeCount},
    {"expect-tree-state", "TREE ITEM STATE-IMAGE", 3, 3, ExpectTreeState},
    {"expect-tree-children", "TREE ITEM [TEXT...]", 2, -1, ExpectTreeChildren},
    {"expect-tree-image", "TREE ITEM IMAGE", 3, 3, ExpectTreeImage},
    {"expect-tree-expanded", "TREE ITEM yes|no", 3, 3, ExpectTreeExpanded},
    {"expect-tree-root-lines", "TREE yes|no   (the top-level items begin an indent in)", 2, 2, ExpectTreeRootLines},
    {"key", "CONTROL space|enter|down|right|home|escape", 2, 2, Key},
};

}  // namespace

std::span<const CommandSpec> TreeCommands() { return kCommands; }

}  // namespace driver
