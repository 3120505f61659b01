#pragma once

#include <functional>
#include <string_view>

/// The platform log. Lines go to stderr unless a sink is installed. Any thread may log; lines
/// reach the sink one at a time, so a sink must not log itself.
namespace Log {

enum class Level { Info, Warning, Error };

using Sink = std::function<void(Level, std::string_view)>;

void Info(std::string_view message);
void Warning(std::string_view message);
void Error(std::string_view message);

/// Replaces the output of every later line; an empty sink restores stderr. Returns the previous sink.
Sink SetSink(Sink sink);

/// Lines below this level are dropped before they reach the sink (headless runs keep only warnings).
void SetMinimumLevel(Level level);

}  // namespace Log
