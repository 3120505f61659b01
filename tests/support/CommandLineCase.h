#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

/// One command line and what it must give: the exit status (none: the program goes on to run)
/// and texts that standard output and standard error must contain. "{dir}" in an argument stands
/// for a test's scratch folder.
struct CommandLineCase {
    std::vector<std::string> args;
    std::optional<int> status;
    std::vector<std::string> inOut;
    std::vector<std::string> inErr;
};

/// What a program wrote and the status it gave.
struct CommandLineOutcome {
    std::optional<int> status;
    std::string out;
    std::string err;
};

/// The program's name and the case's arguments, "{dir}" replaced by `dir`.
inline std::vector<std::string> ArgumentsOf(const std::string& program, const CommandLineCase& c,
                                            const std::filesystem::path& dir) {
    std::vector<std::string> args{program};
    for (std::string arg : c.args) {
        if (const size_t at = arg.find("{dir}"); at != std::string::npos)
            arg.replace(at, 5, dir.string());
        args.push_back(arg);
    }
    return args;
}

/// The arguments as main() gets them (the strings must outlive the pointers).
inline std::vector<char*> Argv(std::vector<std::string>& args) {
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    return argv;
}

/// Runs a parse function of the form ParseOptions(argc, argv, options, out, err) on the case.
template <class Options, class Parse>
CommandLineOutcome ParseCase(Parse parse, const std::string& program, const CommandLineCase& c,
                             const std::filesystem::path& dir, Options& options) {
    std::vector<std::string> args = ArgumentsOf(program, c, dir);
    std::vector<char*> argv = Argv(args);
    std::ostringstream out, err;
    CommandLineOutcome outcome;
    outcome.status = parse(static_cast<int>(args.size()), argv.data(), options, out, err);
    outcome.out = out.str();
    outcome.err = err.str();
    return outcome;
}

/// The case's arguments on one line, for SCOPED_TRACE.
inline std::string CaseText(const CommandLineCase& c) {
    std::string text;
    for (const std::string& arg : c.args) text += (text.empty() ? "'" : " '") + arg + "'";
    return text;
}

/// Checks the outcome against the case. A refusal (status 2) must also name the program, leave
/// standard output empty and end with the hint to ask for help.
inline void ExpectOutcome(const CommandLineCase& c, const std::string& program,
                          const CommandLineOutcome& outcome) {
    EXPECT_EQ(outcome.status, c.status) << outcome.err;
    for (const std::string& text : c.inOut)
        EXPECT_NE(outcome.out.find(text), std::string::npos) << text << " in\n" << outcome.out;
    for (const std::string& text : c.inErr)
        EXPECT_NE(outcome.err.find(text), std::string::npos) << text << " in\n" << outcome.err;
    if (c.status != 2) return;
    EXPECT_EQ(outcome.out, "");
    EXPECT_TRUE(outcome.err.starts_with(program + ": ")) << outcome.err;
    EXPECT_TRUE(outcome.err.ends_with("\nRun with --help for more information.\n")) << outcome.err;
}
