/*
 * Counts finished tables and redraws one status line with speed, remaining time and interval
 * width.
 */
#include "tools/sim/Progress.h"

#include <unistd.h>

#include <cstdio>
#include <string>

namespace {

constexpr int kBarWidth = 30;

}  // namespace

bool Progress::StderrIsTerminal() {
    return isatty(STDERR_FILENO) == 1;
}

Progress::Progress(int64_t tables) : m_shown(StderrIsTerminal()), m_total(tables) {}

void Progress::TableDone(uint64_t steps, double halfWidth) {
    ++m_done;
    m_steps += steps;
    // The counts are kept even when nothing is drawn.
    if (!m_shown) return;
    const double elapsed =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - m_start).count();
    const double rate = elapsed > 0 ? static_cast<double>(m_steps) / elapsed : 0;
    // Assumes the remaining tables take the average time so far: 4 of 20 done in 10 s leaves 10 /
    // 4 × 16 = 40 s.
    const double left = elapsed / static_cast<double>(m_done) * static_cast<double>(m_total - m_done);
    // The done count must not pass the total, or the number of dots below turns negative; extra
    // tables have to be added before they finish.
    const int filled = static_cast<int>(kBarWidth * m_done / std::max<int64_t>(m_total, 1));
    const std::string bar = std::string(static_cast<size_t>(filled), '#') +
                            std::string(static_cast<size_t>(kBarWidth - filled), '.');
    const std::string width =
        halfWidth < 0 ? std::string("-") : "±" + std::to_string(100 * halfWidth).substr(0, 5) + " %";
    // The trailing spaces wipe the end of a longer previous line.
    std::fprintf(stderr, "\r[%s] %lld/%lld tables, %.0f steps/s, %.0f s left, interval %s   ",
                 bar.c_str(), static_cast<long long>(m_done), static_cast<long long>(m_total),
                 rate, left, width.c_str());
    std::fflush(stderr);
}

Progress::~Progress() {
    if (m_shown && m_done > 0) std::fputc('\n', stderr);
}
