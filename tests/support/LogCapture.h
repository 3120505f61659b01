#pragma once

#include <string>
#include <vector>

#include "platform/core/Log.h"

/// Collects the log lines written while it lives.
class LogCapture {
public:
    LogCapture() {
        m_previous = Log::SetSink([this](Log::Level level, std::string_view line) {
            m_lines.push_back({level, std::string(line)});
        });
    }
    ~LogCapture() { Log::SetSink(m_previous); }

    struct Line {
        Log::Level level;
        std::string text;
    };
    const std::vector<Line>& Lines() const { return m_lines; }
    /// All lines of one level, joined by newlines.
    std::string Text(Log::Level level) const {
        std::string all;
        for (const Line& l : m_lines)
            if (l.level == level) all += l.text + "\n";
        return all;
    }

private:
    Log::Sink m_previous;
    std::vector<Line> m_lines;
};
