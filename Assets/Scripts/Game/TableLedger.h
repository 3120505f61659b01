#pragma once

#include <cstdint>

/// Every movement of the tables' credit in this process, by kind, so that a run can be balanced:
/// the credit at the end must be the credit at the start less the bets plus the payments.
struct TableLedger {
    // Credits.
    static inline int64_t Bets = 0;
    static inline int64_t CoinBoxes = 0;
    static inline int64_t Wins = 0;
    static inline int64_t Missions = 0;
    static inline int64_t Rewards = 0;
    // Counts.
    static inline int64_t BallsFired = 0;
    static inline int64_t SpinsPlayed = 0;
    static inline int64_t WinningSpins = 0;
    static inline int64_t CoinBoxesPaid = 0;
    static inline int64_t MissionsPaid = 0;
    static inline int64_t RewardsPaid = 0;
    /// Of those, the ones the main network's rewarded videos earned (the others came through
    /// the video network's flag: its videos, or a reward granted when no video was ready).
    static inline int64_t MainRewardsPaid = 0;

    static int64_t Payments() { return CoinBoxes + Wins + Missions + Rewards; }
    static void Reset() {
        Bets = CoinBoxes = Wins = Missions = Rewards = 0;
        BallsFired = SpinsPlayed = WinningSpins = CoinBoxesPaid = MissionsPaid = RewardsPaid =
            MainRewardsPaid = 0;
    }
};
