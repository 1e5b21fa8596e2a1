// SDL, opened when the desktop backend first calls it instead of by the dynamic linker at start:
// the distribution's SDL brings X11, Wayland, PulseAudio, ALSA and their kin, some forty
// libraries that a headless run never touches. Each SDL function the game (with Dear ImGui's SDL
// backend) calls is defined here and forwards to the library, opened on the first call.
//
// Without the library every call answers as SDL does when it has no device: SDL_InitSubSystem
// fails and SDL_GetError says why, so the window and the sound fail the way they do on a machine
// without a display or a sound card.

#include <SDL.h>
#include <dlfcn.h>

#include <mutex>
#include <string>

namespace {

// The soname of every SDL 2 release.
constexpr const char* kLibrary = "libSDL2-2.0.so.0";

// Functions with a result: (result type, name, parameters, arguments, answer without SDL).
#define SDL_VALUE_FUNCTIONS(X)                                                                     \
    X(int, SDL_CaptureMouse, (SDL_bool enabled), (enabled), -1)                                    \
    X(SDL_Cursor*, SDL_CreateSystemCursor, (SDL_SystemCursor id), (id), nullptr)                   \
    X(SDL_Window*, SDL_CreateWindow,                                                               \
      (const char* title, int x, int y, int w, int h, Uint32 flags), (title, x, y, w, h, flags),   \
      nullptr)                                                                                     \
    X(SDL_GLContext, SDL_GL_CreateContext, (SDL_Window * window), (window), nullptr)               \
    X(int, SDL_GL_MakeCurrent, (SDL_Window * window, SDL_GLContext context), (window, context),    \
      -1)                                                                                          \
    X(int, SDL_GL_SetAttribute, (SDL_GLattr attr, int value), (attr, value), -1)                   \
    X(int, SDL_GL_SetSwapInterval, (int interval), (interval), -1)                                 \
    X(Sint16, SDL_GameControllerGetAxis,                                                           \
      (SDL_GameController * controller, SDL_GameControllerAxis axis), (controller, axis), 0)       \
    X(Uint8, SDL_GameControllerGetButton,                                                          \
      (SDL_GameController * controller, SDL_GameControllerButton button), (controller, button), 0) \
    X(SDL_GameController*, SDL_GameControllerOpen, (int joystickIndex), (joystickIndex), nullptr)  \
    X(char*, SDL_GetClipboardText, (void), (), nullptr)                                            \
    X(const char*, SDL_GetCurrentVideoDriver, (void), (), nullptr)                                 \
    X(int, SDL_GetDisplayUsableBounds, (int displayIndex, SDL_Rect* rect), (displayIndex, rect),   \
      -1)                                                                                          \
    X(Uint32, SDL_GetGlobalMouseState, (int* x, int* y), (x, y), 0)                                \
    X(SDL_Window*, SDL_GetKeyboardFocus, (void), (), nullptr)                                      \
    X(const char*, SDL_GetKeyName, (SDL_Keycode key), (key), "")                                   \
    X(SDL_Keymod, SDL_GetModState, (void), (), KMOD_NONE)                                          \
    X(SDL_Window*, SDL_GetMouseFocus, (void), (), nullptr)                                         \
    X(Uint32, SDL_GetMouseState, (int* x, int* y), (x, y), 0)                                      \
    X(Uint64, SDL_GetPerformanceCounter, (void), (), 0)                                            \
    X(Uint64, SDL_GetPerformanceFrequency, (void), (), 1)                                          \
    X(Uint32, SDL_GetWindowFlags, (SDL_Window * window), (window), 0)                              \
    X(Uint32, SDL_GetWindowID, (SDL_Window * window), (window), 0)                                 \
    X(int, SDL_InitSubSystem, (Uint32 flags), (flags), -1)                                         \
    X(SDL_AudioDeviceID, SDL_OpenAudioDevice,                                                      \
      (const char* device, int iscapture, const SDL_AudioSpec* desired, SDL_AudioSpec* obtained,   \
       int allowedChanges),                                                                        \
      (device, iscapture, desired, obtained, allowedChanges), 0)                                   \
    X(int, SDL_OpenURL, (const char* url), (url), -1)                                              \
    X(int, SDL_PollEvent, (SDL_Event * event), (event), 0)                                         \
    X(int, SDL_PushEvent, (SDL_Event * event), (event), -1)                                        \
    X(int, SDL_SetClipboardText, (const char* text), (text), -1)                                   \
    X(SDL_bool, SDL_SetHint, (const char* name, const char* value), (name, value), SDL_FALSE)      \
    X(int, SDL_ShowCursor, (int toggle), (toggle), -1)

// Functions without a result: (name, parameters, arguments); without SDL they do nothing.
#define SDL_VOID_FUNCTIONS(X)                                                        \
    X(SDL_CloseAudioDevice, (SDL_AudioDeviceID dev), (dev))                          \
    X(SDL_Delay, (Uint32 ms), (ms))                                                  \
    X(SDL_DestroyWindow, (SDL_Window * window), (window))                            \
    X(SDL_FreeCursor, (SDL_Cursor * cursor), (cursor))                               \
    X(SDL_GL_DeleteContext, (SDL_GLContext context), (context))                      \
    X(SDL_GL_GetDrawableSize, (SDL_Window * window, int* w, int* h), (window, w, h)) \
    X(SDL_GL_SwapWindow, (SDL_Window * window), (window))                            \
    X(SDL_GetWindowPosition, (SDL_Window * window, int* x, int* y), (window, x, y))  \
    X(SDL_GetWindowSize, (SDL_Window * window, int* w, int* h), (window, w, h))      \
    X(SDL_LockAudioDevice, (SDL_AudioDeviceID dev), (dev))                           \
    X(SDL_PauseAudioDevice, (SDL_AudioDeviceID dev, int pauseOn), (dev, pauseOn))    \
    X(SDL_QuitSubSystem, (Uint32 flags), (flags))                                    \
    X(SDL_SetCursor, (SDL_Cursor * cursor), (cursor))                                \
    X(SDL_SetWindowSize, (SDL_Window * window, int w, int h), (window, w, h))        \
    X(SDL_UnlockAudioDevice, (SDL_AudioDeviceID dev), (dev))                         \
    X(SDL_WarpMouseInWindow, (SDL_Window * window, int x, int y), (window, x, y))    \
    X(SDL_free, (void* mem), (mem))

// One pointer for each function in the two lists. The type comes from SDL.h's own declaration
// through decltype, so a slot cannot differ from the real signature. The :: is needed because the
// member has the same name as the function.
struct Table {
// The parameters and arguments come in parentheses, so their commas do not split the macro's
// arguments. The closing ... takes the answer without SDL, which a slot has no use for.
#define SDL_SLOT(type, name, params, args, ...) decltype(&::name) name = nullptr;
#define SDL_VOID_SLOT(name, params, args) decltype(&::name) name = nullptr;
    // SDL_GetError has its own slot after the lists, because its answer without the library is the
    // text in Loaded::why and not a constant.
    SDL_VALUE_FUNCTIONS(SDL_SLOT)
    SDL_VOID_FUNCTIONS(SDL_VOID_SLOT)
    decltype(&::SDL_GetError) SDL_GetError = nullptr;
#undef SDL_SLOT
#undef SDL_VOID_SLOT
};

// The table may be called through only when ok is true. After a failure some or all of its slots
// are null, and why names the first thing that went wrong.
struct Loaded {
    Table table;
    bool ok = false;
    std::string why;  // what SDL_GetError answers when the library is missing
};

// Opens the library and fills the table on the first call, from whichever thread makes it; other
// threads wait in call_once until that is done. The outcome holds for the rest of the run: a
// failure is not tried again, and after a success the handle is never closed, so the pointers stay
// valid. Nothing changes the object afterwards, which is why it can be read without a lock.
Loaded& Library() {
    static Loaded loaded;
    static std::once_flag once;
    std::call_once(once, [] {
        // RTLD_NOW resolves the library's own symbols here, so one that is broken fails now and
        // not in the middle of a later call. RTLD_LOCAL keeps its SDL names out of the global
        // lookup, where they would stand beside the functions of the same names defined below.
        void* handle = dlopen(kLibrary, RTLD_NOW | RTLD_LOCAL);
        if (!handle) {
            // dlerror may return null, and a std::string must not be built from null, so the
            // library's name stands in.
            const char* error = dlerror();
            loaded.why = std::string("SDL could not be opened: ") + (error ? error : kLibrary);
            return;
        }
        Table& t = loaded.table;
        bool complete = true;
        // A generic lambda, since every slot has its own pointer type; decltype(slot) is a
        // reference, which has to be stripped before the cast. Looking up through the handle finds
        // the library's function and not the forwarder of the same name. Binding goes on after a
        // missing symbol, but only the first is named in why.
        auto bind = [&](auto& slot, const char* name) {
            slot = reinterpret_cast<std::remove_reference_t<decltype(slot)>>(dlsym(handle, name));
            if (!slot && complete) {
                complete = false;
                loaded.why = std::string("SDL has no ") + name + " (too old a version)";
            }
        };
// For SDL_PollEvent this becomes bind(t.SDL_PollEvent, "SDL_PollEvent"), so the slot and the
// symbol looked up cannot drift apart.
#define SDL_BIND(type, name, ...) bind(t.name, #name);
#define SDL_VOID_BIND(name, ...) bind(t.name, #name);
        SDL_VALUE_FUNCTIONS(SDL_BIND)
        SDL_VOID_FUNCTIONS(SDL_VOID_BIND)
        bind(t.SDL_GetError, "SDL_GetError");
#undef SDL_BIND
#undef SDL_VOID_BIND
        // All or nothing: with one symbol missing, every forwarder gives its answer without SDL.
        // The game then fails at SDL_InitSubSystem with a reason, and not later through a null
        // pointer.
        loaded.ok = complete;
    });
    return loaded;
}

// Null means that the library is missing or incomplete. The forwarders make this test on each
// call, so SDL needs no explicit loading step before its first use.
const Table* Sdl() {
    const Loaded& loaded = Library();
    return loaded.ok ? &loaded.table : nullptr;
}

}  // namespace

extern "C" {

// The argument list brings its own parentheses, so for SDL_PollEvent the body reads return t ?
// t->SDL_PollEvent(event) : 0, and a loop that polls until 0 ends at once. The answers without SDL
// are chosen to be harmless to callers: the performance frequency, for example, is 1, so dividing
// by it stays defined.
#define SDL_DEFINE(type, name, params, args, fallback) \
    type SDLCALL name params {                         \
        const Table* t = Sdl();                        \
        return t ? t->name args : fallback;            \
    }
// Without SDL nothing is written through pointer parameters either. A caller of SDL_GetWindowSize,
// for example, keeps whatever its variables held before.
#define SDL_VOID_DEFINE(name, params, args)       \
    void SDLCALL name params {                    \
        if (const Table* t = Sdl()) t->name args; \
    }
// Slots, lookups and definitions all come from the same lists, so supporting another SDL function
// takes one new entry there. The definitions have C linkage and the names SDL.h declares, so calls
// from the game and from ImGui's backend link to them unchanged.
SDL_VALUE_FUNCTIONS(SDL_DEFINE)
SDL_VOID_FUNCTIONS(SDL_VOID_DEFINE)
#undef SDL_DEFINE
#undef SDL_VOID_DEFINE

const char* SDLCALL SDL_GetError(void) {
    // The text stays valid for the caller, as why belongs to a static object that no longer
    // changes.
    const Loaded& loaded = Library();
    return loaded.ok ? loaded.table.SDL_GetError() : loaded.why.c_str();
}

}  // extern "C"
