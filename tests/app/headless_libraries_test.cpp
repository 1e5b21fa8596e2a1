// A headless run never loads the window's nor the web's libraries: SDL (with X11, Wayland and
// the sound servers behind it) opens on the first SDL call, libcurl (with its TLS stack) on the
// first web transfer, so neither is part of a headless start.

#include <dlfcn.h>
#include <gtest/gtest.h>

#include "app/runner.h"
#include "platform/device/device_services.h"

namespace app {
namespace {

bool Loaded(const char* soname) {
    void* handle = dlopen(soname, RTLD_NOW | RTLD_NOLOAD);
    if (handle) dlclose(handle);  // NOLOAD took a reference
    return handle != nullptr;
}

TEST(HeadlessLibrariesTest, AHeadlessRunLoadsNeitherSdlNorCurl) {
    const char* libraries[] = {"libSDL2-2.0.so.0", "libcurl.so.4"};
    for (const char* soname : libraries) {
        if (Loaded(soname)) GTEST_SKIP() << soname << " was loaded by an earlier test";
    }
    platform::Device::services().localeCountry = "US";
    RunOptions options;
    options.headless = true;
    options.frames = 200;  // past the logo, into the play screen
    ASSERT_EQ(app::Run(options), 0);
    for (const char* soname : libraries)
        EXPECT_FALSE(Loaded(soname)) << soname;
}

}  // namespace
}  // namespace app
