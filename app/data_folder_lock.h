#pragma once
// The lock a game holds on its data folder for as long as it runs, so that a second game on the
// same folder (a second window, or an automatic run given that folder with --data) learns that
// the folder is taken instead of writing the same progress with a cache of its own. It is an
// flock of the file "game.lock" in the folder: the system drops it when the process ends,
// however it ends, so a killed game never leaves its folder locked. The file itself stays.

#include <string>

namespace app {

class DataFolderLock {
public:
    enum class Result {
        Held,         // this game holds the folder now
        InUse,        // another process holds it
        Unavailable,  // the lock file can be neither made nor opened, or does not lock
    };

    static constexpr const char* kFileName = "game.lock";

    DataFolderLock() = default;
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    // Takes the lock of `folder`, which must exist, without waiting. When the answer is not
    // Held, `why` says what happened.
    Result Acquire(const std::string& folder, std::string& why);
    // Gives the lock back; the destructor does too.
    void Release();
    bool held() const { return fd_ >= 0; }

private:
    int fd_ = -1;
};

}  // namespace app
