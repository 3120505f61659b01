#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

/// The game's texts for the labels the platform makes itself (the ad screens): the game
/// installs a lookup of its text table, and such a label asks it by key. Main thread only.
namespace TextLookup {

using Lookup = std::function<std::optional<std::string>(std::string_view key)>;

/// Replaces the lookup; an empty one removes it.
void Install(Lookup lookup);
/// The installed lookup's text for the key; `otherwise` when nothing is installed or the key
/// has no text.
std::string Find(std::string_view key, std::string_view otherwise);

}  // namespace TextLookup
