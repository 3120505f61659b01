/*
 * Turns a table's record into one line of text and back, so that a process can hand it to another.
 * Encode writes name=value fields parted by spaces; Parse cuts the line at the spaces and looks
 * the fields up by name. Both walk the same list of counters, but the seed, the end, the lists and
 * the flag are written and read separately, so a change to one side needs the other.
 */
#include "tools/sim/TableRecord.h"

#include <charconv>
#include <stdexcept>

namespace {

// Indexed by TableEnd's value when writing and turned back into it when reading, so the words must
// stand in the enum's order.
constexpr std::string_view kEnds[] = {"balanced", "not-balanced", "failed"};

template <typename T>
T Read(std::string_view text) {
    T value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Stopping short is an error too: "12x" reads as 12 but leaves end at the x. Empty text and a
    // value outside T's range set error.
    if (error != std::errc() || end != text.data() + text.size())
        throw std::invalid_argument("'" + std::string(text) + "' is not a whole number");
    return value;
}

std::vector<std::string_view> Split(std::string_view text, char by) {
    std::vector<std::string_view> parts;
    if (text.empty()) return parts;
    for (size_t at = 0;;) {
        const size_t next = text.find(by, at);
        // For the last part next is npos, so the length is huge and substr cuts it at the text's
        // end. "a,b," gives "a", "b" and an empty part.
        parts.push_back(text.substr(at, next - at));
        if (next == std::string_view::npos) return parts;
        at = next + 1;
    }
}

/// The fields of a record by name, so that Encode and Parse cannot disagree on their order.
template <typename Record, typename Visit>
void Counters(Record& r, Visit visit) {
    // The names are the keys in the text: each must be unique and hold no space or equals sign, or
    // Parse would cut the field wrongly.
    visit("steps", r.steps);
    visit("bets", r.bets);
    visit("wins", r.wins);
    visit("coin-boxes", r.coinBoxes);
    visit("missions", r.missions);
    visit("rewards", r.rewards);
    visit("front", r.front);
    visit("balls", r.balls);
    visit("spins", r.spins);
    visit("winning-spins", r.winningSpins);
    visit("spins-queued", r.spinsQueued);
    visit("ghosts", r.ghostStrikes);
    visit("coin-boxes-paid", r.coinBoxesPaid);
    visit("missions-paid", r.missionsPaid);
    visit("rewards-paid", r.rewardsPaid);
    visit("big-wins", r.bigWins);
    visit("bonus-times", r.bonusTimes);
    visit("ordinary-line-bets", r.spinLineBets[0]);
    visit("forced-line-bets", r.spinLineBets[1]);
    visit("nine-line-bets", r.spinLineBets[2]);
}

}  // namespace

std::string TableRecord::Encode() const {
    std::string line = "table seed=" + std::to_string(seed) + " end=" +
                       std::string(kEnds[static_cast<size_t>(end)]);
    Counters(*this, [&](const char* name, const auto& value) {
        // Appended piece by piece: GCC 12 warns falsely about a chain of string pluses here.
        line += ' ';
        line += name;
        line += '=';
        line += std::to_string(value);
    });
    // Each item ends in a comma, as in boxes=2:5,10:1, and Parse skips the empty part after the
    // last one.
    line += " boxes=";
    for (const auto& [rate, count] : coinBoxStrikes)
        line += std::to_string(rate) + ":" + std::to_string(count) + ",";
    line += " short=" + std::to_string(ranShort ? 1 : 0) + " credit=";
    for (int64_t c : credit) line += std::to_string(c) + ",";
    // Last: the problem is free text.
    if (!problem.empty()) line += " problem=" + problem;
    return line;
}

TableRecord TableRecord::Parse(std::string_view line) {
    TableRecord r;
    if (!line.starts_with("table ")) throw std::invalid_argument("not a table's line");
    line.remove_prefix(6);
    // Cut off before the split, since the problem may itself hold spaces and equals signs. The
    // first match is the right one, as no field that Encode writes ahead of it can contain it.
    if (const size_t at = line.find(" problem="); at != std::string_view::npos) {
        r.problem = line.substr(at + 9);
        line = line.substr(0, at);
    }
    std::map<std::string_view, std::string_view> fields;
    for (std::string_view field : Split(line, ' ')) {
        const size_t eq = field.find('=');
        if (eq == std::string_view::npos) throw std::invalid_argument("a field without a value");
        fields[field.substr(0, eq)] = field.substr(eq + 1);
    }
    const auto take = [&](std::string_view name) {
        const auto it = fields.find(name);
        if (it == fields.end())
            throw std::invalid_argument("a table's line without " + std::string(name));
        return it->second;
    };
    r.seed = Read<uint64_t>(take("seed"));
    const std::string_view end = take("end");
    bool known = false;
    for (size_t i = 0; i < std::size(kEnds); ++i)
        if (kEnds[i] == end) r.end = static_cast<TableEnd>(i), known = true;
    if (!known) throw std::invalid_argument("'" + std::string(end) + "' is not how a table ends");
    Counters(r, [&](const char* name, auto& value) {
        // The member's own type picks the parser, so steps refuses a minus sign while the signed
        // counters accept one.
        value = Read<std::remove_reference_t<decltype(value)>>(take(name));
    });
    for (std::string_view box : Split(take("boxes"), ',')) {
        if (box.empty()) continue;
        const size_t colon = box.find(':');
        if (colon == std::string_view::npos) throw std::invalid_argument("a coin box without a count");
        r.coinBoxStrikes[Read<int32_t>(box.substr(0, colon))] = Read<int64_t>(box.substr(colon + 1));
    }
    r.ranShort = Read<int>(take("short")) != 0;
    for (std::string_view c : Split(take("credit"), ','))
        if (!c.empty()) r.credit.push_back(Read<int64_t>(c));
    return r;
}
