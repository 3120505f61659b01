#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <variant>

struct sqlite3;
struct sqlite3_stmt;

/// The stored settings: keys holding a 32-bit integer or a text, kept in an SQLite file.
/// Writes stay in memory until Flush, which commits them all in one transaction: a flushed value
/// survives the process being killed at any instant (a power cut may cost the last flushes, never
/// the file). A flush never waits for another connection that holds the file: it leaves its
/// changes pending for the next one.
class SettingsStore {
public:
    /// Opens or creates the store file. An empty name keeps the store in memory only. A damaged
    /// file is moved aside under a name of its own (never deleted, never over an earlier copy)
    /// and a fresh store started; an unusable one leaves the store in memory only, and Failing.
    /// Both are logged as errors.
    explicit SettingsStore(std::string file);
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;
    /// Flushes what is left.
    ~SettingsStore();

    bool HasKey(std::string_view key) const;
    /// The value under the key written out, whatever its kind (an integer as its digits, a text
    /// quoted): what a log line shows of a value that cannot be used. "nothing" when absent.
    std::string Describe(std::string_view key) const;
    /// The integer under the key; `fallback` when absent or holding a text.
    int32_t GetInt(std::string_view key, int32_t fallback = 0) const;
    /// The text under the key; `fallback` when absent or holding an integer.
    std::string GetString(std::string_view key, std::string_view fallback = {}) const;
    void SetInt(std::string_view key, int32_t value);
    void SetString(std::string_view key, std::string value);
    /// Commits every change so far, to survive the process. False when they are not in the file
    /// now: it could not be written (an error in the log, and Failing) or another connection
    /// holds it (a warning, once a spell); the changes then stay pending for the next flush.
    bool Flush();
    /// False when the store lives in memory only.
    bool IsPersistent() const { return m_db != nullptr; }
    /// The store was given a file but cannot keep changes in it: the file could not be opened,
    /// or the last flush failed. A store kept in memory by choice never fails.
    bool Failing() const { return !m_file.empty() && (!m_db || m_writeFailed); }
    /// The file the store was opened on ("" in memory by choice).
    const std::string& File() const { return m_file; }

    /// Reads the value under `key` straight from the file, on a read-only connection of its own
    /// (a text as it is, an integer as its digits): what the file holds, not what this process
    /// believes it wrote. False, with the reason in `text`, when the file cannot be read or does
    /// not hold the key.
    static bool ReadFromFile(const std::string& file, std::string_view key, std::string& text);

    /// The store the game uses: the one installed with Use, else one in memory.
    static SettingsStore& Current();
    /// Installs the store the game uses (none: back to the in-memory one). Not owned.
    static void Use(SettingsStore* store);
    /// "<data folder>/settings.db", the data folder being $XDG_DATA_HOME/glimmerdrop or
    /// ~/.local/share/glimmerdrop.
    static std::string DefaultFile();

private:
    using Value = std::variant<int32_t, std::string>;

    struct Failure {
        int code = 0;
        std::string reason;
    };
    bool Open(Failure& failure);
    void Close();
    bool Exec(const char* sql);
    /// Moves a damaged file (and its journal) aside under a name no earlier copy has; the new
    /// name, or "" when it could not be moved.
    std::string MoveAside() const;

    std::string m_file;
    sqlite3* m_db = nullptr;
    sqlite3_stmt* m_upsert = nullptr;
    std::map<std::string, Value, std::less<>> m_values;
    std::map<std::string, Value, std::less<>> m_pending;
    bool m_writeFailed = false;
    bool m_busyReported = false;
};
