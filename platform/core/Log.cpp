/*
 * Passes each log line to the installed sink, or to stderr without one. The three public calls all
 * end in Write, which holds g_mutex from the level check to the end of the output; the setters
 * take the same mutex, so no change lands in the middle of a line.
 */
#include "platform/core/Log.h"

#include <cstdio>
#include <mutex>
#include <utility>

namespace Log {
namespace {

// Ad networks log from their own threads: lines and sink changes go one at a time.
std::mutex g_mutex;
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
    std::lock_guard lock(g_mutex);
    if (level < g_minimum) return;
    if (g_sink) {
        // Runs with g_mutex held, so a sink must not call SetSink or SetMinimumLevel either.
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

Sink SetSink(Sink sink) {
    std::lock_guard lock(g_mutex);
    return std::exchange(g_sink, std::move(sink));
}

void SetMinimumLevel(Level level) {
    std::lock_guard lock(g_mutex);
    g_minimum = level;
}

}  // namespace Log
