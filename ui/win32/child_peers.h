// The windows of the simple controls: labels, buttons, check boxes, edits and
// memos, images and gauges. Tree views, rich edits and forms have files of
// their own.
#pragma once
#include <memory>

#include "ui/win32/window_peer.h"

namespace ui::win32 {

// The peer for any kind of control.
std::unique_ptr<Peer> MakePeer(Context& context, Control& control);

}  // namespace ui::win32
