#include "tools/math/ForkPool.h"

#include <sched.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <new>
#include <thread>

namespace {

struct Worker {
    pid_t pid;
    int readEnd;
};

void WriteAll(int fd, const std::string& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) _exit(3);
        done += static_cast<size_t>(n);
    }
}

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

}  // namespace

int AllCores() {
    cpu_set_t set;
    if (sched_getaffinity(0, sizeof set, &set) == 0) return CPU_COUNT(&set);
    return static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}

std::vector<std::string> RunInWorkers(int workers, int jobCount,
                                      const std::function<void(int job)>& work,
                                      const std::function<std::string()>& finish) {
    workers = std::max(1, std::min(workers, jobCount));
    void* shared = mmap(nullptr, sizeof(std::atomic<int>), PROT_READ | PROT_WRITE,
                        MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    if (shared == MAP_FAILED) throw std::runtime_error("no shared memory for the job counter");
    auto* nextJob = new (shared) std::atomic<int>(0);
    static_assert(std::atomic<int>::is_always_lock_free, "the counter is shared across processes");

    // Buffered output would otherwise be written once by every child as well.
    std::fflush(nullptr);
    std::vector<Worker> started;
    for (int w = 0; w < workers; ++w) {
        int fds[2];
        if (pipe(fds) != 0) break;
        const pid_t pid = fork();
        if (pid < 0) {
            close(fds[0]);
            close(fds[1]);
            break;
        }
        if (pid == 0) {
            close(fds[0]);
            for (const Worker& other : started) close(other.readEnd);
            // The child must never unwind into its parent's code, nor run its exit handlers.
            try {
                for (int job = nextJob->fetch_add(1); job < jobCount; job = nextJob->fetch_add(1))
                    work(job);
                WriteAll(fds[1], finish());
            } catch (...) {
                _exit(1);
            }
            close(fds[1]);
            _exit(0);
        }
        close(fds[1]);
        started.push_back({pid, fds[0]});
    }

    std::vector<std::string> results;
    bool failed = started.empty();
    for (const Worker& worker : started) {
        results.push_back(ReadAll(worker.readEnd));
        close(worker.readEnd);
        int status = 0;
        while (waitpid(worker.pid, &status, 0) < 0 && errno == EINTR) {
        }
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) failed = true;
    }
    munmap(shared, sizeof(std::atomic<int>));
    if (failed) throw std::runtime_error("a worker process failed");
    return results;
}
