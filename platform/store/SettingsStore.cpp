/*
 * Keeps settings in memory in front of an SQLite file. The constructor loads the table into
 * m_values, which answers the getters; the setters change m_values at once and queue the change in
 * m_pending, which Flush writes in one transaction. A null m_db means memory only, and then
 * nothing is queued. A damaged file is renamed aside and a new one opened, while another failure
 * to open leaves the store in memory. ReadFromFile goes around all this with its own connection.
 */
#include "platform/store/SettingsStore.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <stdio.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "platform/core/DateTime.h"
#include "platform/core/Log.h"

namespace {

SettingsStore* g_current = nullptr;

// Extended codes keep the primary code in the low byte: SQLITE_CORRUPT_VTAB is 267, and 267 & 0xff
// is 11, SQLITE_CORRUPT.
bool IsDamage(int code) {
    code &= 0xff;
    return code == SQLITE_CORRUPT || code == SQLITE_NOTADB;
}

// Masked in the same way: SQLITE_BUSY_SNAPSHOT, 517, becomes 5, SQLITE_BUSY.
bool IsBusy(int code) {
    code &= 0xff;
    return code == SQLITE_BUSY || code == SQLITE_LOCKED;
}

/// Renames without ever replacing a file that is already there.
bool RenameNew(const std::string& from, const std::string& to) {
#ifdef __EMSCRIPTEN__
    // The browser's file system has no renameat2; a page is one thread, the only one to make
    // `to` between the check and the rename.
    std::error_code error;
    return !std::filesystem::exists(to, error) && !error &&
           std::rename(from.c_str(), to.c_str()) == 0;
#else
    // Check and rename are one step in the kernel, so no other process can slip a file in between.
    // A taken name gives EEXIST, which MoveAside looks for.
    return renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0;
#endif
}

// The length comes from SQLite, so a text with a zero byte inside is kept whole. NULL becomes an
// empty string.
std::string ColumnText(sqlite3_stmt* statement, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    return text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(statement, column)))
                : std::string();
}

}  // namespace

SettingsStore::SettingsStore(std::string file) : m_file(std::move(file)) {
    if (m_file.empty()) return;
    Failure failure;
    if (Open(failure)) return;
    // Even a failed open can leave a connection to release, and the file must not be renamed while
    // one has it open.
    Close();
    // A file that is locked or not permitted may be intact, so it stays where it is; only damage
    // is worth a fresh start.
    if (!IsDamage(failure.code)) {
        Log::Error("Stored settings '" + m_file + "' cannot be used (" + failure.reason +
                   "); starting from defaults, and changes will not be kept");
        return;
    }
    const std::string aside = MoveAside();
    if (aside.empty()) {
        Log::Error("Stored settings '" + m_file + "' are damaged (" + failure.reason +
                   ") and cannot be moved aside; starting from defaults, and changes will not be kept");
        return;
    }
    Log::Error("Stored settings '" + m_file + "' are damaged (" + failure.reason + "); kept as '" +
               aside + "', starting from defaults");
    if (!Open(failure)) {
        Log::Error("Stored settings '" + m_file + "' cannot be created (" + failure.reason +
                   "); changes will not be kept");
        Close();
    }
}

SettingsStore::~SettingsStore() {
    // Otherwise Current would go on handing out a destroyed store.
    if (g_current == this) g_current = nullptr;
    // The last flush may wait for another connection: nothing is drawn any more.
    if (m_db) sqlite3_busy_timeout(m_db, 2000);
    Flush();
    Close();
}

std::string SettingsStore::MoveAside() const {
    // Two damaged files in one second must not share a name: the second copy would replace the
    // first.
    const std::string stem = m_file + ".damaged-" + std::to_string(DateTime::UtcNowSeconds());
    // Tries the bare stem, then stem-2 up to stem-999. Only a taken name leads to another try;
    // after a different error a new name would not help.
    for (int n = 1; n < 1000; ++n) {
        const std::string aside = n == 1 ? stem : stem + "-" + std::to_string(n);
        if (!RenameNew(m_file, aside)) {
            if (errno == EEXIST) continue;
            return {};
        }
        // SQLite finds the log by the database's name, so one left behind would be matched with
        // the fresh file. Either file may be absent, so the results are not checked.
        for (const char* suffix : {"-wal", "-shm"}) RenameNew(m_file + suffix, aside + suffix);
        return aside;
    }
    return {};
}

// On false m_db may still be set, so the caller must call Close. On true m_values is loaded and
// m_upsert is ready for Flush.
bool SettingsStore::Open(Failure& failure) {
    auto fail = [&] {
        failure = m_db ? Failure{sqlite3_extended_errcode(m_db), sqlite3_errmsg(m_db)}
                       : Failure{SQLITE_CANTOPEN, "cannot open"};
        return false;
    };
    std::error_code ignored;
    const std::filesystem::path folder = std::filesystem::path(m_file).parent_path();
    // The result is not checked: if the folder is missing, opening the file fails next and is
    // reported there.
    if (!folder.empty()) std::filesystem::create_directories(folder, ignored);

    if (sqlite3_open_v2(m_file.c_str(), &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                        nullptr) != SQLITE_OK)
        return fail();
    sqlite3_extended_result_codes(m_db, 1);
    // Opening may wait a moment for another connection; a flush in play never does (below).
    sqlite3_busy_timeout(m_db, 2000);
    // A committed flush is in the write-ahead log, in the system's hands, before Flush returns:
    // it survives the game being killed. Syncing the log to the disk as well (synchronous=FULL)
    // would make it survive a power cut too, for a wait on the disk at every ball fired; a power
    // cut may now lose the last flushes, never the file, whose checkpoints are still synced.
    if (!Exec("PRAGMA journal_mode=WAL") || !Exec("PRAGMA synchronous=NORMAL")) return fail();
    if (!Exec("CREATE TABLE IF NOT EXISTS settings ("
              "key TEXT PRIMARY KEY NOT NULL, int_value INTEGER, text_value TEXT)"))
        return fail();

    sqlite3_stmt* check = nullptr;
    if (sqlite3_prepare_v2(m_db, "PRAGMA quick_check", -1, &check, nullptr) != SQLITE_OK)
        return fail();
    const int checked = sqlite3_step(check);
    // The text must be compared before sqlite3_finalize, which frees it.
    const bool healthy =
        checked == SQLITE_ROW &&
        std::string_view(reinterpret_cast<const char*>(sqlite3_column_text(check, 0))) == "ok";
    sqlite3_finalize(check);
    if (checked != SQLITE_ROW) return fail();
    // quick_check reports damage as rows of text, not as an error code.
    if (!healthy) {
        // Filled in by hand because SQLite itself reports no error here; this code makes IsDamage
        // true, so the constructor moves the file aside.
        failure = {SQLITE_CORRUPT, "integrity check failed"};
        return false;
    }

    sqlite3_stmt* rows = nullptr;
    if (sqlite3_prepare_v2(m_db, "SELECT key, int_value, text_value FROM settings", -1, &rows,
                           nullptr) != SQLITE_OK)
        return fail();
    int step;
    while ((step = sqlite3_step(rows)) == SQLITE_ROW) {
        std::string key = ColumnText(rows, 0);
        // The text column alone decides the kind: NULL there means an integer. Flush keeps to this
        // by writing NULL in the column it does not use.
        if (sqlite3_column_type(rows, 2) == SQLITE_NULL) {
            m_values[key] = static_cast<int32_t>(sqlite3_column_int(rows, 1));
        } else {
            m_values[key] = ColumnText(rows, 2);
        }
    }
    sqlite3_finalize(rows);
    if (step != SQLITE_DONE) {
        // A read that broke off must not leave some stored values mixed with defaults.
        m_values.clear();
        return fail();
    }
    // Prepared once and reused by Flush. Both columns are replaced on conflict, so a key that
    // turns from text to integer loses its old text and does not load as text again.
    if (sqlite3_prepare_v2(m_db,
                           "INSERT INTO settings (key, int_value, text_value) VALUES (?, ?, ?) "
                           "ON CONFLICT(key) DO UPDATE SET int_value = excluded.int_value, "
                           "text_value = excluded.text_value",
                           -1, &m_upsert, nullptr) != SQLITE_OK)
        return fail();
    // A frame that stores the credit must not stall while another connection holds the file.
    sqlite3_busy_timeout(m_db, 0);
    return true;
}

// The statement goes first, since sqlite3_close refuses a connection that still has one. Both
// calls accept null, so this may follow a partial Open or an earlier Close.
void SettingsStore::Close() {
    sqlite3_finalize(m_upsert);
    m_upsert = nullptr;
    sqlite3_close(m_db);
    m_db = nullptr;
}

bool SettingsStore::Exec(const char* sql) {
    return sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

bool SettingsStore::HasKey(std::string_view key) const { return m_values.contains(key); }

std::string SettingsStore::Describe(std::string_view key) const {
    auto it = m_values.find(key);
    if (it == m_values.end()) return "nothing";
    if (const int32_t* number = std::get_if<int32_t>(&it->second))
        return "the integer " + std::to_string(*number);
    return "the text '" + std::get<std::string>(it->second) + "'";
}

int32_t SettingsStore::GetInt(std::string_view key, int32_t fallback) const {
    auto it = m_values.find(key);
    if (it == m_values.end()) return fallback;
    const int32_t* value = std::get_if<int32_t>(&it->second);
    return value ? *value : fallback;
}

std::string SettingsStore::GetString(std::string_view key, std::string_view fallback) const {
    auto it = m_values.find(key);
    if (it == m_values.end()) return std::string(fallback);
    const std::string* value = std::get_if<std::string>(&it->second);
    return value ? *value : std::string(fallback);
}

void SettingsStore::SetInt(std::string_view key, int32_t value) {
    m_values.insert_or_assign(std::string(key), value);
    // The queue holds one entry for a key: setting 10 and then 20 before a flush writes only 20.
    if (m_db) m_pending.insert_or_assign(std::string(key), value);
}

void SettingsStore::SetString(std::string_view key, std::string value) {
    // The queue takes its copy first, because the next line moves the text away.
    if (m_db) m_pending.insert_or_assign(std::string(key), value);
    m_values.insert_or_assign(std::string(key), std::move(value));
}

bool SettingsStore::Flush() {
    if (!m_db) return m_file.empty();
    if (m_pending.empty()) return !m_writeFailed;
    // IMMEDIATE takes the write lock at the start, so a file held by another connection is noticed
    // before a row is written.
    bool ok = Exec("BEGIN IMMEDIATE");
    for (auto it = m_pending.begin(); ok && it != m_pending.end(); ++it) {
        // A statement that has run refuses new bindings until it is reset.
        sqlite3_reset(m_upsert);
        // SQLITE_STATIC means SQLite does not copy the text, so m_pending must not change while
        // the loop runs.
        sqlite3_bind_text(m_upsert, 1, it->first.data(), static_cast<int>(it->first.size()),
                          SQLITE_STATIC);
        if (const int32_t* number = std::get_if<int32_t>(&it->second)) {
            sqlite3_bind_int(m_upsert, 2, *number);
            sqlite3_bind_null(m_upsert, 3);
        } else {
            const std::string& text = std::get<std::string>(it->second);
            sqlite3_bind_null(m_upsert, 2);
            sqlite3_bind_text(m_upsert, 3, text.data(), static_cast<int>(text.size()),
                              SQLITE_STATIC);
        }
        ok = sqlite3_step(m_upsert) == SQLITE_DONE;
    }
    sqlite3_reset(m_upsert);
    if (ok) ok = Exec("COMMIT");
    if (!ok) {
        // Read before ROLLBACK, whose own result would replace the code and message.
        const int code = sqlite3_extended_errcode(m_db);
        const std::string reason = sqlite3_errmsg(m_db);
        Exec("ROLLBACK");
        // A busy file is not a failed write, so m_writeFailed stays as it was and the queue is
        // kept. m_busyReported silences repeats until a flush succeeds.
        if (IsBusy(code)) {
            if (!m_busyReported)
                Log::Warning("Stored settings '" + m_file + "' are held by another connection (" +
                             reason + "); the changes wait for the next flush");
            m_busyReported = true;
            return false;
        }
        Log::Error("Stored settings '" + m_file + "' could not be written: " + reason);
        m_writeFailed = true;
        return false;
    }
    // Emptied only after the commit, so a failed flush keeps its changes.
    m_pending.clear();
    m_writeFailed = m_busyReported = false;
    return true;
}

bool SettingsStore::ReadFromFile(const std::string& file, std::string_view key,
                                 std::string& text) {
    sqlite3* db = nullptr;
    sqlite3_stmt* query = nullptr;
    bool found = false;
    // Read-only without the create flag, so a missing file is an error and is not made by asking.
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK &&
        sqlite3_prepare_v2(db, "SELECT int_value, text_value FROM settings WHERE key = ?", -1,
                           &query, nullptr) == SQLITE_OK) {
        sqlite3_bind_text(query, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        const int step = sqlite3_step(query);
        if (step == SQLITE_ROW) {
            found = true;
            text = sqlite3_column_type(query, 1) == SQLITE_NULL
                       ? std::to_string(sqlite3_column_int(query, 0))
                       : ColumnText(query, 1);
        } else {
            text = step == SQLITE_DONE ? "the file holds no '" + std::string(key) + "'"
                                       : std::string(sqlite3_errmsg(db));
        }
    } else {
        text = db ? sqlite3_errmsg(db) : "cannot open";
    }
    // Runs on all paths, since a failed open may still have set `db`; null is accepted. The error
    // text was copied into `text` before this, as it belongs to the connection.
    sqlite3_finalize(query);
    sqlite3_close(db);
    return found;
}

// The fallback store is made on first use and kept until the program ends. Values set in it stay
// there: Use does not carry them over to the installed store.
SettingsStore& SettingsStore::Current() {
    static SettingsStore memory{std::string()};
    return g_current ? *g_current : memory;
}

void SettingsStore::Use(SettingsStore* store) { g_current = store; }

// An empty variable counts as unset. With HOME=/home/player and no XDG_DATA_HOME the base is
// /home/player/.local/share; with neither it is the system's temporary folder. This only names the
// file; Open makes the folder.
std::string SettingsStore::DefaultFile() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    std::filesystem::path base = xdg && *xdg ? std::filesystem::path(xdg)
                                 : home && *home
                                     ? std::filesystem::path(home) / ".local" / "share"
                                     : std::filesystem::temp_directory_path();
    return (base / "glimmerdrop" / "settings.db").string();
}
