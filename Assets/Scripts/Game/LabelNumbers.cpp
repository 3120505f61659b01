/*
 * Formats integers as text and writes text to labels, touching a label only when its text would
 * change.
 */
#include "Assets/Scripts/Game/LabelNumbers.h"

#include "platform/ui/Text.h"

std::string Plain(int64_t value) {
    return std::to_string(value);
}

std::string Grouped(int64_t value) {
    // The magnitude as unsigned, so that the most negative value has one too.
    uint64_t magnitude =
        value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
    std::string digits = std::to_string(magnitude);
    if (digits.size() < 2) digits.insert(0, 1, '0');
    std::string out;
    for (size_t i = 0; i < digits.size(); ++i) {
        // A comma goes where a multiple of three digits remains: 12345 gets one at i = 2.
        if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    // The sign comes last, so padding and grouping ignore it: -5 gives "-05".
    return value < 0 ? "-" + out : out;
}

void SetLabel(Text* label, std::string_view text) {
    if (label && label->GetText() != text) label->SetText(std::string(text));
}
