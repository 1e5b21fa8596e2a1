#pragma once
// The engine's persistent settings store (PlayerPrefs-style): one int, float or string per key,
// kept in an SQLite file. All values are loaded into memory at open, so reads never touch the
// disk; every write goes to the cache and is committed to the file at once, so nothing is lost
// when the process dies right after a Set.
//
// Types: a key holds exactly one value of one type, and a Set of another type replaces it. A Get
// of a type other than the stored one answers its default, except between the two numbers:
// - GetFloat of an int key answers the int converted to float (an int setting read as a float
//   is still that number, rounded to a float's precision above 2^24);
// - GetInt of a float key answers the float as an int when it fits one: when it is finite, has
//   no fraction and lies within INT_MIN..INT_MAX (5000.0 reads as 5000, -0.0 as 0); any other
//   float (5000.5, 3e10, NaN, an infinity) answers the default.
// A Get never changes what is stored: a float that does not fit stays in the file as it is
// until a Set of its own key replaces it. GetString never formats numbers.
//
// Errors never throw and never stop the game:
// - a damaged file (corrupt, or not a store file) is renamed to `path.damaged-<n>` (with its
//   -wal/-shm/-journal files), a warning names both paths, and the store starts empty at `path`;
// - a file that can be read but not written (a read-only file, folder or mount) is read: its
//   values are loaded, one warning says that nothing will be saved, and every write stays in
//   memory (readOnly() is true); the file and its folder are left exactly as they are. Where
//   SQLite cannot make the -shm file that reading a WAL takes, the file is read as immutable,
//   without the -wal a session that did not close the store left (the warning says so);
// - another connection's lock (another process, a tool) is waited for, a second at a time, and
//   an open that still meets one is tried again, three times in all; writes wait as long;
// - when no file can be opened or created at `path`, or the file there cannot be read just now
//   (permissions, an I/O error, a lock that stays), a warning is logged, the file is left
//   as it is and the store works in memory only (inMemory() is true);
// - when a write finds the file damaged (something else overwrote or truncated it), the file is
//   moved aside as above, a warning names both paths, and a new file at `path` gets every value;
// - a write that fails later (disk full, lock held too long) logs one warning; the value stays
//   in the cache and is written again by the next write that succeeds, by Save() or when the
//   store is destroyed; what even that last try cannot write is counted in a warning.
//
// Not thread-safe: use it from the main thread only. Open one store per file: two stores on the
// same file (in one process or two) each keep their own cache and do not see each other's writes
// until reopened, so the later writes of either win key by key. SQLite keeps the file itself
// consistent; keeping a second writer away is up to the caller (the game locks its data folder).

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>

namespace engine {

namespace detail {
struct KeyValueDatabase;
using KeyValue = std::variant<int, float, std::string>;
struct KeyHash {
    using is_transparent = void;  // lookups by string_view without a copy
    size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
};
using KeyValueMap = std::unordered_map<std::string, KeyValue, KeyHash, std::equal_to<>>;
}  // namespace detail

class KeyValueStore {
public:
    enum class Access {
        ReadWrite,
        // Only reads the file: no file or folder is made, nothing is written or moved aside,
        // and every write stays in memory. A missing file is an empty store. No warning says
        // that nothing is saved: the caller knows why and says it.
        ReadOnly,
    };

    // Opens (or creates, parent folders included) the store at `path`. Never fails: see above.
    static std::unique_ptr<KeyValueStore> OpenFile(const std::string& path,
                                                   Access access = Access::ReadWrite);
    // A store that lives only as long as the object; for tests and as the fallback.
    static std::unique_ptr<KeyValueStore> OpenInMemory();

    ~KeyValueStore();
    KeyValueStore(const KeyValueStore&) = delete;
    KeyValueStore& operator=(const KeyValueStore&) = delete;

    int GetInt(std::string_view key, int defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);

    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Every write is already committed; this only retries writes that failed earlier.
    void Save();

    // True for OpenInMemory and when OpenFile had to fall back to memory.
    bool inMemory() const;
    // True when the values were read from the file, which is never written: opened ReadOnly,
    // or the file could not be written.
    bool readOnly() const;
    // The path given to OpenFile (also after a fallback to memory); empty for OpenInMemory.
    const std::string& path() const { return path_; }

private:
    using Value = detail::KeyValue;

    explicit KeyValueStore(std::string path);
    void Open();
    // Reads the file for a store that never writes it; `notWritable` is why a read-write open
    // failed (warned about), empty when ReadOnly was asked for.
    void OpenReadOnly(const std::string& notWritable);
    void Put(std::string_view key, Value value);
    void Persist(std::string_view key, const Value* value);
    bool RetryUnsaved();
    void WriteFailed(int sqliteResult, const std::string& error);
    void ReplaceDamagedFile(const std::string& error);
    void ReportWriteFailure(const std::string& error);
    void NoteWriteSucceeded();

    std::string path_;
    detail::KeyValueMap values_;
    std::unique_ptr<detail::KeyValueDatabase> db_;  // null when in memory only
    // Writes the file is missing because they failed: keys to rewrite (or delete, when no longer
    // cached), and whether the whole table must be cleared first (a failed DeleteAll).
    std::set<std::string, std::less<>> unsaved_;
    bool unsavedClear_ = false;
    bool writeFailing_ = false;   // a warning was logged and no write has succeeded since
    bool replacingFile_ = false;  // writing the cache into the file that replaces a damaged one
    bool readOnly_ = false;
};

}  // namespace engine
