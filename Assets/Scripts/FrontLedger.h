#pragma once

#include <cstdint>

/// The credit's movements outside the tables in this process: what the launch found stored, the
/// refills of the loading screen and the lobby's rewards. With the tables' own books they balance
/// a whole game: the credit at the end is the launch credit plus the refills and every payment,
/// less every bet.
struct FrontLedger {
    /// The credit stored when the game was launched (0 when none was, or it was damaged).
    static inline int64_t LaunchCredit = 0;
    // Credits.
    static inline int64_t Refills = 0;
    static inline int64_t Rewards = 0;
    // Counts.
    static inline int64_t RefillsPaid = 0;
    static inline int64_t RewardsPaid = 0;
    /// Of those, the ones the main network's rewarded videos earned.
    static inline int64_t MainRewardsPaid = 0;

    static int64_t Payments() { return Refills + Rewards; }
    static void Reset() {
        LaunchCredit = Refills = Rewards = RefillsPaid = RewardsPaid = MainRewardsPaid = 0;
    }
};
