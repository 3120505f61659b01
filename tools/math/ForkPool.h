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
