#include "platform/app/FrameLoop.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <utility>

namespace {

struct Frames {
    std::function<bool()> frame;
    std::function<int()> finished;
};

// The frames shown, and when the first was, are the page's for its benchmarks.
void CountFrame() {
    EM_ASM({
        Module['framesShown'] = (Module['framesShown'] || 0) + 1;
        Module['firstFrameAt'] = Module['firstFrameAt'] || performance.now();
    });
}

void OneFrame(void* data) {
    auto* frames = static_cast<Frames*>(data);
    if (frames->frame()) {
        CountFrame();
        return;
    }
    emscripten_cancel_main_loop();
    const auto finished = std::move(frames->finished);
    delete frames;
    finished();
}

// A hidden page gets no animation frames; a timer keeps the game (and its ads' clocks) going.
EM_BOOL VisibilityChanged(int, const EmscriptenVisibilityChangeEvent* event, void*) {
    if (event->hidden)
        emscripten_set_main_loop_timing(EM_TIMING_SETTIMEOUT, 100);
    else
        emscripten_set_main_loop_timing(EM_TIMING_RAF, 1);
    return EM_FALSE;
}

}  // namespace

namespace FrameLoop {

int Run(std::function<bool()> frame, std::function<int()> finished) {
    emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, VisibilityChanged);
    emscripten_set_main_loop_arg(OneFrame, new Frames{std::move(frame), std::move(finished)}, 0,
                                 EM_FALSE);
    return 0;
}

}  // namespace FrameLoop
