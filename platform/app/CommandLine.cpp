/*
 * Wraps the CLI11 parser so that callers deal only in plain types and texts. Options are added
 * first, each bound to a flag or a callback; Parse then reads the arguments, which runs those
 * callbacks, and turns what the parser throws into an exit status. The bound variables must
 * therefore outlive Parse, and a refused command may already have changed some of them.
 */
#include "platform/app/CommandLine.h"

#include <CLI/CLI.hpp>

CommandLine::Option& CommandLine::Option::Excludes(Option other) {
    m_option->excludes(other.m_option);
    return *this;
}

CommandLine::Option& CommandLine::Option::Needs(Option other) {
    m_option->needs(other.m_option);
    return *this;
}

CommandLine::CommandLine(const std::string& program, const std::string& about)
    : m_app(std::make_unique<CLI::App>(about, program)) {
    // Captures `program` by value, because the handler runs during Parse, after the constructor's
    // arguments may be gone.
    m_app->failure_message([program](const CLI::App* app, const CLI::Error& error) {
        return program + ": " + CLI::FailureMessage::simple(app, error);
    });
}

// Defined here because deleting the CLI::App needs its full type, which the header only declares.
CommandLine::~CommandLine() = default;

CommandLine::Option CommandLine::Flag(const std::string& name, bool& on,
                                      const std::string& meaning) {
    // "--headless=false" would quietly turn a flag off again: a flag takes no value.
    return Option(m_app->add_flag(name, on, meaning)->disable_flag_override());
}

CommandLine::Option CommandLine::Value(const std::string& name, const std::string& valueName,
                                       const std::string& meaning, Take take) {
    auto store = [name, take = std::move(take)](const CLI::results_t& texts) {
        const std::string why = take(texts.front());
        // Leaves the parser as a ParseError, which Parse catches.
        if (!why.empty()) throw CLI::ValidationError(name, why);
        return true;
    };
    CLI::Option* option = m_app->add_option(name, std::move(store), meaning);
    option->type_name(valueName);
    return Option(option);
}

std::optional<int> CommandLine::Parse(int argc, const char* const argv[], std::ostream& out,
                                      std::ostream& err) {
    try {
        m_app->parse(argc, argv);
        return std::nullopt;
    } catch (const CLI::ParseError& error) {
        // The parser's own codes tell its errors apart; a command only tells success from misuse.
        return m_app->exit(error, out, err) == 0 ? 0 : 2;
    }
}
