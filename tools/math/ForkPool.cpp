/*
 * Runs jobs in forked children that send their results back as bytes through pipes. Both runners
 * fork through ForkWriter, whose child writes the returned string and exits while the parent keeps
 * the pid and the pipe's reading end. RunInWorkers lets a few long-lived children claim job
 * numbers from a counter in shared memory, then reads and reaps them in starting order.
 * RunEachInItsOwnProcess forks once per job and drives the open pipes from a poll loop that also
 * enforces the deadlines. In both, the end of the pipe means the child has finished writing, and
 * its exit status decides whether the bytes count.
 */
#include "tools/math/ForkPool.h"

#include <sched.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <poll.h>
#include <signal.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <map>
#include <new>
#include <optional>
#include <thread>

namespace {

struct Worker {
    pid_t pid;
    int readEnd;
};

// Runs in the child. A pipe may take fewer bytes than offered, so the loop goes on from `done`; a
// failed write ends the process with status 3, which the parent sees as a failure.
void WriteAll(int fd, const std::string& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) _exit(3);
        done += static_cast<size_t>(n);
    }
}

// Reads until every writing end of the pipe is closed. A read error also ends the loop and leaves
// the bytes short, so the caller must check the child's exit status before using them.
std::string ReadAll(int fd) {
    std::string bytes;
    char buffer[1 << 16];
    for (;;) {
        const ssize_t n = read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        bytes.append(buffer, static_cast<size_t>(n));
    }
    return bytes;
}

/// Forks a child that writes what `body` returns into a pipe and ends; the parent gets the child
/// and the pipe's reading end, or nothing when no process could be made. The child first closes
/// `siblings`, the reading ends of the children before it.
std::optional<Worker> ForkWriter(const std::vector<int>& siblings,
                                 const std::function<std::string()>& body) {
    int fds[2];
    if (pipe(fds) != 0) return std::nullopt;
    const pid_t pid = fork();
    if (pid < 0) {
        close(fds[0]);
        close(fds[1]);
        return std::nullopt;
    }
    if (pid == 0) {
        close(fds[0]);
        // The fork copied these descriptors too. Left open here, they would keep a sibling's pipe
        // readable after the parent had closed its own end, and that sibling would not learn that
        // nobody reads it.
        for (int fd : siblings) close(fd);
        // The child must never unwind into its parent's code, nor run its exit handlers.
        try {
            WriteAll(fds[1], body());
        } catch (...) {
            _exit(1);
        }
        close(fds[1]);
        _exit(0);
    }
    // The parent must drop its writing end, or its reads would never reach the end of the pipe.
    // Doing so before the next fork also keeps later children from inheriting it.
    close(fds[1]);
    return Worker{pid, fds[0]};
}

}  // namespace

// Counts the cores in the process's affinity mask, which may be fewer than the machine has. The
// fallback is at least 1, since hardware_concurrency may return 0.
int AllCores() {
    cpu_set_t set;
    if (sched_getaffinity(0, sizeof set, &set) == 0) return CPU_COUNT(&set);
    return static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}

std::vector<std::string> RunInWorkers(int workers, int jobCount,
                                      const std::function<void(int job)>& work,
                                      const std::function<std::string()>& finish) {
    // No more workers than jobs, but at least one: with no jobs, a single worker still starts and
    // returns its finish().
    workers = std::max(1, std::min(workers, jobCount));
    // MAP_SHARED makes the children's increments visible to each other. With a private mapping
    // each child would count alone and run all the jobs.
    void* shared = mmap(nullptr, sizeof(std::atomic<int>), PROT_READ | PROT_WRITE,
                        MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    if (shared == MAP_FAILED) throw std::runtime_error("no shared memory for the job counter");
    auto* nextJob = new (shared) std::atomic<int>(0);
    static_assert(std::atomic<int>::is_always_lock_free, "the counter is shared across processes");

    // Buffered output would otherwise be written once by every child as well.
    std::fflush(nullptr);
    std::vector<Worker> started;
    std::vector<int> readEnds;
    for (int w = 0; w < workers; ++w) {
        const std::optional<Worker> worker = ForkWriter(readEnds, [&] {
            // fetch_add hands each number to one worker. The claim that ends a worker's loop is
            // past the last job: with 10 jobs and 3 workers the counter stops at 13.
            for (int job = nextJob->fetch_add(1); job < jobCount; job = nextJob->fetch_add(1))
                work(job);
            return finish();
        });
        // A failed fork is tolerated once some worker runs, since the shared counter lets the
        // started ones take the remaining jobs.
        if (!worker) break;
        started.push_back(*worker);
        readEnds.push_back(worker->readEnd);
    }

    std::vector<std::string> results;
    bool failed = started.empty();
    for (const Worker& worker : started) {
        // The pipe is drained before waitpid: a child with more output than the pipe holds blocks
        // in write, and waiting for it first would hang both. Later workers may block until their
        // turn, but they have done their jobs by then.
        results.push_back(ReadAll(worker.readEnd));
        close(worker.readEnd);
        int status = 0;
        while (waitpid(worker.pid, &status, 0) < 0 && errno == EINTR) {
        }
        // The failure is noted and thrown after the loop, so that the other children are still
        // read and reaped.
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) failed = true;
    }
    munmap(shared, sizeof(std::atomic<int>));
    if (failed) throw std::runtime_error("a worker process failed");
    return results;
}

namespace {

struct Running {
    pid_t pid;
    int readEnd;
    std::string bytes;
    std::chrono::steady_clock::time_point deadline;
};

/// Why a job's process ended the way it did, when it did not finish cleanly.
std::string Ending(int status, bool killedForTime) {
    // Tested first, because the SIGKILL sent at the deadline would otherwise be reported as an
    // ordinary signal.
    if (killedForTime) return "killed after its time limit";
    if (WIFSIGNALED(status))
        return std::string("killed by signal ") + std::to_string(WTERMSIG(status)) + " (" +
               strsignal(WTERMSIG(status)) + ")";
    return "exited with status " + std::to_string(WEXITSTATUS(status));
}

}  // namespace

void RunEachInItsOwnProcess(int workers, int jobCount, double limitSeconds,
                            const std::function<std::string(int job)>& work,
                            const std::function<void(int job, const JobEnd& end)>& ended) {
    using Clock = std::chrono::steady_clock;
    workers = std::max(1, workers);
    const auto limit = std::chrono::duration_cast<Clock::duration>(
        std::chrono::duration<double>(limitSeconds));
    std::map<int, Running> running;  // by job
    int next = 0;
    std::fflush(nullptr);
    while (next < jobCount || !running.empty()) {
        while (next < jobCount && static_cast<int>(running.size()) < workers) {
            std::vector<int> readEnds;
            for (const auto& [job, other] : running) readEnds.push_back(other.readEnd);
            // `next` is captured by reference, but the child works on its own copy of memory, so
            // the parent's later increment does not change which job it runs.
            const std::optional<Worker> worker = ForkWriter(readEnds, [&] { return work(next); });
            // When no process can be made now, the jobs already running go on and the fork is
            // tried again in the next round.
            if (!worker) break;
            running[next] = {worker->pid, worker->readEnd, {}, Clock::now() + limit};
            ++next;
        }
        if (running.empty()) throw std::runtime_error("no process can be started for a job");
        std::vector<pollfd> polls;
        std::vector<int> jobs;
        auto soonest = Clock::time_point::max();
        for (const auto& [job, r] : running) {
            polls.push_back({r.readEnd, POLLIN, 0});
            jobs.push_back(job);
            soonest = std::min(soonest, r.deadline);
        }
        const auto wait = std::chrono::ceil<std::chrono::milliseconds>(soonest - Clock::now());
        // Rounding up keeps a remainder of 0.4 ms from becoming a zero timeout and a busy loop. A
        // deadline already past gives 0, and the cap of 1000 ms keeps the value within an int.
        const int timeout = static_cast<int>(std::clamp<int64_t>(wait.count(), 0, 1000));
        if (poll(polls.data(), polls.size(), timeout) < 0 && errno != EINTR)
            throw std::runtime_error("cannot wait for the jobs' processes");
        for (size_t i = 0; i < polls.size(); ++i) {
            // `polls` and `jobs` are parallel snapshots of the map, so erasing an entry below does
            // not disturb this loop.
            Running& r = running.at(jobs[i]);
            bool closed = false;
            if (polls[i].revents & (POLLIN | POLLHUP | POLLERR)) {
                char buffer[1 << 16];
                // One read per round for each ready pipe, so a job with much output does not hold
                // up the others' deadlines.
                const ssize_t n = read(r.readEnd, buffer, sizeof buffer);
                if (n > 0) r.bytes.append(buffer, static_cast<size_t>(n));
                closed = n == 0 || (n < 0 && errno != EINTR);
            }
            // The end of the pipe wins over the deadline: a job whose end is read in this round is
            // not killed, even if its time has just run out.
            const bool late = !closed && Clock::now() >= r.deadline;
            if (!closed && !late) continue;
            if (late) kill(r.pid, SIGKILL);
            close(r.readEnd);
            int status = 0;
            while (waitpid(r.pid, &status, 0) < 0 && errno == EINTR) {
            }
            const bool finished = !late && WIFEXITED(status) && WEXITSTATUS(status) == 0;
            // Takes the bytes out of `r` before the entry is erased. The partial output of a job
            // that failed is dropped in favour of the reason.
            const JobEnd end{finished, finished ? std::move(r.bytes) : Ending(status, late)};
            const int job = jobs[i];
            running.erase(job);
            ended(job, end);
        }
    }
}
