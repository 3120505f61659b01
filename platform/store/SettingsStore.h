#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <variant>

struct sqlite3;
struct sqlite3_stmt;

/// The stored settings: keys holding a 32-bit integer or a text, kept in an SQLite file.
/// Writes stay in memory until Flush, which commits them all in one durable transaction: a
/// flushed value survives the process being killed at any instant.
class SettingsStore {
public:
    /// Opens or creates the store file. An empty name keeps the store in memory only. A damaged
    /// file is moved aside (never deleted) and a fresh store started; an unreadable one leaves
    /// the store in memory only. Both are logged as errors.
    explicit SettingsStore(std::string file);
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;
    /// Flushes what is left.
    ~SettingsStore();

    bool HasKey(std::string_view key) const;
    /// The integer under the key; `fallback` when absent or holding a text.
    int32_t GetInt(std::string_view key, int32_t fallback = 0) const;
    /// The text under the key; `fallback` when absent or holding an integer.
    std::string GetString(std::string_view key, std::string_view fallback = {}) const;
    void SetInt(std::string_view key, int32_t value);
    void SetString(std::string_view key, std::string value);
    /// Makes every change so far durable. False (and an error in the log) when the file could
    /// not be written; the changes then stay pending for the next flush.
    bool Flush();
    /// False when the store lives in memory only.
    bool IsPersistent() const { return m_db != nullptr; }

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

    std::string m_file;
    sqlite3* m_db = nullptr;
    sqlite3_stmt* m_upsert = nullptr;
    std::map<std::string, Value, std::less<>> m_values;
    std::map<std::string, Value, std::less<>> m_pending;
};
