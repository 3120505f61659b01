#include "Assets/Scripts/Game/Quor_Data.h"

#include <bit>
#include <cstring>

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

SpinBoard Quor_Data::NextBoard() {
    // Before the first spin the count is not drawn yet, and it is drawn at least 5 spins away.
    if (s_next9Drawn && NowPlay_Cnt >= Next_9Type_Cnt) return SpinBoard::NineDifferent;
    return NoWin_Cnt > 4 ? SpinBoard::ForcedLine : SpinBoard::Ordinary;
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
// random: the code below avoids branches on them, which would be mispredicted all the time. Every
// cell brings its part of the result from a table, and the parts are combined eight lanes at a
// time (SSE2 on x86-64; plain code where there is no vector unit).

namespace {

// Lanes are widened and summed by reinterpreting their bytes, which takes the low lane first.
static_assert(std::endian::native == std::endian::little);

using Lanes = uint16_t __attribute__((vector_size(16)));
using Ints4 = int32_t __attribute__((vector_size(16)));
using Floats4 = float __attribute__((vector_size(16)));

/// A symbol's bits for the line check: bit s, and bit 9 for either seven. Three cells share a bit
/// exactly when their line wins, and the lowest shared bit is the line's pay kind.
constexpr uint16_t KindBits(int32_t symbol) {
    return static_cast<uint16_t>(1u << symbol | (symbol >= 7 ? 1u << 9 : 0u));
}

/// What a cell showing a symbol brings, to be ANDed over the nine cells. `lines`: lane l holds the
/// symbol's KindBits when the cell is on line l. `cells`: lane i holds bit s for cell i (cells 0
/// to 7; cell 8 is done apart). All other lanes are all ones.
struct CellLanes {
    alignas(16) std::array<uint16_t, 8> lines;
    std::array<uint16_t, 8> cells;
};

constexpr auto kCellLanes = [] {
    std::array<std::array<CellLanes, 9>, 9> table = {};
    for (int32_t cell = 0; cell < 9; ++cell)
        for (int32_t symbol = 0; symbol < 9; ++symbol) {
            CellLanes& lanes = table[size_t(cell)][size_t(symbol)];
            lanes.lines.fill(0xFFFF);
            lanes.cells.fill(0xFFFF);
            for (size_t line = 0; line < 8; ++line)
                for (int32_t onLine : Quor_Data::LineData[line])
                    if (onLine == cell) lanes.lines[line] = KindBits(symbol);
            if (cell < 8) lanes.cells[size_t(cell)] = static_cast<uint16_t>(1u << symbol);
        }
    return table;
}();

Lanes Load(const std::array<uint16_t, 8>& lanes) {
    Lanes v;
    std::memcpy(&v, lanes.data(), sizeof v);
    return v;
}

/// Lanes 0 to 3 (half 0) or 4 to 7 (half 1), widened to 32 bits by interleaving with zeros.
Ints4 Widen(Lanes lanes, int half) {
    const Lanes wide = half == 0
                           ? __builtin_shufflevector(lanes, Lanes{}, 0, 8, 1, 9, 2, 10, 3, 11)
                           : __builtin_shufflevector(lanes, Lanes{}, 4, 12, 5, 13, 6, 14, 7, 15);
    return reinterpret_cast<Ints4>(wide);
}

/// 1 in the lanes that are not zero, 0 in the others.
Lanes NonZero(Lanes lanes) {
    return reinterpret_cast<Lanes>(lanes != 0) & 1;
}

/// Bit i of a 4-bit value as 0 or 1 in entry i.
constexpr auto kBitInts = [] {
    std::array<std::array<int32_t, 4>, 16> ints = {};
    for (size_t value = 0; value < 16; ++value)
        for (size_t bit = 0; bit < 4; ++bit) ints[value][bit] = value >> bit & 1;
    return ints;
}();

/// Bit i of a 9-bit mask as 0 or 1 in marks[i].
void StoreBits(std::array<int32_t, 9>& marks, uint32_t bits) {
    std::memcpy(&marks[0], kBitInts[bits & 15].data(), 16);
    std::memcpy(&marks[4], kBitInts[bits >> 4 & 15].data(), 16);
    marks[8] = static_cast<int32_t>(bits >> 8 & 1);
}

/// The two nibbles of a byte as two entries.
constexpr auto kNibbleInts = [] {
    std::array<std::array<int32_t, 2>, 256> ints = {};
    for (size_t byte = 0; byte < 256; ++byte) ints[byte] = {int32_t(byte & 15), int32_t(byte >> 4)};
    return ints;
}();

/// Nibble i of the low 36 bits as entry i.
void StoreNibbles(std::array<int32_t, 9>& counts, uint64_t packed) {
    for (size_t pair = 0; pair < 4; ++pair)
        std::memcpy(&counts[2 * pair], kNibbleInts[packed >> (8 * pair) & 0xFF].data(), 8);
    counts[8] = static_cast<int32_t>(packed >> 32 & 15);
}

/// Bit l set for each lane l that holds 1 (the lanes hold 0 or 1).
uint32_t LaneBits(Lanes ones) {
    const Lanes bits = ones * Lanes{1, 2, 4, 8, 16, 32, 64, 128};
    uint64_t halves[2];
    std::memcpy(halves, &bits, sizeof halves);
    // The lanes hold distinct bits, so their sum is their union; the multiply sums four lanes.
    constexpr uint64_t kSumLanes = 0x0001000100010001ull;
    return static_cast<uint32_t>((halves[0] * kSumLanes >> 48) + (halves[1] * kSumLanes >> 48));
}

/// Bit i set for each cell i of the lines in a line mask.
constexpr auto kLineCells = [] {
    std::array<uint16_t, 256> cells = {};
    for (uint32_t lines = 0; lines < 256; ++lines)
        for (size_t line = 0; line < 8; ++line)
            if (lines >> line & 1)
                for (int32_t cell : Quor_Data::LineData[line]) cells[lines] |= 1u << cell;
    return cells;
}();

/// Whether count row r (7: all sevens) pays with n cells: three for bell and up, else four.
constexpr bool CountWins(int32_t row, int32_t n) {
    return (n == 3 && row >= 4) || n >= 4;
}

/// Count rows come in pairs (0 1, 2 3, 4 5, 6 7), looked up by both counts at once, n_a + 16 n_b.
/// An entry holds the pair's pay in its low 32 bits, bit 32 + r for a row r that wins and bit
/// 40 + r for one that makes a big win. Rows have bits of their own, so entries add up safely.
constexpr auto kCountPairs = [] {
    std::array<std::array<uint64_t, 256>, 4> pairs = {};
    for (int32_t pair = 0; pair < 4; ++pair)
        for (int32_t index = 0; index < 256; ++index)
            for (int32_t half = 0; half < 2; ++half) {
                const int32_t row = 2 * pair + half, n = index >> (4 * half) & 15;
                if (n > 9 || !CountWins(row, n)) continue;
                uint64_t& entry = pairs[size_t(pair)][size_t(index)];
                entry += static_cast<uint64_t>(Quor_Data::Rate_TypeData[row][n - 3]);
                entry |= 1ull << (32 + row);
                if (n >= 7) entry |= 1ull << (40 + row);
            }
    return pairs;
}();

/// The rates of two lines, looked up by their kinds plus one (0 for a line that lost), a + 16 b.
constexpr auto kLinePairRates = [] {
    std::array<uint16_t, 11 * 16> rates = {};
    for (size_t a = 0; a <= 10; ++a)
        for (size_t b = 0; b <= 10; ++b)
            rates[a + 16 * b] = static_cast<uint16_t>((a ? Quor_Data::Rate_LineData[a - 1] : 0) +
                                                      (b ? Quor_Data::Rate_LineData[b - 1] : 0));
    return rates;
}();

/// For each symbol, what it adds to the counts packed as Check_RollNum leaves them in Roll_Num:
/// nibble s for symbol s, except that nibble 7 counts the sevens of both colours.
constexpr auto kCountNibbles = [] {
    std::array<uint64_t, 9> add = {};
    for (size_t symbol = 0; symbol < 7; ++symbol) add[symbol] = 1ull << (4 * symbol);
    add[7] = 1ull << 28;
    add[8] = 1ull << 28 | 1ull << 32;
    return add;
}();

}  // namespace

void Quor_Data::Check_Line() {
    Lanes shared = ~Lanes{};
    for (size_t i = 0; i < 9; ++i) shared &= Load(kCellLanes[i][size_t(Roll_Frame[i])].lines);
    const Lanes lowest = shared & -shared;  // the kind bit of a winning line, 0 on a losing one
    const Lanes won = NonZero(lowest);
    Ints4 kindsPlusOne[2];
    for (int half = 0; half < 2; ++half) {
        // A power of two converted to float carries its exponent in the bits above the mantissa.
        const Floats4 asFloat = __builtin_convertvector(Widen(lowest, half), Floats4);
        Ints4 exponent;
        std::memcpy(&exponent, &asFloat, sizeof exponent);
        const Ints4 wonInts = Widen(won, half);
        kindsPlusOne[half] = ((exponent >> 23) - 126) & -wonInts;
        std::memcpy(&LineWin[size_t(4 * half)], &wonInts, sizeof wonInts);
        const Ints4 kinds = kindsPlusOne[half] - wonInts;
        std::memcpy(&LineWinMode[size_t(4 * half)], &kinds, sizeof kinds);
    }
    LineWin[8] = LineWin[9] = LineWinMode[8] = LineWinMode[9] = 0;
    const Ints4 linePairs = __builtin_shufflevector(kindsPlusOne[0], kindsPlusOne[1], 0, 2, 4, 6) |
                            __builtin_shufflevector(kindsPlusOne[0], kindsPlusOne[1], 1, 3, 5, 7)
                                << 4;
    int64_t rates = 0;
    for (int pair = 0; pair < 4; ++pair) rates += kLinePairRates[size_t(linePairs[pair])];
    s_lineRates = rates;

    StoreBits(Roll_Win, kLineCells[LaneBits(won)]);
}

void Quor_Data::Check_RollNum() {
    uint64_t packed = 0;
    for (int32_t symbol : Roll_Frame) packed += kCountNibbles[size_t(symbol)];
    s_counts = packed;
    StoreNibbles(Roll_Num, packed);  // entry 7 counts all sevens for now, for count row 7
    uint64_t pairs = 0;
    for (size_t pair = 0; pair < 4; ++pair) pairs += kCountPairs[pair][packed >> (8 * pair) & 0xFF];
    s_countPairs = pairs;
    const uint32_t rows = static_cast<uint32_t>(pairs >> 32) & 0xFF;
    Set_Roll_Win(rows | (rows & 0x80) << 1);  // the blue sevens win with the sevens' row
}

void Quor_Data::Set_Roll_Win(uint32_t symbols) {
    Lanes onehot = ~Lanes{};
    for (size_t i = 0; i < 8; ++i) onehot &= Load(kCellLanes[i][size_t(Roll_Frame[i])].cells);
    const Lanes hit = NonZero(onehot & static_cast<uint16_t>(symbols));
    for (int half = 0; half < 2; ++half) {
        Ints4 marks;
        std::memcpy(&marks, &Roll_Win[size_t(4 * half)], sizeof marks);
        marks |= Widen(hit, half);
        std::memcpy(&Roll_Win[size_t(4 * half)], &marks, sizeof marks);
    }
    Roll_Win[8] |= static_cast<int32_t>(symbols >> Roll_Frame[8] & 1);
}

void Quor_Data::Get_WinScore() {
    // NOTE: the rates are summed, then multiplied by the unit, in 64 bits. For every bet the table
    // can reach this equals summing 32-bit products; for a larger bet it stays right instead of
    // overflowing.
    const int64_t unit = TotalBet / 8;
    int64_t rates = static_cast<uint32_t>(s_countPairs) + s_lineRates;

    // Back to plain counts: the sevens were joined for the count row.
    Roll_Num[7] = static_cast<int32_t>((s_counts >> 28 & 15) - (s_counts >> 32 & 15));
    // One of each symbol: each nibble 1, but 2 for the joined sevens.
    const bool nineDifferent = s_counts == 0x1'2111'1111ull;
    IsBigWin = (s_countPairs >> 40 & 0xFF) != 0 || nineDifferent;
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
    s_lineRates = 0;
    s_counts = 0;
    s_countPairs = 0;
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
