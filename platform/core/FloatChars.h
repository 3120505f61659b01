#pragma once

#include <charconv>

/// std::from_chars and std::to_chars for floating point, which the web build's C++ library
/// (libc++ 14) lacks. There, the same grammar is read (an optional minus, no plus, no space,
/// decimal digits with an optional exponent, inf, infinity, nan) through strtod in the C locale,
/// and the shortest text that reads back as the same number is written, through snprintf.
std::from_chars_result FloatFromChars(const char* first, const char* last, double& value);
std::from_chars_result FloatFromChars(const char* first, const char* last, float& value);
std::to_chars_result FloatToChars(char* first, char* last, double value);
std::to_chars_result FloatToChars(char* first, char* last, float value);
