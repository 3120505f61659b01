/*
 * Works out the exact chances of a weight list's wins by settling all boards of nine cells. The
 * boards are numbered in base k, k being the number of distinct symbols, and split into slices
 * that workers tally. A tally sums integer weights by kind of board, line bets won and big-win
 * flag, and keeps one sample board for each such class. The workers' tallies are encoded, absorbed
 * into one total and turned into class tables, which AtBet settles again at a real bet.
 */
#include "tools/math/BoardOdds.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

#include "Assets/Scripts/Game/Quor_Data.h"
#include "tools/math/ForkPool.h"
#include "tools/math/Settle.h"

namespace {

/// Classes are collected at a line bet of one credit, so a win is its own index.
constexpr int32_t kOneCreditPerLine = 8;
constexpr int kCells = 9;
constexpr int kLines = 8;
// The largest value marks a class without a board, so std::min replaces it with the first code
// that comes.
constexpr uint32_t kNoBoard = std::numeric_limits<uint32_t>::max();

}  // namespace

// Reads the code as a base-k number whose last digit is cell 8. With symbols 0, 4 and 6, code 5 is
// 1 × 3 + 2, so cell 7 shows 4, cell 8 shows 6 and the others 0.
std::array<int32_t, 9> BoardOdds::Board(uint32_t code) const {
    std::array<int32_t, 9> board = {};
    const auto k = static_cast<uint32_t>(symbols.size());
    for (int cell = kCells - 1; cell >= 0; --cell) {
        board[static_cast<size_t>(cell)] = symbols[code % k];
        code /= k;
    }
    return board;
}

// Settles only the sample board of each class at the given bet and gives the outcome the weight of
// the whole class, which saves going through all boards again for another bet.
WinDistribution BoardOdds::AtBet(const ClassTable& table, int32_t bet) const {
    WinDistribution d{bet, table.denominator, {}};
    for (const BoardClass& c : table.classes) {
        Outcome o = SettleBoard(Board(c.board), bet);
        o.weight = c.weight;
        d.outcomes.push_back(o);
    }
    return d;
}

BoardTally::BoardTally(std::span<const int32_t> weights) : m_list(weights.begin(), weights.end()) {
    std::array<uint64_t, 9> count = {};
    // The checked access throws for a symbol outside 0 to 8; a negative one becomes a huge index
    // and throws as well.
    for (int32_t symbol : weights) ++count.at(static_cast<size_t>(symbol));
    // Symbols missing from the list are left out, so the enumeration covers k^9 boards and not
    // 9^9. The ascending order fixes what the digits of a board code mean.
    for (int32_t s = 0; s < 9; ++s) {
        if (count[static_cast<size_t>(s)] == 0) continue;
        m_symbols.push_back(s);
        m_weight.push_back(count[static_cast<size_t>(s)]);
    }
    m_k = static_cast<int>(m_symbols.size());
    const uint64_t n = weights.size();
    // The forced-line chances share the denominator lines × n^9, which must fit in 64 bits.
    if (n == 0 || n > 109) throw std::invalid_argument("weight list must hold 1 to 109 entries");
    // 109 entries are the most that fit: 8 × 109^9 is about 1.74 × 10^19, below 2^64 at about 1.84
    // × 10^19, while 110 entries would give about 1.89 × 10^19.
    for (int i = 0; i < kCells; ++i) m_denominator *= n;
    for (size_t e = 0; e < m_listPower.size(); ++e)
        m_listPower[e] = e == 0 ? 1 : m_listPower[e - 1] * n;
    for (uint64_t w : m_weight) {
        std::array<uint64_t, 4> p = {1, w, w * w, w * w * w};
        m_power.push_back(p);
    }
    for (int32_t line = 0; line < kLines; ++line) {
        // The line's own number is stored as a fourth cell, but it counts only when size is raised
        // to 4.
        ForcedLine f{{Quor_Data::LineData[line][0], Quor_Data::LineData[line][1],
                      Quor_Data::LineData[line][2], line},
                     3};
        // Get_OneLine_Fin copies the cell numbered like the line onto it; off the line that
        // cell must show the symbol too.
        if (std::find(f.cells.begin(), f.cells.begin() + 3, line) == f.cells.begin() + 3)
            f.size = 4;
        m_lines.push_back(f);
    }
}

// Sums and minima do not depend on the order of the calls, so the result is the same however
// slices are shared out. Both vectors grow together, as they use the same index.
void BoardTally::Add(Kind kind, int64_t lineBets, bool big, uint64_t weight, uint32_t code) {
    std::vector<uint64_t>& chance = m_chance[kind][big];
    std::vector<uint32_t>& first = m_first[kind][big];
    const auto index = static_cast<size_t>(lineBets);
    if (index >= chance.size()) {
        chance.resize(index + 1, 0);
        first.resize(index + 1, kNoBoard);
    }
    chance[index] += weight;
    first[index] = std::min(first[index], code);
}

// The slice number fixes cells 0 to 2 as base-k digits, and the loop runs through the k^6 settings
// of the other six. It works in the static Quor_Data and leaves the bet and frame changed.
void BoardTally::AddSlice(int slice) {
    Quor_Data::TotalBet = kOneCreditPerLine;
    std::array<int, kCells> digit = {};
    for (int cell = 2, rest = slice; cell >= 0; --cell, rest /= m_k) digit[cell] = rest % m_k;
    // product[c] = weight of the cells before c; the board's weight is product[9].
    std::array<uint64_t, kCells + 1> product = {1};
    // Only cells from the given one on are rewritten, because the products before it still hold.
    const auto fill = [&](int from) {
        for (int c = from; c < kCells; ++c) {
            const auto d = static_cast<size_t>(digit[c]);
            Quor_Data::Roll_Frame[static_cast<size_t>(c)] = m_symbols[d];
            product[c + 1] = product[c] * m_weight[d];
        }
    };
    fill(0);
    const uint32_t perSlice =
        static_cast<uint32_t>(m_k * m_k * m_k) * static_cast<uint32_t>(m_k * m_k * m_k);
    // Slices follow each other in steps of k^6, so the code agrees with the numbering that Board
    // decodes. Even 9^9 = 387,420,489 fits in 32 bits.
    uint32_t code = static_cast<uint32_t>(slice) * perSlice;
    for (uint32_t n = 0; n < perSlice; ++n, ++code) {
        SettleFrame();
        const int64_t win = Quor_Data::WinScore;
        const bool big = Quor_Data::IsBigWin;
        Add(kOrdinary, win, big, product[kCells], code);
        // A board counts once for each line it could have been forced on, which matches a
        // denominator eight times that of ordinary boards.
        for (const ForcedLine& f : m_lines) {
            const int v = digit[f.cells[0]];
            bool same = true;
            for (int i = 1; i < f.size; ++i) same = same && digit[f.cells[i]] == v;
            if (!same) continue;
            // The drawn cell gives the symbol; the other cells of the line are overwritten, so
            // only the cells off the line keep their weight.
            const int e = f.size - 1;
            // With n = 4, a symbol of weight 2 and three cells, e is 2, so the weight is divided
            // by 4 and multiplied by 16. The division is exact, as the product contains the
            // symbol's weight for these cells, and doing it first keeps the value within n^9.
            const uint64_t weight =
                product[kCells] / m_power[static_cast<size_t>(v)][e] * m_listPower[e];
            Add(kForced, win, big, weight, code);
        }
        // Counts up like an odometer with cell 8 fastest. For k = 3, an ending 0, 2, 2 becomes 1,
        // 0, 0 and p stops at cell 6, the leftmost change, from where fill has to start.
        int p = kCells - 1;
        while (p >= 3 && ++digit[p] == m_k) digit[p--] = 0;
        if (p < 3) break;
        fill(p);
    }
}

std::string BoardTally::Encode() const {
    std::string out;
    for (int kind = 0; kind < 2; ++kind)
        for (int big = 0; big < 2; ++big)
            for (size_t i = 0; i < m_chance[kind][big].size(); ++i) {
                if (m_chance[kind][big][i] == 0) continue;
                PutBytes(out, static_cast<uint8_t>(kind * 2 + big));
                PutBytes(out, static_cast<int64_t>(i));
                PutBytes(out, m_chance[kind][big][i]);
                PutBytes(out, m_first[kind][big][i]);
            }
    return out;
}

// Must read the fields in the order and types that Encode writes. The records carry no symbols, so
// both tallies have to be built from the same weight list.
void BoardTally::Absorb(std::string_view in) {
    while (!in.empty()) {
        const auto tag = TakeBytes<uint8_t>(in);
        const auto lineBets = TakeBytes<int64_t>(in);
        const auto weight = TakeBytes<uint64_t>(in);
        const auto code = TakeBytes<uint32_t>(in);
        Add(static_cast<Kind>(tag / 2), lineBets, tag % 2 != 0, weight, code);
    }
}

BoardOdds BoardTally::Odds() const {
    BoardOdds odds;
    odds.weights = m_list;
    odds.symbols = m_symbols;
    odds.ordinary.denominator = m_denominator;
    odds.forcedLine.denominator = m_denominator * kLines;
    for (int kind = 0; kind < 2; ++kind) {
        ClassTable& table = kind == kOrdinary ? odds.ordinary : odds.forcedLine;
        // The vectors for ordinary and big wins grow separately and may differ in length, hence
        // the bounds check below.
        const size_t size = std::max(m_chance[kind][0].size(), m_chance[kind][1].size());
        for (size_t i = 0; i < size; ++i)
            for (int big = 0; big < 2; ++big) {
                const auto& chance = m_chance[kind][big];
                if (i < chance.size() && chance[i] > 0)
                    table.classes.push_back(
                        {static_cast<int64_t>(i), big != 0, chance[i], m_first[kind][big][i]});
            }
    }
    return odds;
}

BoardOdds EnumerateBoards(std::span<const int32_t> weights, int workers) {
    BoardTally total(weights);
    // Each worker needs its own copy of this tally, because its whole content is encoded at the
    // end; a shared one would be counted once per part.
    BoardTally mine(weights);
    const std::vector<std::string> parts = RunInWorkers(
        workers, total.SliceCount(), [&](int slice) { mine.AddSlice(slice); },
        [&] { return mine.Encode(); });
    for (const std::string& part : parts) total.Absorb(part);
    return total.Odds();
}
