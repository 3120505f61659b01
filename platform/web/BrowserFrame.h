#pragma once

/// The browser's side of a frame: the page shows what was drawn only once the game hands the
/// browser its turn.
namespace BrowserFrame {

/// Sleeps (through Asyncify) until the browser's next animation frame, so that the game's own
/// loop runs at the browser's frame rate and the page stays responsive.
void Wait();

}  // namespace BrowserFrame
