#pragma once

#include <iosfwd>
#include <optional>
#include <string>

#include "tools/math/MathReport.h"

struct MathOptions {
    ReportOptions report;
    bool json = false;
    std::string svg;
};

/// Reads glimmerdrop-math's command line into `options` (workers default to every core). None
/// when the report may run; otherwise the status to exit with: 0 once the help text is on `out`,
/// 2 once the error is on `err`.
std::optional<int> ParseMathOptions(int argc, const char* const argv[], MathOptions& options,
                                    std::ostream& out, std::ostream& err);
