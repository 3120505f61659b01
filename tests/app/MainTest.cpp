#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "support/CommandLineCase.h"
#include "support/TempDir.h"

namespace {

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

/// Runs the built game on the case's arguments, its output and errors caught in `dir`.
CommandLineOutcome RunGame(const CommandLineCase& c, const TempDir& dir) {
    std::vector<std::string> args = ArgumentsOf(GLIMMER_GAME_BINARY, c, dir.Path());
    std::vector<char*> argv = Argv(args);
    const std::string out = dir.File("stdout"), err = dir.File("stderr");
    const pid_t child = fork();
    if (child == 0) {
        dup2(open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644), STDOUT_FILENO);
        dup2(open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644), STDERR_FILENO);
        execv(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadFile(out), ReadFile(err)};
}

TEST(MainTest, TheGameRefusesBadLinesWithStatusTwoAndLabelsItsLastLine) {
    const CommandLineCase cases[] = {
        {{"--steps", "5", "--seconds", "1"}, 2, {}, {"glimmerdrop: --steps excludes --seconds"}},
        {{"--headless", "--screenshot", "{dir}/missing/shot.png"},
         2,
         {},
         {"glimmerdrop: --screenshot: cannot write '"}},
        {{"--help"}, 0, {"--leave-after S"}, {}},
        {{"--headless", "--steps", "1", "--lang", "English", "--data-dir", "{dir}/data"},
         0,
         {"Glimmerdrop headless run: 1 fixed steps", ", device language English\n"},
         {}},
    };
    for (const CommandLineCase& c : cases) {
        SCOPED_TRACE(CaseText(c));
        TempDir dir;
        ExpectOutcome(c, "glimmerdrop", RunGame(c, dir));
    }
}

}  // namespace
