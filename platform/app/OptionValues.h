#pragma once

#include <functional>
#include <limits>
#include <string>

#include "platform/app/CommandLine.h"

/// The numbers an option accepts: from `low` to `high`, `high` itself only when `highIncluded`.
template <class T>
struct Bounds {
    T low = std::numeric_limits<T>::lowest();
    T high = std::numeric_limits<T>::max();
    bool highIncluded = true;
};

/// `text` in single quotes, as the messages about option values show it.
std::string Quoted(const std::string& text);

/// Why `text` is not a decimal number within `bounds` (a whole one for an integer type, a finite
/// one for a floating type), or "" with the number in `out`. Made for uint64_t, int, float and
/// double.
template <class T>
std::string ReadNumber(const std::string& text, T& out, Bounds<T> bounds = {});

/// Why `path` cannot be written as a file, or "". The file is opened to find out, without
/// changing it; one that was not there is removed again.
std::string CheckWritableFile(const std::string& path);
/// Why `path` does not name an existing folder, or "".
std::string CheckFolder(const std::string& path);
/// Why `path` cannot stand for a folder (it is empty, or something other than a folder is there),
/// or "". A folder that is not there yet is fine.
std::string CheckFolderPath(const std::string& path);

/// Takes a number within `bounds` and hands it to `store`.
template <class T>
CommandLine::Take Number(Bounds<T> bounds, std::function<void(T)> store) {
    return [bounds, store = std::move(store)](const std::string& text) {
        T number{};
        std::string why = ReadNumber(text, number, bounds);
        if (why.empty()) store(number);
        return why;
    };
}

/// Takes a number within `bounds` into `target`.
template <class T>
CommandLine::Take Number(T& target, Bounds<T> bounds = {}) {
    return Number<T>(bounds, [&target](T number) { target = number; });
}

/// Takes a path that passes `check` and hands it to `store`.
CommandLine::Take Path(std::string (*check)(const std::string&),
                       std::function<void(const std::string&)> store);

/// Takes a path that passes `check` into `target`.
CommandLine::Take Path(std::string (*check)(const std::string&), std::string& target);
