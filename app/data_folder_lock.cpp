#include "app/data_folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace app {

DataFolderLock::~DataFolderLock() {
    Release();
}

DataFolderLock::Result DataFolderLock::Acquire(const std::string& folder, std::string& why) {
    Release();
    const std::string path = (std::filesystem::path(folder) / kFileName).string();
    int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    const int createError = errno;
    // In a folder this game may not write, a lock file an earlier run left still locks: an
    // flock needs no write access.
    if (fd < 0 && (createError == EACCES || createError == EROFS || createError == EPERM))
        fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        // Why it cannot be made says more than that it is not there.
        const int error = errno == ENOENT ? createError : errno;
        why = "cannot make or open \"" + path + "\": " + std::strerror(error);
        return Result::Unavailable;
    }
    int rc = 0;
    do {
        rc = flock(fd, LOCK_EX | LOCK_NB);
    } while (rc != 0 && errno == EINTR);
    if (rc != 0) {
        const int error = errno;
        close(fd);
        if (error == EWOULDBLOCK) {
            why = "it holds \"" + path + "\"";
            return Result::InUse;
        }
        why = "cannot lock \"" + path + "\": " + std::strerror(error);
        return Result::Unavailable;
    }
    fd_ = fd;
    return Result::Held;
}

void DataFolderLock::Release() {
    if (fd_ < 0) return;
    close(fd_);  // closing the only descriptor of the open file drops its flock
    fd_ = -1;
}

}  // namespace app
