#include "Assets/Scripts/Game/Quor_Data.h"

#include <algorithm>

#include "platform/core/Random.h"
#include "platform/scene/ComponentRegistry.h"

// One flat function: the settling steps then share registers instead of passing through memory.
[[gnu::flatten]] void Quor_Data::Get_Roll_Fin() {
    if (!s_next9Drawn) [[unlikely]] {
        Next_9Type_Cnt = Random::Range(5, 10);
        s_next9Drawn = true;
    }
    if (Random::Range(0, 1000) < 3) [[unlikely]] {
        const int32_t k = Random::Range(0, 100);
        Get_All_Fin(k < 96 ? Random::Range(0, 6) : Random::Range(6, 9));
    } else {
        Get_Normal_Fin(FinList_M1);
        if (NoWin_Cnt > 4) [[unlikely]]
            Get_OneLine_Fin();
        if (NowPlay_Cnt >= Next_9Type_Cnt) [[unlikely]] {
            NowPlay_Cnt = 0;
            Get_9Roll_Fin();
            Next_9Type_Cnt = Random::Range(20, 60);
        }
    }
    Check_Line();
    Check_RollNum();
    Get_WinScore();
    ++NoWin_Cnt;
    if (WinScore > 0) NoWin_Cnt = 0;
    ++NowPlay_Cnt;
}

void Quor_Data::Get_Normal_Fin(std::span<const int32_t> weights) {
    const int32_t size = static_cast<int32_t>(weights.size());
#pragma GCC unroll 9
    for (int32_t& cell : Roll_Frame) cell = weights[static_cast<size_t>(Random::Range(0, size))];
}

void Quor_Data::Get_All_Fin(int32_t symbol) {
    Roll_Frame.fill(symbol);
}

void Quor_Data::Get_9Roll_Fin() {
    const int32_t start = Random::Range(0, 9);
    for (int32_t i = 0; i < 9; ++i) Roll_Frame[static_cast<size_t>(i)] = (start + i) % 9;
}

void Quor_Data::Get_OneLine_Fin() {
    const int32_t line = Random::Range(0, 8);
    // The symbol comes from the cell numbered like the line, on the line or not.
    const int32_t symbol = Roll_Frame[static_cast<size_t>(line)];
    for (int32_t cell : LineData[line]) Roll_Frame[static_cast<size_t>(cell)] = symbol;
}

// Settling is on the hot path of every spin and of the mass simulations, and a spin's symbols are
// random: the code below avoids branches on them, which would be mispredicted all the time.

namespace {

/// The pay lines as three columns of cells.
constexpr auto kLineColumns = [] {
    std::array<std::array<size_t, 8>, 3> columns = {};
    for (size_t line = 0; line < 8; ++line)
        for (size_t k = 0; k < 3; ++k) columns[k][line] = size_t(Quor_Data::LineData[line][k]);
    return columns;
}();

/// Bit i set for each cell i of the line.
constexpr auto kLineCells = [] {
    std::array<uint32_t, 8> cells = {};
    for (size_t line = 0; line < 8; ++line)
        for (int32_t cell : Quor_Data::LineData[line]) cells[line] |= 1u << cell;
    return cells;
}();

/// Whether count row r (7: all sevens) pays with n cells: three for bell and up, else four.
constexpr bool CountWins(int32_t row, int32_t n) {
    return (n == 3 && row >= 4) || n >= 4;
}

/// Count pay of row r with n cells (0 to 9), zero where the count does not win.
constexpr auto kCountPay = [] {
    std::array<std::array<int32_t, 10>, 8> pay = {};
    for (int32_t row = 0; row < 8; ++row)
        for (int32_t n = 3; n <= 9; ++n)
            if (CountWins(row, n)) pay[row][n] = Quor_Data::Rate_TypeData[row][n - 3];
    return pay;
}();

}  // namespace

void Quor_Data::Check_Line() {
    // Gathered into columns first, the eight lines are checked side by side.
    std::array<int32_t, 8> a, b, c;
    for (size_t line = 0; line < 8; ++line) {
        a[line] = Roll_Frame[kLineColumns[0][line]];
        b[line] = Roll_Frame[kLineColumns[1][line]];
        c[line] = Roll_Frame[kLineColumns[2][line]];
    }
    uint32_t marked = 0;
    for (size_t line = 0; line < 8; ++line) {
        const int32_t same = (a[line] == b[line]) & (b[line] == c[line]);
        // Symbols 7 and 8 are the red and the blue seven.
        const int32_t sevens = (a[line] >= 7) & (b[line] >= 7) & (c[line] >= 7);
        const int32_t win = same | sevens;
        LineWin[line] = win;
        LineWinMode[line] = same ? a[line] : 9 * sevens;
        marked |= (0u - static_cast<uint32_t>(win)) & kLineCells[line];
    }
    LineWin[8] = LineWin[9] = LineWinMode[8] = LineWinMode[9] = 0;
    for (size_t i = 0; i < 9; ++i) Roll_Win[i] = (marked & (1u << i)) != 0;
}

void Quor_Data::Check_RollNum() {
    Roll_Num.fill(0);
    for (int32_t symbol : Roll_Frame) ++Roll_Num[static_cast<size_t>(symbol)];
    Roll_Num[7] += Roll_Num[8];
    uint32_t winning = 0;  // bit s: the cells showing symbol s are part of a count win
    for (size_t row = 0; row < 8; ++row)
        winning |= static_cast<uint32_t>(kCountPay[row][static_cast<size_t>(Roll_Num[row])] > 0)
                   << row;
    winning |= (winning >> 7) << 8;  // the blue sevens win with the sevens' row
    Set_Roll_Win(winning);
}

void Quor_Data::Set_Roll_Win(uint32_t symbols) {
    for (size_t i = 0; i < 9; ++i)
        Roll_Win[i] |= static_cast<int32_t>(symbols >> Roll_Frame[i] & 1);
}

void Quor_Data::Get_WinScore() {
    // NOTE: the rates are summed, then multiplied by the unit, in 64 bits. For every bet the table
    // can reach this equals summing 32-bit products; for a larger bet it stays right instead of
    // overflowing.
    const int64_t unit = TotalBet / 8;
    int64_t rates = 0;
    int32_t most = 0;  // the most cells of one symbol from lychee to BAR
    for (size_t row = 0; row < 7; ++row) {
        const int32_t n = Roll_Num[row];
        rates += kCountPay[row][static_cast<size_t>(n)];
        most = std::max(most, n);
    }
    const int32_t sevens = Roll_Num[7], blue = Roll_Num[8];
    rates += kCountPay[7][static_cast<size_t>(sevens)];
    for (size_t line = 0; line < 8; ++line)
        rates += LineWin[line] > 0 ? Rate_LineData[LineWinMode[line]] : 0;

    // Back to plain counts: the sevens were joined for the count row.
    Roll_Num[7] = sevens - blue;
    // Nine symbols on nine cells: one of each from lychee to BAR, one red and one blue seven.
    const bool nineDifferent = most <= 1 && sevens == 2 && blue == 1;
    IsBigWin = most >= 7 || sevens >= 7 || nineDifferent;
    if (nineDifferent) [[unlikely]] {
        rates += Rate_LineData[9];
        Roll_Win.fill(1);
    }
    WinScore = unit * rates;
}

void Quor_Data::Reset() {
    MyCoins = 10000;
    JP_Score = 1000;
    OneBet = 80;
    BetMax = 2560;
    TotalBet = 0;
    WinScore = 0;
    IsSoundOff = false;
    SpinArr.clear();
    NeedSpin_Cnt = 0;
    MyCoinBoxWin.clear();
    IsBigWin = false;
    Roll_WinAny7 = {};
    Conpare_OK = false;
    BigWinScore = 0;
    Roll_Frame = {};
    Roll_Win = {};
    LineWin = {};
    LineWinMode = {};
    Roll_Num = {};
    NoWin_Cnt = 0;
    NowPlay_Cnt = 0;
    Next_9Type_Cnt = 0;
    s_next9Drawn = false;
}

void Quor_Data::Register(ComponentRegistry& registry) {
    registry.Register<Quor_Data>("Quor_Data")
        .Field("No_1", &Quor_Data::No_1)
        .Field("No_2", &Quor_Data::No_2)
        .Field("No_3", &Quor_Data::No_3)
        .Field("No_4", &Quor_Data::No_4)
        .Field("No_5", &Quor_Data::No_5)
        .Field("No_6", &Quor_Data::No_6);
}
