#include "Assets/Scripts/Game/Quor_Data.h"

#include "platform/core/Random.h"
#include "platform/scene/ComponentRegistry.h"

void Quor_Data::Get_Roll_Fin() {
    if (!s_next9Drawn) {
        Next_9Type_Cnt = Random::Range(5, 10);
        s_next9Drawn = true;
    }
    if (Random::Range(0, 1000) < 3) {
        const int32_t k = Random::Range(0, 100);
        Get_All_Fin(k < 96 ? Random::Range(0, 6) : Random::Range(6, 9));
    } else {
        Get_Normal_Fin(FinList_M1);
        if (NoWin_Cnt > 4) Get_OneLine_Fin();
        if (NowPlay_Cnt >= Next_9Type_Cnt) {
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
    for (int32_t& cell : Roll_Frame) cell = weights[static_cast<size_t>(Random::Range(0, size))];
}

void Quor_Data::Get_All_Fin(int32_t symbol) { Roll_Frame.fill(symbol); }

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

void Quor_Data::Check_Line() {
    LineWin.fill(0);
    LineWinMode.fill(0);
    Roll_Win.fill(0);
    auto isSeven = [](int32_t s) { return s == 7 || s == 8; };
    for (int32_t line = 0; line < 8; ++line) {
        const auto [a, b, c] = LineData[line];
        const int32_t sa = Roll_Frame[a], sb = Roll_Frame[b], sc = Roll_Frame[c];
        int32_t kind;
        if (sa == sb && sb == sc) {
            kind = sa;
        } else if (isSeven(sa) && isSeven(sb) && isSeven(sc)) {
            kind = 9;
        } else {
            continue;
        }
        LineWin[static_cast<size_t>(line)] = 1;
        LineWinMode[static_cast<size_t>(line)] = kind;
        Roll_Win[static_cast<size_t>(a)] = Roll_Win[static_cast<size_t>(b)] =
            Roll_Win[static_cast<size_t>(c)] = 1;
    }
}

namespace {

/// Whether count row r (7: all sevens) pays with n cells: three for bell and up, else four.
bool CountWins(int32_t row, int32_t n) { return (n == 3 && row >= 4) || n >= 4; }

}  // namespace

void Quor_Data::Check_RollNum() {
    Roll_Num.fill(0);
    for (int32_t symbol : Roll_Frame) ++Roll_Num[static_cast<size_t>(symbol)];
    Roll_Num[7] += Roll_Num[8];
    for (int32_t row = 0; row < 8; ++row) {
        if (!CountWins(row, Roll_Num[static_cast<size_t>(row)])) continue;
        Set_Roll_Win(row);
        if (row == 7) Set_Roll_Win(8);
    }
}

void Quor_Data::Set_Roll_Win(int32_t symbol) {
    for (size_t i = 0; i < 9; ++i)
        if (Roll_Frame[i] == symbol) Roll_Win[i] = 1;
}

void Quor_Data::Get_WinScore() {
    // NOTE: each product is taken in 64 bits. For every bet the table can reach this equals the
    // 32-bit product; for a larger bet it stays right instead of overflowing.
    const int64_t unit = TotalBet / 8;
    IsBigWin = false;
    WinScore = 0;
    for (int32_t row = 0; row < 8; ++row) {
        const int32_t n = Roll_Num[static_cast<size_t>(row)];
        if (!CountWins(row, n)) continue;
        WinScore += unit * Rate_TypeData[row][n - 3];
        if (n >= 7) IsBigWin = true;
    }
    for (size_t line = 0; line < 8; ++line)
        if (LineWin[line] > 0) WinScore += unit * Rate_LineData[LineWinMode[line]];

    Roll_Num.fill(0);
    for (int32_t symbol : Roll_Frame) ++Roll_Num[static_cast<size_t>(symbol)];
    for (int32_t count : Roll_Num)
        if (count != 1) return;
    WinScore += unit * Rate_LineData[9];
    IsBigWin = true;
    Roll_Win.fill(1);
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
