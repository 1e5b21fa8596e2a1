/*
 * Opens libcurl at run time and fills a table of its functions, once per process. Get runs Load on
 * the first call, whichever thread makes it, and from then on hands out the same table or the same
 * reason for failure; a failed load is not tried again.
 */
#include "engine/app/curl_library.h"

#include <dlfcn.h>

#include <mutex>

#include "engine/core/log.h"

namespace engine {
namespace {

// The soname every libcurl 7 and 8 answers to.
constexpr const char* kLibrary = "libcurl.so.4";

struct Loaded {
    CurlLibrary library;
    bool ok = false;
    std::string why;
};

Loaded Load() {
    Loaded out;
    void* handle = dlopen(kLibrary, RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* error = dlerror();
        out.why = std::string("libcurl could not be opened (") + (error ? error : kLibrary) + ")";
        return out;
    }
    bool missing = false;
    // Looks up one function and casts it to the type of its slot, which comes from curl.h. Only
    // the first missing name is kept as the reason.
    auto bind = [&](auto& slot, const char* name) {
        slot = reinterpret_cast<std::remove_reference_t<decltype(slot)>>(dlsym(handle, name));
        if (!slot && !missing) {
            missing = true;
            out.why = std::string("libcurl has no ") + name + " (too old a version)";
        }
    };
    CurlLibrary& c = out.library;
    bind(c.global_init, "curl_global_init");
    bind(c.easy_init, "curl_easy_init");
    bind(c.easy_setopt, "curl_easy_setopt");
    bind(c.easy_getinfo, "curl_easy_getinfo");
    bind(c.easy_strerror, "curl_easy_strerror");
    bind(c.easy_cleanup, "curl_easy_cleanup");
    bind(c.multi_init, "curl_multi_init");
    bind(c.multi_add_handle, "curl_multi_add_handle");
    bind(c.multi_remove_handle, "curl_multi_remove_handle");
    bind(c.multi_perform, "curl_multi_perform");
    bind(c.multi_poll, "curl_multi_poll");
    bind(c.multi_info_read, "curl_multi_info_read");
    bind(c.multi_cleanup, "curl_multi_cleanup");
    bind(c.url, "curl_url");
    bind(c.url_set, "curl_url_set");
    bind(c.url_get, "curl_url_get");
    bind(c.url_cleanup, "curl_url_cleanup");
    bind(c.free, "curl_free");
    if (missing) return out;  // the library stays open: unloading it gains nothing
    // The global set-up has to succeed before the other functions are used, so `ok` is set only
    // after it.
    if (c.global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
        out.why = "libcurl did not start";
        return out;
    }
    out.ok = true;
    return out;
}

}  // namespace

const CurlLibrary* CurlLibrary::Get(std::string& why) {
    static std::once_flag once;
    static Loaded loaded;
    // Threads that arrive during the first load wait here until it is over, so `loaded` is
    // complete when read and needs no lock afterwards.
    std::call_once(once, [] {
        loaded = Load();
        if (!loaded.ok) Debug::LogWarning("Web: " + loaded.why + "; no request can be made");
    });
    if (!loaded.ok) {
        why = loaded.why;
        return nullptr;
    }
    return &loaded.library;
}

}  // namespace engine
