#pragma once

#include <cstring>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

/// Runs jobs 0 .. jobCount-1 in forked worker processes. The reel engine keeps its state in
/// process-wide statics, so threads would race on them; a forked worker has its own copy.
///
/// Each worker takes the next free job (so uneven jobs balance), calls `work(job)` for it, and when
/// no job is left returns `finish()`. The parent gets every worker's result. Which worker ran which
/// job varies from run to run: callers combine the results in a way that does not depend on it.
/// Throws std::runtime_error when a worker cannot be started or does not end cleanly.
std::vector<std::string> RunInWorkers(int workers, int jobCount,
                                      const std::function<void(int job)>& work,
                                      const std::function<std::string()>& finish);

/// How one job run by RunEachInItsOwnProcess ended.
struct JobEnd {
    /// The job returned and its process exited cleanly.
    bool finished = false;
    /// What the job returned; when it did not finish, why not (a signal, a status, the limit).
    std::string text;
};

/// Runs jobs 0 .. jobCount-1, each in a process of its own forked from this one, at most
/// `workers` at a time, so that no job sees what another left in the process-wide statics and a
/// job that crashes takes no other with it. A job still running after `limitSeconds` of wall time
/// is killed. `ended(job, end)` is called in this process as each job ends, in the order they
/// end. Throws std::runtime_error when no process can be started at all.
void RunEachInItsOwnProcess(int workers, int jobCount, double limitSeconds,
                            const std::function<std::string(int job)>& work,
                            const std::function<void(int job, const JobEnd& end)>& ended);

/// How many workers use every core this process may run on.
int AllCores();

/// Appends the bytes of a plain value to a worker's result.
template <typename T>
void PutBytes(std::string& out, const T& value) {
    static_assert(std::is_trivially_copyable_v<T>);
    out.append(reinterpret_cast<const char*>(&value), sizeof(T));
}

/// Takes a plain value from the front of a worker's result.
template <typename T>
T TakeBytes(std::string_view& in) {
    static_assert(std::is_trivially_copyable_v<T>);
    if (in.size() < sizeof(T)) throw std::runtime_error("worker result is cut short");
    T value;
    std::memcpy(&value, in.data(), sizeof(T));
    in.remove_prefix(sizeof(T));
    return value;
}
