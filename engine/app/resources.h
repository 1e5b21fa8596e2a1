#pragma once
// Read-only game data from the assets folder. Paths are relative, with '/' separators; a path
// that is absolute or climbs out of the folder ("..") is refused with a warning.
// The folder is $ASSETS_DIR when set, else the one the build was made from.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Resources {
public:
    static std::string AssetsDir();
    // For tests and tools: null restores the default.
    static void SetAssetsDir(std::optional<std::string> dir);

    // The full path of an existing asset, trying the path as given and then with the usual
    // data extensions (.txt, .json, .csv, .bytes, .png, .jpg, .wav, .ogg); none when absent.
    static std::optional<std::string> Find(std::string_view path);
    static bool Exists(std::string_view path) { return Find(path).has_value(); }
    static std::optional<std::string> LoadText(std::string_view path);
    static std::optional<std::vector<uint8_t>> LoadBytes(std::string_view path);
    // Relative paths of the files directly in a folder of the assets, sorted.
    static std::vector<std::string> List(std::string_view folder);

    static bool IsSafeRelativePath(std::string_view path);
};

}  // namespace engine
