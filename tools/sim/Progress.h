#pragma once

#include <chrono>
#include <cstdint>

/// A progress bar on standard error, redrawn in place, when standard error is a terminal;
/// nothing otherwise (a log file or a pipe gets no bar).
class Progress {
public:
    explicit Progress(int64_t tables);
    /// One more table done; `steps` its fixed steps, `halfWidth` the reduced interval's
    /// half-width over its estimate so far (negative: none yet).
    void TableDone(uint64_t steps, double halfWidth);
    /// More tables to play (a --precision round).
    void AddTables(int64_t tables) { m_total += tables; }
    /// Ends the bar's line.
    ~Progress();

    static bool StderrIsTerminal();

private:
    bool m_shown;
    int64_t m_total;
    int64_t m_done = 0;
    uint64_t m_steps = 0;
    std::chrono::steady_clock::time_point m_start = std::chrono::steady_clock::now();
};
