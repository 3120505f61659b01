/*
 * Keeps one process-wide lookup function, which has to be tested before each call because calling
 * an empty std::function throws.
 */
#include "platform/core/TextLookup.h"

namespace {

TextLookup::Lookup g_lookup;

}  // namespace

namespace TextLookup {

void Install(Lookup lookup) {
    g_lookup = std::move(lookup);
}

std::string Find(std::string_view key, std::string_view otherwise) {
    std::optional<std::string> text = g_lookup ? g_lookup(key) : std::nullopt;
    return text ? std::move(*text) : std::string(otherwise);
}

}  // namespace TextLookup
