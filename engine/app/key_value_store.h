#pragma once
// The engine's persistent settings store (PlayerPrefs-style): one int, float or string per key,
// kept in an SQLite file. All values are loaded into memory at open, so reads never touch the
// disk; every write goes to the cache and is committed to the file at once, so nothing is lost
// when the process dies right after a Set.
//
// Types: a key holds exactly one value of one type, and a Set of another type replaces it. A Get
// of a type other than the stored one answers its default, with one exception: GetFloat of an int
// key answers the int converted to float (an int setting read as a float is still that number).
// GetInt of a float key does not truncate and GetString never formats numbers.
//
// Errors never throw and never stop the game:
// - a damaged file (corrupt, or not a store file) is renamed to `path.damaged-<n>` (with its
//   -wal/-shm/-journal files), a warning names both paths, and the store starts empty at `path`;
// - when no file can be opened or created at `path`, or the file there cannot be read just now
//   (permissions, an I/O error, another program's lock), a warning is logged, the file is left
//   as it is and the store works in memory only (inMemory() is true);
// - when a write finds the file damaged (something else overwrote or truncated it), the file is
//   moved aside as above, a warning names both paths, and a new file at `path` gets every value;
// - a write that fails later (disk full, read-only file) logs one warning; the value stays in
//   the cache and is written again by the next write that succeeds, by Save() or when the store
//   is destroyed; what even that last try cannot write is counted in a warning.
//
// Not thread-safe: use it from the main thread only. Open one store per file: two stores on the
// same file do not see each other's writes until reopened.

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
    // Opens (or creates, parent folders included) the store at `path`. Never fails: see above.
    static std::unique_ptr<KeyValueStore> OpenFile(const std::string& path);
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
    // The path given to OpenFile (also after a fallback to memory); empty for OpenInMemory.
    const std::string& path() const { return path_; }

private:
    using Value = detail::KeyValue;

    explicit KeyValueStore(std::string path);
    void Open();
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
};

}  // namespace engine
