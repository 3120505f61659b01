#pragma once

#include <cstdint>
#include <string>
#include <string_view>

class Text;

/// The decimal digits of the value.
std::string Plain(int64_t value);
/// Digits grouped by thousands with commas, at least two digits: 7 is "07", 12345 "12,345".
std::string Grouped(int64_t value);
/// Writes the label when there is one.
void SetLabel(Text* label, std::string_view text);
