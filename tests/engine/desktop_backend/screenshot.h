#pragma once
// The window tests' shared steps: an off-screen window of a given size (or a skip without an
// OpenGL context), and pictures as PNG files read back for pixel checks; the backend's last
// frame is written beside the test binary for a person to look at.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/backends/desktop/desktop_backend.h"
#include "engine/render/texture2d.h"
#include "tests/engine/desktop_backend/picture.h"

namespace fixture {

// The line ctest looks for to report a window test as skipped.
inline constexpr const char* kNoContext =
    "desktop: no OpenGL context (no display or no GL 3.3 driver)";

// Opens the backend's window off-screen at width x height, without vsync or sound; false when
// no OpenGL context can be made.
inline bool OpenOffscreen(engine::desktop::DesktopBackend& backend, int width, int height) {
    engine::desktop::DesktopOptions options;
    options.window.width = width;
    options.window.height = height;
    options.window.vsync = false;
    options.window.allowOffscreen = true;
    options.audio = false;
    return backend.Open(options);
}

// A PNG file as a Picture, bottom row first; empty when it cannot be read.
inline Picture ReadPicture(const std::filesystem::path& path) {
    Picture p;
    std::ifstream in(path, std::ios::binary);
    const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
    engine::Texture2D decoded(1, 1);
    if (!decoded.LoadImage(bytes)) return p;
    p.width = decoded.width();
    p.height = decoded.height();
    for (const engine::Color32& c : decoded.GetPixels32())
        p.rgba.insert(p.rgba.end(), {c.r, c.g, c.b, c.a});
    return p;
}

inline Picture SaveAndReadScreenshot(engine::desktop::DesktopBackend& backend,
                                     const std::string& name) {
    const std::string path = (std::filesystem::current_path() / name).string();
    EXPECT_TRUE(backend.SaveScreenshot(path));
    Picture p = ReadPicture(path);
    if (p.width == 0) ADD_FAILURE() << "cannot read " << path;
    return p;
}

}  // namespace fixture
