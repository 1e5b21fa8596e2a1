#include "engine/app/key_value_store.h"

#include <sqlite3.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <optional>
#include <system_error>
#include <utility>

#include "engine/core/log.h"

namespace engine {

namespace detail {

// One open store file with its prepared statements.
struct KeyValueDatabase {
    sqlite3* db = nullptr;
    sqlite3_stmt* put = nullptr;
    sqlite3_stmt* erase = nullptr;
    sqlite3_stmt* eraseAll = nullptr;

    KeyValueDatabase() = default;
    KeyValueDatabase(const KeyValueDatabase&) = delete;
    KeyValueDatabase& operator=(const KeyValueDatabase&) = delete;
    ~KeyValueDatabase() {
        sqlite3_finalize(put);
        sqlite3_finalize(erase);
        sqlite3_finalize(eraseAll);
        sqlite3_close_v2(db);
    }
};

}  // namespace detail

namespace {

namespace fs = std::filesystem;
using detail::KeyValueDatabase;

constexpr const char* kLogPrefix = "KeyValueStore: ";

// Stored type tags; part of the file format.
enum StoredType : int { kInt = 0, kFloat = 1, kString = 2 };

// The one table of a store file. The file is recognised by this exact definition: anything else
// in it means it is not ours (or an incompatible one) and is moved aside.
constexpr std::string_view kTable =
    "prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) WITHOUT ROWID";
// `value` has no declared type on purpose: no affinity, so a REAL stays REAL (-0.0 included)
// and a TEXT stays TEXT exactly as bound.

enum class Outcome { Ok, Damaged, Unavailable };

struct Attempt {
    Outcome outcome = Outcome::Unavailable;
    int rc = SQLITE_OK;  // what SQLite answered when the attempt failed
    std::string reason;
    std::unique_ptr<KeyValueDatabase> database;
};

// How a file is opened: to read and write it; only to read it; or to read it as it is on disk,
// for a folder where SQLite cannot make the -wal and -shm files that reading a WAL file needs.
enum class OpenMode { ReadWrite, ReadOnly, Immutable };

// Another connection (of this game or another program) holds a lock: each open waits for it
// this long, and an open that still meets one is tried again after a pause. Writes are short,
// so a lock held longer than this is held for good (an open transaction, a crashed tool).
constexpr int kBusyTimeoutMs = 1000;
constexpr int kOpenTries = 3;
constexpr int kRetryPauseMs = 20;

// Only content SQLite finds corrupt, or a file that is not a database, is damage: moving it aside
// lets the game save again. Failing to open or read a file (I/O errors, permissions, another
// program's lock, out of memory) says nothing about its content, so a good file is left alone.
bool IsDamage(int rc) {
    switch (rc & 0xff) {
        case SQLITE_CORRUPT:
        case SQLITE_NOTADB:
        case SQLITE_FORMAT:
            return true;
        default:
            return false;
    }
}

// A lock of another connection, which goes away by itself.
bool IsLock(int rc) {
    return (rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED;
}

// The file may not be written here (a read-only file, folder or mount, or the -wal/-shm files
// cannot be made), though it may well be read.
bool IsNotWritable(int rc) {
    switch (rc & 0xff) {
        case SQLITE_READONLY:
        case SQLITE_CANTOPEN:
        case SQLITE_PERM:
            return true;
        default:
            return false;
    }
}

// SQLite gives names like ":memory:" and "file:..." (URIs are on in Debian's build) a meaning
// of their own; a "./" in front makes any relative path a plain file name.
std::string SqliteFileName(const std::string& path) {
    return fs::path(path).is_absolute() ? path : "./" + path;
}

// The URI that opens `path` as an immutable file: SQLite then takes no locks and makes no side
// files. '?', '#' and '%' are the characters of a URI path that SQLite decodes.
std::string ImmutableUri(const std::string& path) {
    std::error_code ec;
    fs::path absolute = fs::absolute(path, ec);
    if (ec) absolute = path;
    std::string uri = "file://";
    for (const char c : absolute.string()) {
        switch (c) {
            case '?':
                uri += "%3f";
                break;
            case '#':
                uri += "%23";
                break;
            case '%':
                uri += "%25";
                break;
            default:
                uri += c;
        }
    }
    return uri + "?mode=ro&immutable=1";
}

// A string_view may have a null data() when empty, and SQLite binds a null pointer as NULL.
int BindText(sqlite3_stmt* stmt, int index, std::string_view text) {
    return sqlite3_bind_text(stmt, index, text.empty() ? "" : text.data(),
                             static_cast<int>(text.size()), SQLITE_STATIC);
}

std::string ColumnText(sqlite3_stmt* stmt, int index) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, index));
    return text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(stmt, index)))
                : std::string();
}

bool PathExists(const fs::path& path) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(path, ec));
}

constexpr const char* kSideFiles[] = {"", "-wal", "-shm", "-journal"};

// Renames `path` and its side files to `path.damaged-<n>` with the first free n. Returns the new
// main name, or an empty string with `error` set.
std::string MoveAside(const std::string& path, std::string& error) {
    for (int n = 1; n < 10000; ++n) {
        const std::string target = path + ".damaged-" + std::to_string(n);
        bool taken = false;
        for (const char* side : kSideFiles)
            taken = taken || PathExists(target + side);
        if (taken) continue;
        for (const char* side : kSideFiles) {
            if (!PathExists(path + side)) continue;
            std::error_code ec;
            fs::rename(path + side, target + side, ec);
            if (ec) {
                error = "cannot rename '" + path + side + "': " + ec.message();
                return {};
            }
        }
        return target;
    }
    error = "no free name to move it to";
    return {};
}

// The integrity check lists every problem on its own line after a header; the first says enough.
std::string FirstProblem(const std::string& report) {
    size_t start = 0;
    if (report.rfind("*** ", 0) == 0) start = report.find('\n') + 1;
    if (start == 0 || start >= report.size()) start = 0;
    std::string line = report.substr(start, report.find('\n', start) - start);
    if (line.size() > 200) line.resize(200);
    return line;
}

// Runs a statement that may answer rows; true when it ran to the end.
bool Exec(sqlite3* db, const char* sql, int& rc) {
    rc = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
    return rc == SQLITE_OK;
}

// Opens the file and checks that it is a healthy store file, creating the table in an empty one
// when it is opened to be written. On success the loaded values are in `values`; a file opened
// to be written that turns out read-only fails with SQLITE_READONLY.
Attempt TryOpen(const std::string& path, detail::KeyValueMap& values,
                OpenMode mode = OpenMode::ReadWrite) {
    const bool writing = mode == OpenMode::ReadWrite;
    Attempt attempt;
    attempt.database = std::make_unique<KeyValueDatabase>();
    sqlite3*& db = attempt.database->db;
    const auto fail = [&](int rc, std::string what, bool withSqliteMessage = true) {
        attempt.outcome = IsDamage(rc) ? Outcome::Damaged : Outcome::Unavailable;
        attempt.rc = rc;
        attempt.reason = std::move(what);
        if (withSqliteMessage) {
            attempt.reason += ": ";
            attempt.reason += db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
        }
        attempt.database.reset();
        values.clear();
        return std::move(attempt);
    };

    const int flags = mode == OpenMode::ReadWrite  ? SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE
                      : mode == OpenMode::ReadOnly ? SQLITE_OPEN_READONLY
                                                   : SQLITE_OPEN_READONLY | SQLITE_OPEN_URI;
    const std::string name =
        mode == OpenMode::Immutable ? ImmutableUri(path) : SqliteFileName(path);
    int rc = sqlite3_open_v2(name.c_str(), &db, flags | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) return fail(rc, "cannot open");
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    // Until the file is known to be good, closing must not checkpoint a WAL into it: a damaged
    // file is moved aside exactly as it was found.
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);

    // Reads every page, so corruption anywhere shows now rather than on a later write. Store
    // files are small; this is a few milliseconds at start-up.
    sqlite3_stmt* stmt = nullptr;
    rc = sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &stmt, nullptr);
    if (rc != SQLITE_OK) return fail(rc, "cannot read");
    rc = sqlite3_step(stmt);
    const std::string check = rc == SQLITE_ROW ? ColumnText(stmt, 0) : std::string();
    sqlite3_finalize(stmt);
    if (rc != SQLITE_ROW) return fail(rc, "cannot read");
    if (check != "ok") {
        return fail(SQLITE_CORRUPT, "integrity check failed: " + FirstProblem(check), false);
    }

    bool empty = true;
    bool ours = false;
    rc = sqlite3_prepare_v2(db, "SELECT type, name, sql FROM sqlite_master", -1, &stmt, nullptr);
    if (rc != SQLITE_OK) return fail(rc, "cannot read the schema");
    const std::string expected = "CREATE TABLE " + std::string(kTable);
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        ours = empty && ColumnText(stmt, 0) == "table" && ColumnText(stmt, 1) == "prefs" &&
               ColumnText(stmt, 2) == expected;
        empty = false;
        if (!ours) break;
    }
    const int stepRc = rc;
    sqlite3_finalize(stmt);
    if (stepRc != SQLITE_DONE && stepRc != SQLITE_ROW) return fail(stepRc, "cannot read");
    if (!empty && !ours) return fail(SQLITE_NOTADB, "it holds tables of another layout", false);

    // A file that cannot be written is read by a read-only open, which says so once.
    if (writing && sqlite3_db_readonly(db, "main")) {
        return fail(SQLITE_READONLY, "it is read-only", false);
    }
    if (writing) {
        // Durability: WAL with synchronous=NORMAL. A commit is complete once its frames are
        // written to the WAL file, i.e. handed to the OS, which keeps them when the process
        // dies at any point after the Set returns. Only a power cut or OS crash can drop the
        // last commits (never corrupting the file); FULL would add an fsync per Set, which
        // costs milliseconds on phone flash, on the main thread.
        if (!Exec(db, "PRAGMA journal_mode=WAL", rc)) return fail(rc, "cannot set up");
        if (!Exec(db, "PRAGMA synchronous=NORMAL", rc)) return fail(rc, "cannot set up");
        // The WAL is reused after each checkpoint; cap what it keeps of a burst of writes.
        if (!Exec(db, "PRAGMA journal_size_limit=1048576", rc)) return fail(rc, "cannot set up");
        if (empty) {
            const std::string create = "CREATE TABLE IF NOT EXISTS " + std::string(kTable);
            if (!Exec(db, create.c_str(), rc)) return fail(rc, "cannot create the table");
        }
    } else if (empty) {
        attempt.outcome = Outcome::Ok;  // nothing to read
        return attempt;
    }

    KeyValueDatabase& d = *attempt.database;
    const auto prepare = [&](const char* sql, sqlite3_stmt** out) {
        rc = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, out, nullptr);
        return rc == SQLITE_OK;
    };
    if ((writing &&
         (!prepare("INSERT OR REPLACE INTO prefs(key, type, value) VALUES(?1, ?2, ?3)", &d.put) ||
          !prepare("DELETE FROM prefs WHERE key = ?1", &d.erase) ||
          !prepare("DELETE FROM prefs", &d.eraseAll))) ||
        !prepare("SELECT key, type, value FROM prefs", &stmt)) {
        return fail(rc, "cannot prepare statements");
    }
    int unknown = 0;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        std::string key = ColumnText(stmt, 0);
        switch (sqlite3_column_int(stmt, 1)) {
            case kInt:
                values.insert_or_assign(std::move(key), sqlite3_column_int(stmt, 2));
                break;
            case kFloat:
                // SQLite stores a bound NaN as NULL.
                values.insert_or_assign(std::move(key),
                                        sqlite3_column_type(stmt, 2) == SQLITE_NULL
                                            ? std::numeric_limits<float>::quiet_NaN()
                                            : static_cast<float>(sqlite3_column_double(stmt, 2)));
                break;
            case kString:
                values.insert_or_assign(std::move(key), ColumnText(stmt, 2));
                break;
            default:
                ++unknown;
        }
    }
    sqlite3_finalize(stmt);
    if (rc != SQLITE_DONE) return fail(rc, "cannot read the values");
    if (unknown > 0) {
        Debug::LogWarning(kLogPrefix + std::string("ignored ") + std::to_string(unknown) +
                          " entries of an unknown type in '" + path + "'");
    }

    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    attempt.outcome = Outcome::Ok;
    return attempt;
}

// TryOpen, tried again while another connection's lock keeps it out.
Attempt TryOpenWaiting(const std::string& path, detail::KeyValueMap& values,
                       OpenMode mode = OpenMode::ReadWrite) {
    for (int tries = 1;; ++tries) {
        Attempt attempt = TryOpen(path, values, mode);
        if (attempt.outcome != Outcome::Unavailable || !IsLock(attempt.rc) || tries == kOpenTries)
            return attempt;
        sqlite3_sleep(kRetryPauseMs * tries);
    }
}

// What is in a file beside the store, 0 when it is not there.
uintmax_t SideFileSize(const std::string& path, const char* side) {
    std::error_code ec;
    const uintmax_t size = fs::file_size(path + side, ec);
    return ec ? 0 : size;
}

// The float as an int when it is one: finite, whole and within the range of int.
std::optional<int> FittingInt(float value) {
    if (!std::isfinite(value) || std::trunc(value) != value) return std::nullopt;
    const double whole = static_cast<double>(value);
    if (whole < static_cast<double>(std::numeric_limits<int>::min()) ||
        whole > static_cast<double>(std::numeric_limits<int>::max()))
        return std::nullopt;
    return static_cast<int>(whole);
}

// Why a write failed: SQLite's result code and its message.
struct WriteError {
    int rc = SQLITE_OK;
    std::string message;

    bool Set(sqlite3* db, int result) {
        rc = result;
        message = sqlite3_errmsg(db);
        return false;
    }
};

// Writes one row: the value, or its deletion when `value` is null.
bool WriteRow(KeyValueDatabase& d, std::string_view key, const detail::KeyValue* value,
              WriteError& error) {
    sqlite3_stmt* stmt = value ? d.put : d.erase;
    BindText(stmt, 1, key);
    if (value) {
        if (const int* i = std::get_if<int>(value)) {
            sqlite3_bind_int(stmt, 2, kInt);
            sqlite3_bind_int(stmt, 3, *i);
        } else if (const float* f = std::get_if<float>(value)) {
            sqlite3_bind_int(stmt, 2, kFloat);
            sqlite3_bind_double(stmt, 3, static_cast<double>(*f));
        } else {
            sqlite3_bind_int(stmt, 2, kString);
            BindText(stmt, 3, std::get<std::string>(*value));
        }
    }
    const int rc = sqlite3_step(stmt);
    if (rc != SQLITE_DONE) error.Set(d.db, rc);
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    return rc == SQLITE_DONE;
}

bool ClearTable(KeyValueDatabase& d, WriteError& error) {
    const int rc = sqlite3_step(d.eraseAll);
    if (rc != SQLITE_DONE) error.Set(d.db, rc);
    sqlite3_reset(d.eraseAll);
    return rc == SQLITE_DONE;
}

bool Exec(KeyValueDatabase& d, const char* sql, WriteError& error) {
    int rc = SQLITE_OK;
    return Exec(d.db, sql, rc) || error.Set(d.db, rc);
}

}  // namespace

KeyValueStore::KeyValueStore(std::string path) : path_(std::move(path)) {}

KeyValueStore::~KeyValueStore() {
    Save();
    // Each key the file is missing, plus the clearing of the table when that failed too.
    const size_t lost = unsavedClear_ ? values_.size() + 1 : unsaved_.size();
    if (lost == 0) return;
    Debug::LogWarning(kLogPrefix + std::string("closing '") + path_ + "' with " +
                      std::to_string(lost) + (lost == 1 ? " unsaved change" : " unsaved changes") +
                      " that cannot be written; they are lost");
}

std::unique_ptr<KeyValueStore> KeyValueStore::OpenFile(const std::string& path, Access access) {
    std::unique_ptr<KeyValueStore> store(new KeyValueStore(path));
    if (access == Access::ReadOnly) {
        store->OpenReadOnly({});
    } else {
        store->Open();
    }
    return store;
}

std::unique_ptr<KeyValueStore> KeyValueStore::OpenInMemory() {
    return std::unique_ptr<KeyValueStore>(new KeyValueStore(std::string()));
}

void KeyValueStore::Open() {
    const std::string memoryOnly = "; settings are kept in memory only and will not be saved";
    if (path_.empty()) {
        Debug::LogWarning(kLogPrefix + std::string("no file path given") + memoryOnly);
        return;
    }
    const fs::path file(path_);
    std::error_code ec;
    if (file.has_parent_path()) {
        fs::create_directories(file.parent_path(), ec);
        if (ec) {
            Debug::LogWarning(kLogPrefix + std::string("cannot create the folder of '") + path_ +
                              "' (" + ec.message() + ")" + memoryOnly);
            return;
        }
    }
    const fs::file_status status = fs::status(file, ec);
    if (fs::is_directory(status)) {
        Debug::LogWarning(kLogPrefix + std::string("'") + path_ + "' is a folder" + memoryOnly);
        return;
    }

    Attempt attempt = TryOpenWaiting(path_, values_);
    if (attempt.outcome == Outcome::Unavailable && IsNotWritable(attempt.rc) && PathExists(file)) {
        OpenReadOnly(attempt.reason);
        return;
    }
    if (attempt.outcome == Outcome::Damaged) {
        std::string error;
        const std::string aside = MoveAside(path_, error);
        if (aside.empty()) {
            Debug::LogWarning(kLogPrefix + std::string("'") + path_ +
                              "' is damaged or unreadable (" + attempt.reason +
                              ") and cannot be moved aside (" + error + ")" + memoryOnly);
            return;
        }
        Debug::LogWarning(kLogPrefix + std::string("'") + path_ + "' is damaged or unreadable (" +
                          attempt.reason + "); moved it to '" + aside +
                          "' and starting with an empty store");
        attempt = TryOpenWaiting(path_, values_);
    }
    if (attempt.outcome != Outcome::Ok) {
        Debug::LogWarning(kLogPrefix + std::string("cannot use '") + path_ + "' (" +
                          attempt.reason + ")" + memoryOnly);
        return;
    }
    db_ = std::move(attempt.database);
}

void KeyValueStore::OpenReadOnly(const std::string& notWritable) {
    const bool asked = notWritable.empty();
    const std::string memoryOnly = "; settings are kept in memory only and will not be saved";
    if (asked && !PathExists(path_)) {
        readOnly_ = true;  // nothing saved yet: an empty store, and no file is made
        return;
    }
    Attempt attempt = TryOpenWaiting(path_, values_, OpenMode::ReadOnly);
    std::string missing;
    if (attempt.outcome == Outcome::Unavailable && IsNotWritable(attempt.rc)) {
        // SQLite cannot make the -shm file beside it that reading a WAL file takes: read the
        // file alone. A session that ended without closing the store leaves its last changes
        // in the -wal file, which this cannot read.
        if (SideFileSize(path_, "-wal") > 0) {
            missing = " (without the changes of its last session, which are in '" + path_ +
                      "-wal' and cannot be read here)";
        }
        attempt = TryOpenWaiting(path_, values_, OpenMode::Immutable);
    }
    if (attempt.outcome != Outcome::Ok) {
        // Damaged or not: a file this store may not write is left exactly as it is.
        Debug::LogWarning(kLogPrefix + std::string("cannot read '") + path_ + "' (" +
                          attempt.reason + "); it is left as it is" + memoryOnly);
        return;
    }
    readOnly_ = true;
    if (asked) return;  // the caller says why nothing is saved
    Debug::LogWarning(kLogPrefix + std::string("'") + path_ + "' cannot be written (" +
                      notWritable + "); read " + std::to_string(values_.size()) +
                      (values_.size() == 1 ? " value" : " values") + " from it" + missing +
                      ", and nothing will be saved: changes are kept in memory only");
}

bool KeyValueStore::inMemory() const {
    return db_ == nullptr && !readOnly_;
}

bool KeyValueStore::readOnly() const {
    return readOnly_;
}

int KeyValueStore::GetInt(std::string_view key, int defaultValue) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    if (const int* value = std::get_if<int>(&it->second)) return *value;
    if (const float* value = std::get_if<float>(&it->second))
        return FittingInt(*value).value_or(defaultValue);
    return defaultValue;
}

float KeyValueStore::GetFloat(std::string_view key, float defaultValue) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    if (const float* value = std::get_if<float>(&it->second)) return *value;
    if (const int* value = std::get_if<int>(&it->second)) return static_cast<float>(*value);
    return defaultValue;
}

std::string KeyValueStore::GetString(std::string_view key, std::string_view defaultValue) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return std::string(defaultValue);
    const std::string* value = std::get_if<std::string>(&it->second);
    return value ? *value : std::string(defaultValue);
}

void KeyValueStore::SetInt(std::string_view key, int value) {
    Put(key, value);
}
void KeyValueStore::SetFloat(std::string_view key, float value) {
    Put(key, value);
}
void KeyValueStore::SetString(std::string_view key, std::string_view value) {
    Put(key, std::string(value));
}

bool KeyValueStore::HasKey(std::string_view key) const {
    return values_.find(key) != values_.end();
}

void KeyValueStore::Put(std::string_view key, Value value) {
    auto it = values_.find(key);
    if (it == values_.end()) {
        it = values_.emplace(std::string(key), std::move(value)).first;
    } else {
        it->second = std::move(value);
    }
    Persist(it->first, &it->second);
}

void KeyValueStore::DeleteKey(std::string_view key) {
    const auto it = values_.find(key);
    if (it == values_.end()) return;
    const std::string erased = it->first;
    values_.erase(it);
    Persist(erased, nullptr);
}

void KeyValueStore::DeleteAll() {
    values_.clear();
    unsaved_.clear();
    if (!db_) return;
    WriteError error;
    if (ClearTable(*db_, error)) {
        unsavedClear_ = false;
        NoteWriteSucceeded();
    } else {
        unsavedClear_ = true;
        WriteFailed(error.rc, error.message);
    }
}

void KeyValueStore::Save() {
    if (db_ && (unsavedClear_ || !unsaved_.empty())) RetryUnsaved();
}

void KeyValueStore::Persist(std::string_view key, const Value* value) {
    if (!db_) return;
    WriteError error;
    if (!WriteRow(*db_, key, value, error)) {
        if (unsaved_.find(key) == unsaved_.end()) unsaved_.emplace(key);
        WriteFailed(error.rc, error.message);
        return;
    }
    if (const auto it = unsaved_.find(key); it != unsaved_.end()) unsaved_.erase(it);
    // Writing works (again): catch up on what failed before.
    if (unsavedClear_ || !unsaved_.empty()) {
        RetryUnsaved();
    } else {
        NoteWriteSucceeded();
    }
}

bool KeyValueStore::RetryUnsaved() {
    KeyValueDatabase& d = *db_;
    WriteError error;
    // One transaction, so a failed DeleteAll is never half redone.
    bool ok = Exec(d, "BEGIN", error);
    if (ok && unsavedClear_) {
        ok = ClearTable(d, error);
        for (auto it = values_.begin(); ok && it != values_.end(); ++it) {
            ok = WriteRow(d, it->first, &it->second, error);
        }
    } else {
        for (auto key = unsaved_.begin(); ok && key != unsaved_.end(); ++key) {
            const auto it = values_.find(*key);
            ok = WriteRow(d, *key, it == values_.end() ? nullptr : &it->second, error);
        }
    }
    ok = ok && Exec(d, "COMMIT", error);
    if (!ok) {
        int rc = SQLITE_OK;
        if (!sqlite3_get_autocommit(d.db)) Exec(d.db, "ROLLBACK", rc);
        WriteFailed(error.rc, error.message);
        return false;
    }
    unsaved_.clear();
    unsavedClear_ = false;
    NoteWriteSucceeded();
    return true;
}

void KeyValueStore::WriteFailed(int sqliteResult, const std::string& error) {
    // A file damaged under a running store: left in place, the next start would move it aside
    // and every value not in it would be lost. A new file now keeps them all.
    if (IsDamage(sqliteResult) && !replacingFile_) {
        ReplaceDamagedFile(error);
    } else {
        ReportWriteFailure(error);
    }
}

void KeyValueStore::ReplaceDamagedFile(const std::string& error) {
    const std::string memoryOnly = "; settings are kept in memory only and will not be saved";
    // What the damaged file holds is unknown: the new one gets the whole cache.
    unsaved_.clear();
    unsavedClear_ = true;
    // Closed without a checkpoint, so the file and its WAL are moved aside as they were found.
    sqlite3_db_config(db_->db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    db_.reset();

    const std::string damaged =
        kLogPrefix + std::string("'") + path_ + "' was damaged while in use (" + error + ")";
    std::string moveError;
    const std::string aside = MoveAside(path_, moveError);
    if (aside.empty()) {
        Debug::LogWarning(damaged + " and cannot be moved aside (" + moveError + ")" + memoryOnly);
        return;
    }
    detail::KeyValueMap found;  // empty unless something else made a file there meanwhile
    Attempt attempt = TryOpen(path_, found);
    if (attempt.outcome != Outcome::Ok) {
        Debug::LogWarning(damaged + "; moved it to '" + aside + "' but cannot use a new file (" +
                          attempt.reason + ")" + memoryOnly);
        return;
    }
    Debug::LogWarning(damaged + "; moved it to '" + aside +
                      "' and writing every value to a new file");
    db_ = std::move(attempt.database);
    // A failure here is an ordinary failed write: warned about and tried again later.
    replacingFile_ = true;
    RetryUnsaved();
    replacingFile_ = false;
}

void KeyValueStore::ReportWriteFailure(const std::string& error) {
    if (writeFailing_) return;  // one warning per failing stretch, not one per Set
    writeFailing_ = true;
    Debug::LogWarning(kLogPrefix + std::string("cannot save to '") + path_ + "' (" + error +
                      "); changes are kept in memory and saved once writing works again");
}

void KeyValueStore::NoteWriteSucceeded() {
    if (!writeFailing_) return;
    writeFailing_ = false;
    Debug::Log(kLogPrefix + std::string("saving to '") + path_ + "' works again");
}

}  // namespace engine
