#pragma once

#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "support/TempDir.h"

/// What a command printed and how it ended.
struct CommandRun {
    int status = -1;
    std::string out;
    std::string err;
};

/// Runs a shell command with standard error into a file (so never a terminal).
inline CommandRun RunCommand(const std::string& command, const TempDir& dir) {
    const std::string errFile = dir.File("stderr.txt");
    CommandRun run;
    FILE* pipe = popen((command + " 2>" + errFile).c_str(), "r");
    if (!pipe) return run;
    char buffer[4096];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) run.out.append(buffer, n);
    const int status = pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream in(errFile);
    std::ostringstream err;
    err << in.rdbuf();
    run.err = err.str();
    return run;
}

/// glimmerdrop-sim with the arguments.
inline CommandRun RunSim(const std::string& arguments, const TempDir& dir) {
    return RunCommand(std::string(GLIMMER_SIM_BINARY) + " " + arguments, dir);
}
