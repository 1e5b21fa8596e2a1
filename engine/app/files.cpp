/*
 * Reads go through ReadAll, which hands back a reason on failure that the public wrappers turn
 * into a warning and nullopt. Writes go through WriteAtomic, which fills a uniquely named file
 * beside the target and renames it into place only when each step before has succeeded.
 * JoinUntrustedName takes its verdict on a name from WhyUnsafeName, so the two cannot disagree.
 * The only state kept between calls is the counter that names temporaries.
 */
#include "engine/app/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstring>

#include "engine/core/log.h"

namespace engine::files {
namespace fs = std::filesystem;
namespace {

std::string Describe(int error) {
    return std::strerror(error);
}

// Reads a whole regular file; false with `why` set otherwise. Anything but a regular file is
// refused: a FIFO or a device could block the reader for ever. The open does not wait (a FIFO
// without a writer would), and the check is made on what was opened, so nothing can be swapped in
// between.
bool ReadAll(const fs::path& path, std::string& out, std::string& why) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        why = Describe(errno);
        return false;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        // Taken before close, which may set errno itself.
        why = Describe(errno);
        ::close(fd);
        return false;
    }
    if (!S_ISREG(st.st_mode)) {
        why = S_ISDIR(st.st_mode) ? Describe(EISDIR) : "not a regular file";
        ::close(fd);
        return false;
    }
    // Not waiting mattered for the open only; the flag is cleared so that the loop below does
    // ordinary blocking reads.
    int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    out.clear();
    // The size is just a hint to save reallocations. The loop reads until end of file, so a file
    // that grows or shrinks meanwhile is still handled.
    out.reserve(static_cast<size_t>(st.st_size));
    char buffer[64 * 1024];
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            why = Describe(errno);
            ::close(fd);
            return false;
        }
        if (n == 0) break;
        out.append(buffer, static_cast<size_t>(n));
    }
    ::close(fd);
    return true;
}

// write may take fewer bytes than it was given: if it takes 6 of 10, the next round starts 6 bytes
// further with 4 left. After a failure the bytes already written stay in the file, and the caller
// has to discard it.
bool WriteAllTo(int fd, const uint8_t* data, size_t size, int& error) {
    while (size > 0) {
        ssize_t n = ::write(fd, data, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // A return of 0 sets no errno and would loop for ever if retried, so it is reported as
            // an I/O error.
            error = n < 0 ? errno : EIO;
            return false;
        }
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

// Only the plain space needs testing here; tabs and newlines are already refused as control
// characters.
bool IsSpace(char c) {
    return c == ' ';
}

}  // namespace

std::optional<std::string> ReadText(const fs::path& path) {
    std::string text;
    std::string why;
    if (!ReadAll(path, text, why)) {
        Debug::LogWarning("Could not read " + path.string() + ": " + why);
        return std::nullopt;
    }
    return text;
}

std::optional<std::vector<uint8_t>> ReadBytes(const fs::path& path) {
    std::string raw;
    std::string why;
    if (!ReadAll(path, raw, why)) {
        Debug::LogWarning("Could not read " + path.string() + ": " + why);
        return std::nullopt;
    }
    return std::vector<uint8_t>(raw.begin(), raw.end());
}

bool CreateFolders(const fs::path& folder) {
    if (folder.empty()) {
        Debug::LogWarning("Could not create a folder: the path is empty");
        return false;
    }
    std::error_code ec;
    fs::create_directories(folder, ec);
    // What is on disk decides, not ec: an error does not matter if the folder is there after all.
    if (fs::is_directory(folder)) return true;
    Debug::LogWarning("Could not create folder " + folder.string() + ": " +
                      (ec ? ec.message() : "a file is in the way"));
    return false;
}

bool WriteAtomic(const fs::path& path, std::span<const uint8_t> data) {
    // A path ending in a slash, such as "saves/", has an empty filename.
    if (path.filename().empty()) {
        Debug::LogWarning("Could not write " + path.string() + ": no file name");
        return false;
    }
    // Unique per process and call; O_EXCL never reuses a file someone else left there.
    static std::atomic<unsigned> counter{0};
    // A bare name like "a.txt" has no parent; "." stands in so that the folder can also be opened
    // for the sync at the end. The temporary shares the target's folder because rename does not
    // work across file systems.
    fs::path folder = path.parent_path().empty() ? fs::path(".") : path.parent_path();
    const std::string suffix =
        ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(counter.fetch_add(1));
    // A long name is cut for its temporary so that the two together still fit in one folder
    // entry; the cut falls between UTF-8 characters.
    std::string stem = path.filename().string();
    if (stem.size() + suffix.size() > NAME_MAX) {
        // With a NAME_MAX of 255 and the 11-byte suffix ".tmp-1234-0", keep starts at 244. If the
        // byte at keep is a UTF-8 continuation byte, the cut moves back to that character's first
        // byte and drops the whole character.
        size_t keep = NAME_MAX - suffix.size();
        while (keep > 0 && (static_cast<unsigned char>(stem[keep]) & 0xC0) == 0x80)
            --keep;
        stem.resize(keep);
    }
    fs::path temp = folder / (stem + suffix);
    auto fail = [&](const std::string& what, int error) {
        Debug::LogWarning("Could not write " + path.string() + ": " + what + ": " +
                          Describe(error) + "; the old file is kept");
        return false;
    };

    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) return fail("creating the temporary file", errno);
    int error = 0;
    bool ok = WriteAllTo(fd, data.data(), data.size(), error);
    const char* step = "writing";
    // The data must be on disk before the rename; otherwise a crash could leave the new name
    // pointing at incomplete content.
    if (ok && ::fsync(fd) != 0) {
        ok = false;
        error = errno;
        step = "syncing";
    }
    // The descriptor is closed even after a failure, but its error counts only when nothing failed
    // earlier, so the warning names the first step that went wrong.
    if (::close(fd) != 0 && ok) {
        ok = false;
        error = errno;
        step = "closing";
    }
    if (ok && ::rename(temp.c_str(), path.c_str()) != 0) {
        ok = false;
        error = errno;
        step = "replacing the file";
    }
    if (!ok) {
        ::unlink(temp.c_str());
        return fail(step, error);
    }
    // The rename itself reaches the disk with the folder's entry; best effort.
    int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

bool WriteTextAtomic(const fs::path& path, std::string_view text) {
    return WriteAtomic(path, {reinterpret_cast<const uint8_t*>(text.data()), text.size()});
}

std::string WhyUnsafeName(std::string_view name) {
    if (name.empty()) return "the name is empty";
    if (name.size() > 255) return "the name is longer than 255 bytes";
    bool onlyDotsAndSpaces = true;
    for (char c : name) {
        // Where char is signed, a UTF-8 byte such as 0xC3 is negative and would pass for a control
        // character below 0x20.
        auto u = static_cast<unsigned char>(c);
        if (c == '/' || c == '\\') return "the name contains a path separator";
        if (c == ':') return "the name contains ':'";
        if (u < 0x20 || u == 0x7F) return "the name contains a control character";
        if (c != '.' && !IsSpace(c)) onlyDotsAndSpaces = false;
    }
    // Tested before the two checks on the ends, so ".." is reported as only dots rather than as
    // ending with a dot.
    if (onlyDotsAndSpaces) return "the name is only dots or spaces";
    if (IsSpace(name.front()) || IsSpace(name.back()))
        return "the name starts or ends with a space";
    if (name.back() == '.') return "the name ends with a dot";
    return {};
}

std::optional<fs::path> JoinUntrustedName(const fs::path& folder, std::string_view name) {
    // With an empty folder the result would be the bare name, which resolves against the working
    // directory.
    std::string why = folder.empty() ? "the folder is empty" : WhyUnsafeName(name);
    if (!why.empty()) {
        std::string shown;
        for (char c : name.substr(0, 64)) {
            auto u = static_cast<unsigned char>(c);
            shown += (u < 0x20 || u == 0x7F) ? '?' : c;  // keep the log line readable
        }
        Debug::LogWarning("Refused the file name \"" + shown + "\": " + why);
        return std::nullopt;
    }
    // The name holds no separator or colon by now, so the operator appends it as one entry; an
    // absolute right-hand side would have replaced the folder.
    return folder / fs::path(std::string(name));
}

}  // namespace engine::files
