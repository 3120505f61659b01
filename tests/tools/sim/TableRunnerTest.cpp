/*
 * Checks that a faulty table is reported without spoiling the others, and that a table record
 * survives its text form. A hook passed to PlayTables breaks chosen seeds, and the resulting
 * records go on into the report and its Markdown and JSON forms.
 */
#include "tools/sim/TableRunner.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "Assets/Scripts/Game/TableLedger.h"
#include "tools/sim/SimReport.h"

namespace {

/// Seed 21 loses a bet from its books, seed 22 crashes, seed 23 plays as it should.
void Break(Scene&, uint64_t seed) {
    // Taking one bet of 80 off the books makes them disagree with the credit, while the table
    // itself plays on to its end.
    if (seed == 21) TableLedger::Bets -= 80;
    // The abort ends the process it happens in, so the table must run outside the test's own
    // process for the test to go on.
    if (seed == 22) std::abort();
}

TEST(TableRunnerTest, TablesThatDoNotBalanceOrCrashAreReportedWithTheirSeedAndReplay) {
    const TablePlan plan{.bet = 80, .adsFill = 0, .seconds = 60};
    // The callback has to come for the crashed table too. Only the number of calls is checked,
    // since two workers may finish in any order.
    std::vector<uint64_t> ended;
    const std::vector<TableRecord> records =
        PlayTables(plan, {21, 22, 23}, 2, 300, [&](const TableRecord& r) { ended.push_back(r.seed); },
                   Break);
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(ended.size(), 3u);
    const struct {
        uint64_t seed;
        TableEnd end;
        const char* problem;
    } expected[] = {{21, TableEnd::NotBalanced, "but the books say"},
                    {22, TableEnd::Failed, "killed by signal 6"},
                    {23, TableEnd::Balanced, ""}};
    // The records come back in the order of the seeds given, whichever table ended first.
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(expected[i].seed);
        EXPECT_EQ(records[i].seed, expected[i].seed);
        EXPECT_EQ(records[i].end, expected[i].end);
        EXPECT_NE(records[i].problem.find(expected[i].problem), std::string::npos)
            << records[i].problem;
    }
    // The balanced table played: balls at a bet of 80 each.
    EXPECT_GT(records[2].balls, 0);
    EXPECT_EQ(records[2].bets, 80 * records[2].balls);

    const SimReport report = BuildSimReport(plan, records);
    // Only the balanced table counts as played; the other two appear as problems.
    EXPECT_EQ(report.tables, 1);
    ASSERT_EQ(report.problems.size(), 2u);
    EXPECT_EQ(report.problems[0].seed, 21u);
    EXPECT_EQ(report.problems[1].seed, 22u);
    EXPECT_EQ(report.problems[1].replay, plan.ReplayCommand(22));
    EXPECT_NE(report.problems[1].replay.find("--seed 22 --seconds 60"), std::string::npos);
    const std::string md = SimMarkdown(report);
    EXPECT_NE(md.find("## Tables that failed (2)"), std::string::npos);
    EXPECT_NE(md.find("- seed 21: the credit is"), std::string::npos);
    EXPECT_NE(SimJson(report).find("\"seed\": 22, \"problem\": \"its process killed by signal 6"),
              std::string::npos);
}

TEST(TableRunnerTest, ARecordReadsBackAsItWasWritten) {
    TableRecord r;
    // The largest 64-bit seed would be lost by a parser that reads signed numbers.
    r.seed = 18446744073709551615u;
    r.end = TableEnd::NotBalanced;
    // The problem text contains spaces, which must not be taken for the end of the field.
    r.problem = "the credit is 5 but the books say 6";
    r.steps = 3;
    r.bets = 160;
    r.wins = -1;
    r.coinBoxStrikes = {{1, 4}, {10, 2}};
    r.spinLineBets = {7, 8, 9};
    r.credit = {10000, 9920, 0};
    r.ranShort = true;
    const TableRecord back = TableRecord::Parse(r.Encode());
    // Comparing the encoded texts also covers encoded fields that are not compared singly below.
    EXPECT_EQ(back.Encode(), r.Encode());
    EXPECT_EQ(back.seed, r.seed);
    EXPECT_EQ(back.problem, r.problem);
    EXPECT_EQ(back.coinBoxStrikes, r.coinBoxStrikes);
    EXPECT_EQ(back.spinLineBets, r.spinLineBets);
    EXPECT_EQ(back.credit, r.credit);
    EXPECT_TRUE(back.ranShort);
    // These are an empty text, a record that breaks off, a seed that is not a number and a wrong
    // leading word.
    for (const char* bad : {"", "table seed=1", "table seed=x end=balanced", "tables seed=1"})
        EXPECT_THROW(TableRecord::Parse(bad), std::invalid_argument) << bad;
}

}  // namespace
