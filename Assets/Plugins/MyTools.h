#pragma once

#include <cstdint>
#include <string>
#include <string_view>

/// Keeps 64-bit numbers in the stored settings, as decimal text.
struct MyTools {
    /// The number stored under the key by SetLong. Text that is not a decimal 64-bit integer
    /// (a damaged or foreign value), or an absent key, gives 0 and an error in the log, so that a
    /// caller guarding against a low credit starts the player afresh instead of failing.
    static int64_t GetLong(std::string_view key);
    /// Stores the decimal text of the value under the key; the caller flushes.
    static void SetLong(std::string_view key, int64_t value);
    /// Seconds since 1970 (UTC) as the device's local time, formatted with a date-and-time pattern
    /// such as "yyyy/MM/dd HH:mm:ss".
    static std::string ChangeTimeData(int64_t seconds, std::string_view format);
};
