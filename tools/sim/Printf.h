#pragma once

#include <cstdarg>
#include <cstdio>
#include <string>

/// printf into a string, for the report writers' figures.
[[gnu::format(printf, 1, 2)]] inline std::string Printf(const char* format, ...) {
    va_list args;
    va_start(args, format);
    char text[512];
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    return text;
}
