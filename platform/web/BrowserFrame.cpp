#include "platform/web/BrowserFrame.h"

#include <emscripten.h>

namespace {

// A hidden page gets no animation frames; a timer keeps the game (and its ads' clocks) going.
EM_ASYNC_JS(void, WaitForAnimationFrame, (), {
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
