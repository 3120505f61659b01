#include "platform/web/BrowserFrame.h"

#include <emscripten.h>

namespace {

// A hidden page gets no animation frames; a timer keeps the game (and its ads' clocks) going.
// The frames shown, and when the first was, are the page's for its benchmarks.
EM_ASYNC_JS(void, WaitForAnimationFrame, (), {
    Module['framesShown'] = (Module['framesShown'] || 0) + 1;
    Module['firstFrameAt'] = Module['firstFrameAt'] || performance.now();
    await new Promise(resolve => {
        if (document.hidden)
            setTimeout(resolve, 100);
        else
            requestAnimationFrame(() => resolve());
    });
});

}  // namespace

namespace BrowserFrame {

void Wait() { WaitForAnimationFrame(); }

}  // namespace BrowserFrame
