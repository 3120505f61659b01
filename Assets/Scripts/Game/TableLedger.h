#pragma once

#include <array>
#include <cstdint>
#include <map>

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
    // What the balls struck: ghosts, spin targets (a spin queued each), coin boxes by multiplier.
    static inline int64_t GhostStrikes = 0;
    static inline int64_t SpinsQueued = 0;
    static inline std::map<int32_t, int64_t> CoinBoxStrikes;
    static inline int64_t BigWins = 0;
    /// Bonus times begun: a big win with none running (one during a bonus time restarts it).
    static inline int64_t BonusTimes = 0;
    /// Line bets (the bet / 8) of the spins played, by the board the reel engine was about to
    /// draw (SpinBoard). With each board's mean pay (SpinOdds) they give the spins' expected
    /// wins, free of the noise of their draws.
    static inline std::array<int64_t, 3> SpinLineBets = {};

    static int64_t Payments() { return CoinBoxes + Wins + Missions + Rewards; }
    static void Reset() {
        Bets = CoinBoxes = Wins = Missions = Rewards = 0;
        BallsFired = SpinsPlayed = WinningSpins = CoinBoxesPaid = MissionsPaid = RewardsPaid =
            MainRewardsPaid = GhostStrikes = SpinsQueued = BigWins = BonusTimes = 0;
        CoinBoxStrikes.clear();
        SpinLineBets = {};
    }
};
