#pragma once

#include <functional>

/// The window's frames. A native game owns its loop; a page that never returns to the browser
/// freezes, so there the browser calls each frame instead.
namespace FrameLoop {

/// Calls `frame` once a frame until it returns false, then `finished` once.
/// Natively it blocks until then, at most about 120 frames a second (a software renderer has no
/// vsync to hold it back), and returns what `finished` returned. In the browser it returns 0 at
/// once; the frames follow the page's animation frames, or a timer while the page is hidden.
int Run(std::function<bool()> frame, std::function<int()> finished);

}  // namespace FrameLoop
