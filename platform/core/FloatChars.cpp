/*
 * Converts floating-point numbers with the standard library where its feature macro says it can,
 * else with strtod and snprintf. The own header comes first because its <charconv> defines the
 * macro tested below. In the second case NumberEnd finds how far the number reaches, Read converts
 * just that stretch, and Write tries growing precision. Both cases report through the standard
 * result types and leave `value` untouched on failure.
 */
#include "platform/core/FloatChars.h"

#if !(defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L)
#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#endif

#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L

std::from_chars_result FloatFromChars(const char* first, const char* last, double& value) {
    return std::from_chars(first, last, value);
}

std::from_chars_result FloatFromChars(const char* first, const char* last, float& value) {
    return std::from_chars(first, last, value);
}

std::to_chars_result FloatToChars(char* first, char* last, double value) {
    return std::to_chars(first, last, value);
}

std::to_chars_result FloatToChars(char* first, char* last, float value) {
    return std::to_chars(first, last, value);
}

#else

namespace {

// `word` must be in lower case, since only the text is folded.
bool StartsWithNoCase(const char* p, const char* last, std::string_view word) {
    if (static_cast<size_t>(last - p) < word.size()) return false;
    for (char c : word)
        if (std::tolower(static_cast<unsigned char>(*p++)) != c) return false;
    return true;
}

/// The end of the longest number std::from_chars would read at `p`, or `p` when none.
const char* NumberEnd(const char* p, const char* last) {
    const char* start = p;
    if (p != last && *p == '-') ++p;
    // The longer word goes first, or "infinity" would end after its first three letters.
    if (StartsWithNoCase(p, last, "infinity")) return p + 8;
    if (StartsWithNoCase(p, last, "inf")) return p + 3;
    if (StartsWithNoCase(p, last, "nan")) return p + 3;
    const auto digits = [&] {
        const char* from = p;
        while (p != last && std::isdigit(static_cast<unsigned char>(*p))) ++p;
        return p != from;
    };
    bool any = digits();
    if (p != last && *p == '.') {
        ++p;
        // digits() stands on the left so that it always runs: the other way round, "1.5" would
        // short-circuit and end after the point.
        any = digits() || any;
    }
    if (!any) return start;
    if (p != last && (*p == 'e' || *p == 'E')) {
        const char* mantissaEnd = p++;
        if (p != last && (*p == '+' || *p == '-')) ++p;
        // An exponent without digits is not part of the number: "2em" ends after the "2".
        if (!digits()) return mantissaEnd;
    }
    return p;
}

template <class T>
std::from_chars_result Read(const char* first, const char* last, T& value) {
    const char* end = NumberEnd(first, last);
    if (end == first) return {first, std::errc::invalid_argument};
    const std::string text(first, end);  // strtod wants a terminated string
    // strtod sets errno only on failure, so an old ERANGE would make a good number look out of
    // range.
    errno = 0;
    const double read = std::strtod(text.c_str(), nullptr);
    // Beyond the type: beyond double, or a finite double that a float cannot hold.
    const bool outOfRange =
        errno == ERANGE || (std::isinf(static_cast<T>(read)) && !std::isinf(read));
    if (outOfRange) return {end, std::errc::result_out_of_range};
    value = static_cast<T>(read);
    return {end, std::errc()};
}

template <class T>
std::to_chars_result Write(char* first, char* last, T value) {
    char text[64];
    int length = 0;
    // 17 significant digits identify any double, so the loop finds a match for every number; NaN
    // equals nothing and simply leaves the last text. The cast to T keeps floats short: 0.1f
    // matches at "0.1", though as a double it is not 0.1.
    for (int digits = 1; digits <= 17; ++digits) {
        length = std::snprintf(text, sizeof text, "%.*g", digits, static_cast<double>(value));
        if (static_cast<T>(std::strtod(text, nullptr)) == value) break;
    }
    // The length excludes the terminating zero, which is not copied, as with std::to_chars.
    if (length > last - first) return {last, std::errc::value_too_large};
    return {std::copy(text, text + length, first), std::errc()};
}

}  // namespace

std::from_chars_result FloatFromChars(const char* first, const char* last, double& value) {
    return Read(first, last, value);
}

std::from_chars_result FloatFromChars(const char* first, const char* last, float& value) {
    return Read(first, last, value);
}

std::to_chars_result FloatToChars(char* first, char* last, double value) {
    return Write(first, last, value);
}

std::to_chars_result FloatToChars(char* first, char* last, float value) {
    return Write(first, last, value);
}

#endif
