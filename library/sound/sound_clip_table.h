#pragma once
// The sound manager's clip table as a text asset (assets/sound/clips.txt): one row per sound in
// clip-index order, fields separated by blanks:
//
//   name  [path  [encoding  [button]]]
//
// `path` is in the packaged assets folder (none: the row has no file), `encoding` one of WAV,
// OGGVORBIS, MPEG, AIFF or UNKNOWN (the file's header decides; the default), and the mark
// `button` makes the row the button sound. '#' starts a comment line.
// A bad field is a warning: the row keeps its place (so later indexes hold) without the field.

#include <string_view>
#include <vector>

#include "library/sound/sound_manager.h"

namespace tarnwick {

struct SoundClipTable {
    static constexpr const char* kDefaultPath = "sound/clips.txt";

    std::vector<AudioClipInfo> rows;
    int buttonClipIndex = -1;

    static SoundClipTable Parse(std::string_view text);
    // An unreadable table is a warning and an empty table.
    static SoundClipTable Load(std::string_view assetPath = kDefaultPath);
};

}  // namespace tarnwick
