/*
 * Runs whole command lines through ParseMathOptions and checks the status, the messages and the
 * values stored. Each case goes through ParseCase, which fills in the scratch folder, and then
 * ExpectOutcome, which holds every refusal to the same form.
 */
#include "tools/math/MathOptions.h"

#include <gtest/gtest.h>

#include "support/CommandLineCase.h"
#include "support/TempDir.h"
#include "tools/math/ForkPool.h"

namespace {

TEST(MathOptionsTest, RefusalsNameTheOptionAndTheRange) {
    // The folder exists but its subfolder "missing" is never made, which is what makes the chart
    // path in the table unwritable.
    TempDir dir;
    const CommandLineCase cases[] = {
        {{"--workers", "0"}, 2, {}, {"--workers: '0' is out of range: 1 to 1024"}},
        {{"--workers", "1025"}, 2, {}, {"--workers: '1025' is out of range: 1 to 1024"}},
        {{"--spins", "0"}, 2, {}, {"--spins: '0' is out of range: at least 1"}},
        {{"--boards", "many"}, 2, {}, {"--boards: 'many' is not a whole number"}},
        {{"--svg", ""}, 2, {}, {"--svg: the path is empty"}},
        {{"--svg", "{dir}/missing/chart.svg"}, 2, {}, {"--svg: cannot write '"}},
        {{"--json", "extra"}, 2, {}, {"extra", "not expected"}},
        {{"--help"},
         0,
         {"--json", "--svg FILE", "--spins N", "--boards N", "--seed N", "--workers N"},
         {}},
    };
    for (const CommandLineCase& c : cases) {
        SCOPED_TRACE(CaseText(c));
        // Fresh for each case, so that no value carries over from the one before.
        MathOptions options;
        ExpectOutcome(c, "glimmerdrop-math",
                      ParseCase(ParseMathOptions, "glimmerdrop-math", c, dir.Path(), options));
    }
}

TEST(MathOptionsTest, AcceptedValuesLandInTheReportOptions) {
    TempDir dir;
    // 1024 workers is the top of the accepted range; the refusals above include 1025. No status
    // means that the program goes on to run.
    const CommandLineCase c{{"--json", "--svg", "{dir}/chart.svg", "--spins", "1000", "--boards",
                             "200", "--seed", "9", "--workers", "1024"},
                            std::nullopt,
                            {},
                            {}};
    MathOptions options;
    ExpectOutcome(c, "glimmerdrop-math",
                  ParseCase(ParseMathOptions, "glimmerdrop-math", c, dir.Path(), options));
    EXPECT_TRUE(options.json);
    // "{dir}" was replaced before parsing, so the stored path is the real one.
    EXPECT_EQ(options.svg, dir.File("chart.svg"));
    EXPECT_EQ(options.report.spins, 1000u);
    EXPECT_EQ(options.report.boards, 200u);
    EXPECT_EQ(options.report.seed, 9u);
    EXPECT_EQ(options.report.workers, 1024);

    MathOptions defaults;
    // An empty command line is accepted too, and the workers then default to AllCores().
    const CommandLineCase none{{}, std::nullopt, {}, {}};
    ExpectOutcome(none, "glimmerdrop-math",
                  ParseCase(ParseMathOptions, "glimmerdrop-math", none, dir.Path(), defaults));
    EXPECT_EQ(defaults.report.workers, AllCores());
}

}  // namespace
