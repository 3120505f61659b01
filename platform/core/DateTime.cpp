/*
 * Reads the system clock plus a process-wide shift, and writes given moments as local time by a
 * pattern. UtcNowSeconds is built on UtcNow, so the shift reaches both, while FormatLocal uses
 * only the seconds passed to it. It walks the pattern in runs of one repeated character, except
 * that quotes and backslashes move the position themselves.
 */
#include "platform/core/DateTime.h"

#include <atomic>
#include <chrono>
#include <cmath>
#include <ctime>

namespace DateTime {
namespace {

std::atomic<double> g_shift = 0;

// Pads but never shortens: 7 at width 2 gives "07", while 2024 at width 2 stays "2024", which is
// why the two-digit year is reduced by % 100 first.
std::string Padded(int value, size_t width) {
    std::string digits = std::to_string(value);
    if (digits.size() < width) digits.insert(0, width - digits.size(), '0');
    return digits;
}

}  // namespace

int64_t UtcNowSeconds() {
    // floor, as a plain cast would round times before 1970 the wrong way: -0.5 belongs to second
    // -1, not 0.
    return static_cast<int64_t>(std::floor(UtcNow()));
}

double UtcNow() {
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count() + g_shift;
}

void ShiftUtc(double seconds) {
    g_shift = g_shift + seconds;
}

std::string FormatLocal(int64_t secondsSinceEpoch, std::string_view pattern) {
    const std::time_t when = static_cast<std::time_t>(secondsSinceEpoch);
    std::tm local{};
    localtime_r(&when, &local);

    std::string out;
    size_t i = 0;
    while (i < pattern.size()) {
        const char c = pattern[i];
        size_t run = 1;
        while (i + run < pattern.size() && pattern[i + run] == c) ++run;
        // Hours 0 and 12 both show as 12, and 13 shows as 1.
        const int hour12 = local.tm_hour % 12 == 0 ? 12 : local.tm_hour % 12;
        switch (c) {
            case 'y':
                out += run <= 2 ? Padded((local.tm_year + 1900) % 100, run)
                                : Padded(local.tm_year + 1900, run);
                break;
            case 'M': out += Padded(local.tm_mon + 1, run > 1 ? 2 : 1); break;
            case 'd': out += Padded(local.tm_mday, run > 1 ? 2 : 1); break;
            case 'H': out += Padded(local.tm_hour, run > 1 ? 2 : 1); break;
            case 'h': out += Padded(hour12, run > 1 ? 2 : 1); break;
            case 'm': out += Padded(local.tm_min, run > 1 ? 2 : 1); break;
            case 's': out += Padded(local.tm_sec, run > 1 ? 2 : 1); break;
            case 't': out += local.tm_hour < 12 ? (run > 1 ? "AM" : "A") : (run > 1 ? "PM" : "P"); break;
            case '\'':
            case '"': {
                const size_t end = pattern.find(c, i + 1);
                // A quote that is never closed takes the rest of the pattern as text.
                const size_t stop = end == std::string_view::npos ? pattern.size() : end;
                out.append(pattern.substr(i + 1, stop - i - 1));
                i = stop == pattern.size() ? stop : stop + 1;
                continue;
            }
            case '\\':
                if (i + 1 < pattern.size()) out += pattern[i + 1];
                // At the end of the pattern a lone backslash adds nothing, and stepping by 2 still
                // ends the loop.
                i += 2;
                continue;
            default: out.append(run, c); break;
        }
        i += run;
    }
    return out;
}

}  // namespace DateTime
