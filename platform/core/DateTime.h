#pragma once

#include <cstdint>
#include <string>
#include <string_view>

/// Wall-clock time, for texts and for lifetimes measured in hours (an ad kept for four hours):
/// game logic runs on the game clock of the scene.
namespace DateTime {

/// Seconds since 1970-01-01 00:00:00 UTC, now.
int64_t UtcNowSeconds();
/// The same with its fractions.
double UtcNow();
/// Moves this clock on by `seconds` for the rest of the process: tests pass hours without
/// waiting for them.
void ShiftUtc(double seconds);

/// Formats seconds since 1970 (UTC) as the device's local time with a date-and-time pattern of
/// the usual kind: yyyy yy MM M dd d HH H hh h mm m ss s tt, text in single or double quotes kept
/// as it is, a backslash keeping the next character, every other character copied.
std::string FormatLocal(int64_t secondsSinceEpoch, std::string_view pattern);

}  // namespace DateTime
