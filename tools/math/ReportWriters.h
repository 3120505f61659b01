#pragma once

#include <string>

#include "tools/math/MathReport.h"

/// The report as Markdown, for people.
std::string MarkdownReport(const MathReport& report);

/// The same figures as JSON, for programs; `long_run.rtp` is the long-run return in bets.
std::string JsonReport(const MathReport& report);

/// A bar chart of the win distribution of the ordinary board and of the long run.
std::string SvgChart(const MathReport& report);
