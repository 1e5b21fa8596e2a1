/*
 * Turns relative asset names into full paths under one root folder and reads the files found
 * there. LoadText goes through LoadBytes and LoadBytes through Find, so the path check and the
 * extension search apply to both, while List runs the same check on its folder. The root is worked
 * out afresh on each call: first the override, then the environment, then the built-in default.
 * The mutex guards just the override.
 */
#include "engine/app/resources.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <mutex>

#include "engine/app/files.h"
#include "engine/core/log.h"

#ifndef ASSETS_DIR_DEFAULT
#define ASSETS_DIR_DEFAULT "assets"
#endif

namespace engine {
namespace fs = std::filesystem;
namespace {

std::mutex g_dirMutex;
std::optional<std::string> g_dirOverride;

}  // namespace

std::string Resources::AssetsDir() {
    {
        std::lock_guard lock(g_dirMutex);
        // The string is copied out while the lock is held, so a later SetAssetsDir cannot change
        // what this caller received.
        if (g_dirOverride) return *g_dirOverride;
    }
    // A variable that is set but empty counts as unset.
    if (const char* env = std::getenv("ASSETS_DIR"); env && *env) return env;
    return ASSETS_DIR_DEFAULT;
}

void Resources::SetAssetsDir(std::optional<std::string> dir) {
    std::lock_guard lock(g_dirMutex);
    g_dirOverride = std::move(dir);
}

bool Resources::IsSafeRelativePath(std::string_view path) {
    if (path.empty() || path.front() == '/' || path.front() == '\\') return false;
    if (path.find('\0') != std::string_view::npos || path.find('\\') != std::string_view::npos)
        return false;
    // Compares whole parts between slashes, so "a/../b" is refused while "a..b/c" passes. For "a/"
    // start becomes 2, equal to the size, and the last part is empty, which is accepted.
    size_t start = 0;
    while (start <= path.size()) {
        size_t slash = path.find('/', start);
        std::string_view part = path.substr(
            start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
        if (part == "..") return false;
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    return true;
}

std::optional<std::string> Resources::Find(std::string_view path) {
    if (!IsSafeRelativePath(path)) {
        Debug::LogWarning("Resources: refused the path '" + std::string(path) + "'");
        return std::nullopt;
    }
    fs::path base = fs::path(AssetsDir()) / std::string(path);
    std::error_code ec;
    if (fs::is_regular_file(base, ec)) return base.string();
    static const char* const kExtensions[] = {".txt", ".json", ".csv", ".bytes", ".png",
                                              ".jpg", ".wav",  ".ogg", ".plist"};
    for (const char* ext : kExtensions) {
        // The extension is appended, not replaced: "level.1" is tried as "level.1.txt". When
        // several files match, the array order decides.
        fs::path p = base;
        p += ext;
        if (fs::is_regular_file(p, ec)) return p.string();
    }
    return std::nullopt;
}

std::optional<std::vector<uint8_t>> Resources::LoadBytes(std::string_view path) {
    auto full = Find(path);
    if (!full) return std::nullopt;
    // Find saw a regular file, but it may have been swapped since; the file helpers check what
    // they opened and never block on a FIFO.
    return files::ReadBytes(*full);
}

std::optional<std::string> Resources::LoadText(std::string_view path) {
    auto bytes = LoadBytes(path);
    if (!bytes) return std::nullopt;
    std::string text(bytes->begin(), bytes->end());
    if (text.size() >= 3 && text.compare(0, 3, "\xEF\xBB\xBF") == 0) text.erase(0, 3);  // BOM
    return text;
}

std::vector<std::string> Resources::List(std::string_view folder) {
    std::vector<std::string> out;
    // An empty folder means the root itself, which IsSafeRelativePath would refuse.
    if (!folder.empty() && !IsSafeRelativePath(folder)) {
        Debug::LogWarning("Resources: refused the folder '" + std::string(folder) + "'");
        return out;
    }
    fs::path dir = fs::path(AssetsDir()) / std::string(folder);
    std::error_code ec;
    // A missing folder sets ec instead of throwing, so the loop is skipped and the list stays
    // empty.
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        if (!it->is_regular_file(ec)) continue;
        std::string name = it->path().filename().string();
        out.push_back(folder.empty() ? name : std::string(folder) + "/" + name);
    }
    // Directory iteration has no specified order.
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace engine
