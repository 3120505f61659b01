#pragma once

#include <sys/wait.h>
#include <unistd.h>

/// A forked child process that reports to its parent through a pipe.
struct PipedChild {
    pid_t pid = -1;
    int reading = -1;  // the parent's end

    /// Forks a child that runs `body(writing end)` and ends; pid -1 when no child could be made.
    template <class Body>
    static PipedChild Fork(Body body) {
        int fds[2];
        if (pipe(fds) != 0) return {};
        const pid_t pid = fork();
        if (pid == 0) {
            close(fds[0]);
            body(fds[1]);
            _exit(0);
        }
        close(fds[1]);
        if (pid < 0) close(fds[0]);
        return {pid, pid < 0 ? -1 : fds[0]};
    }
    /// Closes the parent's end and waits for the child: its wait status.
    int Wait() {
        close(reading);
        int status = 0;
        waitpid(pid, &status, 0);
        return status;
    }
};
