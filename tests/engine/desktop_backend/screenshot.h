#pragma once
// The backend's last frame written as a PNG beside the test binary (for a person to look at) and
// read back as a Picture for pixel checks.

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

inline Picture SaveAndReadScreenshot(engine::desktop::DesktopBackend& backend,
                                     const std::string& name) {
    Picture p;
    const std::string path = (std::filesystem::current_path() / name).string();
    EXPECT_TRUE(backend.SaveScreenshot(path));
    std::ifstream in(path, std::ios::binary);
    const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
    engine::Texture2D decoded(1, 1);
    if (!decoded.LoadImage(bytes)) {
        ADD_FAILURE() << "cannot read " << path;
        return p;
    }
    p.width = decoded.width();
    p.height = decoded.height();
    for (const engine::Color32& c : decoded.GetPixels32())
        p.rgba.insert(p.rgba.end(), {c.r, c.g, c.b, c.a});
    return p;
}

}  // namespace fixture
