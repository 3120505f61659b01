#pragma once

#include <cstdint>
#include <optional>

/// The player's credit: the range the game keeps it in, the payments into it and its stored form
/// (decimal text under "Glimmerdrop_Credit").
namespace Credit {

/// The credit never falls below 0 (a ball is paid for only from enough credit) and stops growing
/// here, far beyond any real play, so that no payment can overflow it. A stored credit outside
/// 0..kMax is not one the game wrote: it counts as damaged.
inline constexpr int64_t kMax = 999'999'999'999'999;

/// credit + amount for a payment (amount ≥ 0), stopping at kMax.
int64_t Plus(int64_t credit, int64_t amount);
/// Pays `amount` into `credit` as Plus does; returns what was really added.
int64_t Add(int64_t& credit, int64_t amount);

/// The stored credit; none when nothing is stored. A damaged value (not a whole number from 0 to
/// kMax) is logged with its text and reads as 0, so that the loading rule for a low credit starts
/// the player afresh.
std::optional<int64_t> Stored();
/// Stores the credit and flushes the store at once.
void Store(int64_t credit);

}  // namespace Credit
