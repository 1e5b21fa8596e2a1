#pragma once
// File helpers for the engine and the game: whole-file reads, folder creation, atomic writes,
// and the one way to turn a name that came from outside (a server, a save, a user) into a path
// inside a folder. Failures never throw: they log a warning and answer nullopt or false.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine::files {

// Whole-file reads of a regular file; anything else (a folder, a FIFO, a device) is refused
// with a warning rather than read, so a reader never blocks on one.
std::optional<std::string> ReadText(const std::filesystem::path& path);
std::optional<std::vector<uint8_t>> ReadBytes(const std::filesystem::path& path);

// Creates `folder` and its missing parents; true when it exists as a folder afterwards.
bool CreateFolders(const std::filesystem::path& folder);

// Replaces `path` with `data` so that a reader (or a crash) sees the old file or the new one,
// never a part: a temporary file beside the target is written, flushed and synced, then renamed
// over it (any name JoinUntrustedName accepts works: the temporary's is cut to fit). On any failure
// the temporary is removed and the old file is left as it was. The folder must exist (see
// CreateFolders).
bool WriteAtomic(const std::filesystem::path& path, std::span<const uint8_t> data);
bool WriteTextAtomic(const std::filesystem::path& path, std::string_view text);

// `folder` / `name` for a name that came from outside, or nullopt (with a warning) when the name
// could point anywhere but a plain entry of `folder`: empty or longer than 255 bytes; containing
// '/', '\\', ':', NUL or other control characters; "." and ".." and any name made only of dots
// and spaces; names starting or ending with a space, or ending with a dot (some file systems
// drop those, turning ".. " into ".."). An empty folder is refused too.
std::optional<std::filesystem::path> JoinUntrustedName(const std::filesystem::path& folder,
                                                       std::string_view name);
// Why JoinUntrustedName refuses `name`, empty when it accepts it.
std::string WhyUnsafeName(std::string_view name);

}  // namespace engine::files
