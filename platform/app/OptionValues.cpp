/*
 * Checks the texts given to options and words the refusals. Each check returns "" for a good text
 * and otherwise the reason, so its result can go straight through a CommandLine::Take into the
 * parser's error message. ReadNumber tells a wrong word from a number out of range; the path
 * checks are joined by Path to the place that stores an accepted path.
 */
#include "platform/app/OptionValues.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <type_traits>

#include "platform/core/FloatChars.h"

namespace {

template <class T>
std::string NumberText(T number) {
    char text[64];
    if constexpr (std::is_floating_point_v<T>)
        return std::string(text, FloatToChars(text, text + sizeof text, number).ptr);
    else
        return std::string(text, std::to_chars(text, text + sizeof text, number).ptr);
}

/// The bounds as a message shows them: "at least 1" when there is no upper bound but the type's,
/// both ends when `bothEnds` (the number does not even fit the type).
template <class T>
std::string RangeText(const Bounds<T>& bounds, bool bothEnds) {
    if (!bothEnds && bounds.highIncluded && bounds.high == std::numeric_limits<T>::max())
        return "at least " + NumberText(bounds.low);
    return NumberText(bounds.low) + " to " + (bounds.highIncluded ? "" : "under ") +
           NumberText(bounds.high);
}

}  // namespace

std::string Quoted(const std::string& text) {
    return "'" + text + "'";
}

// `out` may already hold the number when it is refused for its range, so a caller must look at the
// returned text first.
template <class T>
std::string ReadNumber(const std::string& text, T& out, Bounds<T> bounds) {
    // An unsigned type reads no sign, yet "-1" is a number below the range, not a wrong word.
    const bool negative = std::is_unsigned_v<T> && text.size() > 1 && text[0] == '-';
    const char* const end = text.data() + text.size();
    const auto [stop, error] = [&] {
        if constexpr (std::is_floating_point_v<T>)
            return FloatFromChars(text.data() + negative, end, out);
        else
            return std::from_chars(text.data() + negative, end, out);
    }();
    // The whole text must be used up: "12px" stops at "p" and is refused. A number too big for the
    // type still counts as a number here, so that the range message answers it.
    bool number = error != std::errc::invalid_argument && stop == end;
    if constexpr (std::is_floating_point_v<T>) number = number && std::isfinite(out);
    if (!number)
        return Quoted(text) +
               (std::is_integral_v<T> ? " is not a whole number" : " is not a number");
    const bool beyondType = error == std::errc::result_out_of_range;
    // For uint64_t, "-1" is read as 1 after its sign and refused through `negative`, while "-0"
    // reads as 0 and passes if the bounds allow 0.
    const bool inside = !beyondType && !(negative && out != 0) && out >= bounds.low &&
                        (bounds.highIncluded ? out <= bounds.high : out < bounds.high);
    if (!inside) return Quoted(text) + " is out of range: " + RangeText(bounds, beyondType);
    return "";
}

// The template's body is visible only here, so another number type needs its own line or fails to
// link.
template std::string ReadNumber(const std::string&, uint64_t&, Bounds<uint64_t>);
template std::string ReadNumber(const std::string&, int&, Bounds<int>);
template std::string ReadNumber(const std::string&, float&, Bounds<float>);
template std::string ReadNumber(const std::string&, double&, Bounds<double>);

namespace {

constexpr const char* kEmptyPath = "the path is empty";

}  // namespace

std::string CheckWritableFile(const std::string& path) {
    if (path.empty()) return kEmptyPath;
    std::error_code ignored;
    if (std::filesystem::is_directory(path, ignored)) return Quoted(path) + " is a folder";
    // Asked before fopen, which creates a missing file; afterwards nothing would tell whether to
    // remove it.
    const bool existed = std::filesystem::exists(path, ignored);
    // Appending writes nothing until asked to, so a file that is there keeps its contents.
    std::FILE* file = std::fopen(path.c_str(), "ab");
    if (!file) return "cannot write " + Quoted(path) + ": " + std::strerror(errno);
    std::fclose(file);
    if (!existed) std::filesystem::remove(path, ignored);
    return "";
}

std::string CheckFolder(const std::string& path) {
    if (path.empty()) return kEmptyPath;
    std::error_code ignored;
    if (std::filesystem::is_directory(path, ignored)) return "";
    return Quoted(path) +
           (std::filesystem::exists(path, ignored) ? " is not a folder" : " does not exist");
}

std::string CheckFolderPath(const std::string& path) {
    if (path.empty()) return kEmptyPath;
    std::error_code ignored;
    // A query that fails counts as nothing being there, so the path passes.
    if (std::filesystem::exists(path, ignored) && !std::filesystem::is_directory(path, ignored))
        return Quoted(path) + " is not a folder";
    return "";
}

CommandLine::Take Path(std::string (*check)(const std::string&),
                       std::function<void(const std::string&)> store) {
    return [check, store = std::move(store)](const std::string& path) {
        std::string why = check(path);
        // A refused path never reaches `store`, so an earlier value stays.
        if (why.empty()) store(path);
        return why;
    };
}

CommandLine::Take Path(std::string (*check)(const std::string&), std::string& target) {
    // Keeps a reference, so `target` must live until parsing is over.
    return Path(check, [&target](const std::string& path) { target = path; });
}
