#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "tools/math/WinDistribution.h"

/// All boards of one win class: the same win at a line bet of one credit and the same big-win
/// mark. Settling one board of a class at any bet gives the win of all of them, since the engine
/// pays whole multiples of the line bet.
struct BoardClass {
    int64_t lineBets = 0;
    bool big = false;
    /// Numerator of the class's chance.
    uint64_t weight = 0;
    /// Code of the class's first board (see BoardOdds::Board).
    uint32_t board = 0;
};

struct ClassTable {
    uint64_t denominator = 1;
    /// Ordered by win, then big-win mark.
    std::vector<BoardClass> classes;
};

/// The exact odds of the boards the reel engine draws from a weight list: the ordinary board
/// (Get_Normal_Fin: nine independent cells) and the forced-line board that Get_OneLine_Fin makes
/// from it.
struct BoardOdds {
    /// The weight list the odds come from.
    std::vector<int32_t> weights;
    /// The symbols the weight list holds, ascending: the digits of a board code.
    std::vector<int32_t> symbols;
    ClassTable ordinary;
    ClassTable forcedLine;

    /// Cell i shows the symbol of digit i of the code (base symbols.size(), cell 0 first).
    std::array<int32_t, 9> Board(uint32_t code) const;
    /// The classes of a table, each settled again at `bet` through its first board.
    WinDistribution AtBet(const ClassTable& table, int32_t bet) const;
};

/// One worker's share of the enumeration: settles slices of the boards through the reel engine
/// and adds up their chances by class, in exact integers, so tallies add up the same in any order.
class BoardTally {
public:
    /// Throws std::invalid_argument for an empty list or one too long for exact 64-bit chances.
    explicit BoardTally(std::span<const int32_t> weights);

    /// Slice s holds the boards whose first three cells are the first three digits of s.
    int SliceCount() const { return m_k * m_k * m_k; }
    /// Settles every board of the slice once; a board that already shows a forced line (its cells
    /// and the cell numbered like the line all equal) also counts for that forced line.
    void AddSlice(int slice);

    std::string Encode() const;
    /// Adds a tally encoded by another worker over the same weight list.
    void Absorb(std::string_view encoded);
    BoardOdds Odds() const;

private:
    enum Kind { kOrdinary, kForced };
    void Add(Kind kind, int64_t lineBets, bool big, uint64_t weight, uint32_t code);

    struct ForcedLine {
        std::array<int32_t, 4> cells;
        int32_t size;
    };

    std::vector<int32_t> m_list;
    std::vector<int32_t> m_symbols;
    /// Weight of each digit: how many entries of the list show its symbol.
    std::vector<uint64_t> m_weight;
    /// m_power[d][e] = weight of digit d to the e; m_listPower[e] = list length to the e.
    std::vector<std::array<uint64_t, 4>> m_power;
    std::array<uint64_t, 4> m_listPower = {};
    uint64_t m_denominator = 1;
    int m_k = 0;
    std::vector<ForcedLine> m_lines;
    std::array<std::array<std::vector<uint64_t>, 2>, 2> m_chance;
    std::array<std::array<std::vector<uint32_t>, 2>, 2> m_first;
};

/// The exact odds over all boards of the weight list, enumerated by `workers` processes.
BoardOdds EnumerateBoards(std::span<const int32_t> weights, int workers);
