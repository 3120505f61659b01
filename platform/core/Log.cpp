#include "platform/core/Log.h"

#include <cstdio>
#include <utility>

namespace Log {
namespace {

Sink g_sink;
Level g_minimum = Level::Info;

const char* LevelName(Level level) {
    switch (level) {
        case Level::Info: return "info";
        case Level::Warning: return "warning";
        case Level::Error: return "error";
    }
    return "?";
}

void Write(Level level, std::string_view message) {
    if (level < g_minimum) return;
    if (g_sink) {
        g_sink(level, message);
        return;
    }
    std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), static_cast<int>(message.size()),
                 message.data());
}

}  // namespace

void Info(std::string_view message) { Write(Level::Info, message); }
void Warning(std::string_view message) { Write(Level::Warning, message); }
void Error(std::string_view message) { Write(Level::Error, message); }

Sink SetSink(Sink sink) { return std::exchange(g_sink, std::move(sink)); }

void SetMinimumLevel(Level level) { g_minimum = level; }

}  // namespace Log
