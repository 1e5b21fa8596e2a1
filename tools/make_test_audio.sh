#!/usr/bin/env bash
# Makes the small Ogg Vorbis fixtures the audio tests decode (tests/data/audio/). The WAV
# fixtures are made by the tests themselves; Vorbis needs a real encoder, so these files are
# committed and this script only has to run again if they should change.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
out="$here/../tests/data/audio"
bash "$here/deps.sh" sox libsox-fmt-base
mkdir -p "$out"
# 0.5 s of a 440 Hz tone, mono, 22050 Hz: 11025 frames.
sox -n -r 22050 -c 1 "$out/tone_mono_22050.ogg" synth 0.5 sine 440 vol 0.5
# 0.25 s of two tones, stereo, 44100 Hz: 11025 frames.
sox -n -r 44100 -c 2 "$out/tone_stereo_44100.ogg" synth 0.25 sine 440 sine 660 vol 0.5
ls -l "$out"
