#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <span>
#include <string_view>
#include <vector>

#include "platform/scene/Component.h"

class ComponentRegistry;

/// One coin-box reward waiting to be paid: `rate` × `bet` credits.
struct CoinBoxWin {
    int32_t rate = 0;
    int32_t bet = 0;
    int32_t x = 0;
    int32_t y = 0;
};

/// The kinds of board a spin can draw, as the reel engine's counters choose them before the spin.
/// Each also takes the all-one-symbol branch with the same small chance.
enum class SpinBoard { Ordinary, ForcedLine, NineDifferent };

/// The play table's shared state and the reel engine that chooses and settles each spin.
/// Everything is static and lives for the process; the component on the table has no behaviour.
class Quor_Data : public Component {
public:
    // --- Table state ---------------------------------------------------------------------
    /// The table's working credit.
    static inline int64_t MyCoins = 10000;
    static inline int32_t JP_Score = 1000;
    /// The lowest bet; the bet button wraps back to it.
    static inline int32_t OneBet = 80;
    /// The highest bet reachable by doubling; raised with the credit, never lowered.
    static inline int32_t BetMax = 2560;
    /// The current bet per ball; the spin payout reads it.
    static inline int32_t TotalBet = 0;
    /// The win of the latest spin.
    static inline int64_t WinScore = 0;
    static inline bool IsSoundOff = false;
    /// Bets of the queued spins, oldest first; always NeedSpin_Cnt entries.
    static inline std::vector<int32_t> SpinArr;
    static inline int32_t NeedSpin_Cnt = 0;
    /// Coin-box rewards waiting to be paid, oldest first.
    static inline std::deque<CoinBoxWin> MyCoinBoxWin;
    /// The latest spin is a big win.
    static inline bool IsBigWin = false;

    // --- Reel tables -----------------------------------------------------------------------
    /// Cells of the eight pay lines over the board 0 1 2 / 3 4 5 / 6 7 8.
    static constexpr int32_t LineData[8][3] = {{3, 4, 5}, {0, 1, 2}, {6, 7, 8}, {0, 4, 8},
                                               {6, 4, 2}, {0, 3, 6}, {1, 4, 7}, {2, 5, 8}};
    static constexpr std::string_view LineName[10] = {"荔枝", "橘子", "葡萄", "西瓜", "銅鐘",
                                                      "星星", "BAR",  "紅7",  "藍7",  "ANY 7"};
    /// Line pay per symbol 0..8, and 9 for a line of mixed sevens (also the nine-different bonus).
    static constexpr int32_t Rate_LineData[10] = {10, 14, 16, 20, 30, 50, 100, 300, 1000, 200};
    /// Count pay: row r for symbol r (row 7 all sevens), column c for c + 3 cells on the board.
    static constexpr int32_t Rate_TypeData[8][7] = {
        {0, 4, 10, 50, 300, 2000, 10000},       {0, 5, 20, 100, 600, 4000, 20000},
        {0, 7, 30, 150, 900, 6000, 30000},      {0, 10, 40, 200, 1200, 8000, 40000},
        {4, 10, 50, 250, 1500, 10000, 50000},   {5, 20, 100, 500, 3000, 20000, 60000},
        {7, 40, 200, 1000, 6000, 30000, 70000}, {12, 80, 400, 2000, 12000, 50000, 100000}};
    /// Symbol weights: a cell takes one entry with equal chance.
    static constexpr std::array<int32_t, 51> FinList_M1 = {
        0, 0, 0, 1, 1, 1, 2, 2, 2, 3, 3, 3, 0, 0, 0, 4, 4, 4, 5, 5, 6, 6, 7, 7, 0, 8,
        0, 0, 0, 1, 1, 1, 2, 2, 2, 3, 3, 3, 0, 0, 0, 4, 4, 4, 5, 5, 6, 6, 7, 7, 8};
    static constexpr std::array<int32_t, 16> FinList_M77 = {0, 1, 2, 3, 4, 5, 6, 7,
                                                            8, 8, 1, 1, 2, 2, 3, 3};
    static inline std::array<int32_t, 9> Roll_WinAny7 = {};
    static inline bool Conpare_OK = false;
    static inline int64_t BigWinScore = 0;

    // --- Results of the latest spin ------------------------------------------------------
    /// Stop symbol of each cell.
    static inline std::array<int32_t, 9> Roll_Frame = {};
    /// 1 where the cell is part of any win.
    static inline std::array<int32_t, 9> Roll_Win = {};
    /// 1 where line 0..7 won.
    static inline std::array<int32_t, 10> LineWin = {};
    /// Pay kind (symbol, or 9 for mixed sevens) of each winning line.
    static inline std::array<int32_t, 10> LineWinMode = {};
    /// After a spin: how many cells show each symbol.
    static inline std::array<int32_t, 9> Roll_Num = {};

    // --- Counters ----------------------------------------------------------------------------
    /// Spins in a row that won nothing.
    static inline int32_t NoWin_Cnt = 0;
    /// Spins since the last nine-different board.
    static inline int32_t NowPlay_Cnt = 0;
    /// NowPlay_Cnt at which the next nine-different board comes; drawn at the first spin.
    static inline int32_t Next_9Type_Cnt = 0;

    /// Read by nothing; kept on the table's template.
    int32_t No_1 = 0, No_2 = 0, No_3 = 0, No_4 = 0, No_5 = 0, No_6 = 0;

    /// One whole spin: chooses Roll_Frame, settles it into the results, moves the counters.
    static void Get_Roll_Fin();
    /// The board the next Get_Roll_Fin draws, read off the counters without drawing anything.
    static SpinBoard NextBoard();
    /// Each of the nine cells takes a uniformly drawn entry of the weight list.
    static void Get_Normal_Fin(std::span<const int32_t> weights);
    static void Get_All_Fin(int32_t symbol);
    /// Nine different symbols in cyclic order from a drawn one.
    static void Get_9Roll_Fin();
    /// Forces a drawn pay line to three equal symbols.
    static void Get_OneLine_Fin();
    static void Check_Line();
    static void Check_RollNum();
    /// Marks every cell showing one of the symbols (bit s for symbol s); never clears a mark.
    static void Set_Roll_Win(uint32_t symbols);
    static void Get_WinScore();

    /// Back to the values of a fresh process (tests and simulations run many games in one).
    static void Reset();
    static void Register(ComponentRegistry& registry);

private:
    /// Next_9Type_Cnt is drawn from the seeded generator at first use, not at static
    /// initialisation, which runs before any seed is set.
    static inline bool s_next9Drawn = false;
    /// Settling hands these on, in the forms it computes them in, to Get_WinScore: the rates of
    /// the winning lines, the counts packed one symbol a nibble (sevens joined in nibble 7), and
    /// the count rows' pays and win bits as looked up by pairs of rows.
    static inline int64_t s_lineRates = 0;
    static inline uint64_t s_counts = 0;
    static inline uint64_t s_countPairs = 0;
};
