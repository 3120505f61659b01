#pragma once

#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>

namespace CLI {
class App;
class Option;
}  // namespace CLI

/// The options of a command, read from its arguments. A refusal goes to the error stream as
/// "<program>: <option>: <reason>" (or the parser's own message naming the option), followed by
/// a hint to run with --help; -h and --help print every option with its meaning.
class CommandLine {
public:
    /// Takes the text given to an option: stores what it means and returns "", or returns why the
    /// text is refused (the option's name is put before it).
    using Take = std::function<std::string(const std::string& text)>;

    /// An option already added, to be tied to others.
    class Option {
    public:
        /// This option and `other` may not be given together.
        Option& Excludes(Option other);
        /// This option may only be given with `other`.
        Option& Needs(Option other);

    private:
        friend class CommandLine;
        explicit Option(CLI::Option* option) : m_option(option) {}
        CLI::Option* m_option;
    };

    /// `about` opens the --help text.
    CommandLine(const std::string& program, const std::string& about);
    CommandLine(const CommandLine&) = delete;
    CommandLine& operator=(const CommandLine&) = delete;
    ~CommandLine();

    /// An option without a value; `on` becomes true when it is given.
    Option Flag(const std::string& name, bool& on, const std::string& meaning);
    /// An option with one value (given once at most), shown as `valueName` in the help text.
    Option Value(const std::string& name, const std::string& valueName, const std::string& meaning,
                 Take take);

    /// Reads the arguments after the program's name. None when the command may run; otherwise
    /// the status to exit with: 0 once the help text is on `out`, 2 once the error is on `err`.
    std::optional<int> Parse(int argc, const char* const argv[], std::ostream& out,
                             std::ostream& err);

private:
    std::unique_ptr<CLI::App> m_app;
};
