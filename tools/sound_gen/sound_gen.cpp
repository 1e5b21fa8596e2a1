// Synthesizes the game's sounds (assets/sound/*.wav) and writes the sound manager's clip table
// (assets/sound/clips.txt) that lists them in clip-index order.
//
//   sound_gen <assets folder>
//
// Every sound is a few sine, sweep and noise voices under envelopes, rendered from fixed seeds, so
// a run always writes the same bytes. Files are mono 8-bit PCM at 11025 Hz: small enough to
// commit and plenty for these synthetic sounds. Loops are built to wrap round without a click.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

namespace {

constexpr int kRate = 11025;
constexpr double kTwoPi = 2 * std::numbers::pi;

using Buffer = std::vector<float>;

// xorshift32: a fixed, portable noise source.
class Noise {
public:
    explicit Noise(uint32_t seed) : state_(seed ? seed : 1) {}
    float Next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return static_cast<float>(state_ / 4294967295.0 * 2 - 1);
    }

private:
    uint32_t state_;
};

int Frames(double seconds) {
    return static_cast<int>(std::lround(seconds * kRate));
}

// Attack to full level, then exponential decay with time constant `decay`.
double Envelope(double t, double attack, double decay) {
    double a = attack > 0 ? std::min(1.0, t / attack) : 1.0;
    return a * std::exp(-std::max(0.0, t - attack) / decay);
}

// A sine whose frequency glides exponentially from f0 to f1 over `length` seconds.
void AddSweep(Buffer& b, double start, double length, double f0, double f1, double level,
              double attack, double decay) {
    int first = Frames(start);
    int count = Frames(length);
    int release = Frames(0.005);  // ends the voice without a click
    double phase = 0;
    for (int i = 0; i < count && first + i < static_cast<int>(b.size()); ++i) {
        double t = static_cast<double>(i) / kRate;
        double f = f0 * std::pow(f1 / f0, t / length);
        phase += kTwoPi * f / kRate;
        double tail = std::min(1.0, static_cast<double>(count - i) / release);
        b[first + i] +=
            static_cast<float>(level * tail * Envelope(t, attack, decay) * std::sin(phase));
    }
}

void AddTone(Buffer& b, double start, double length, double f, double level, double attack,
             double decay) {
    AddSweep(b, start, length, f, f, level, attack, decay);
}

// White noise through a one-pole low-pass (cutoff in Hz), under an envelope.
void AddNoise(Buffer& b, Noise& noise, double start, double length, double cutoff, double level,
              double attack, double decay) {
    int first = Frames(start);
    int count = Frames(length);
    double k = 1 - std::exp(-kTwoPi * cutoff / kRate);
    double y = 0;
    for (int i = 0; i < count && first + i < static_cast<int>(b.size()); ++i) {
        double t = static_cast<double>(i) / kRate;
        y += k * (noise.Next() - y);
        b[first + i] += static_cast<float>(level * Envelope(t, attack, decay) * y);
    }
}

// Short fades at both ends so a one-shot starts and stops without a click.
void FadeEnds(Buffer& b) {
    int n = std::min<int>(Frames(0.004), static_cast<int>(b.size()) / 2);
    for (int i = 0; i < n; ++i) {
        float g = static_cast<float>(i) / n;
        b[i] *= g;
        b[b.size() - 1 - i] *= g;
    }
}

void Normalize(Buffer& b, float peak) {
    float m = 0;
    for (float s : b)
        m = std::max(m, std::abs(s));
    if (m <= 0) return;
    for (float& s : b)
        s *= peak / m;
}

// Filtered noise that is periodic in the buffer length: the filter runs round the buffer twice
// so its state at the end matches the start.
Buffer LoopedWind(int frames, uint32_t seed, double cutoff) {
    Noise noise(seed);
    Buffer white(frames);
    for (float& s : white)
        s = noise.Next();
    Buffer out(frames);
    double k = 1 - std::exp(-kTwoPi * cutoff / kRate);
    double y = 0;
    for (int pass = 0; pass < 2; ++pass) {
        for (int i = 0; i < frames; ++i) {
            y += k * (white[i] - y);
            if (pass == 1) out[i] = static_cast<float>(y);
        }
    }
    return out;
}

double Note(int semitonesFromA4) {
    return 440.0 * std::pow(2.0, semitonesFromA4 / 12.0);
}

// --- the sounds --------------------------------------------------------------------------------

Buffer BonusItem() {
    Buffer b(Frames(0.4));
    const int notes[] = {3, 7, 10, 15};  // C5 E5 G5 C6
    for (int i = 0; i < 4; ++i)
        AddTone(b, i * 0.06, 0.4 - i * 0.06, Note(notes[i]), 1, 0.004, 0.1);
    return b;
}

Buffer BossFear() {
    Buffer b(Frames(0.6));
    Noise noise(11);
    AddSweep(b, 0, 0.6, 160, 70, 1, 0.05, 0.3);
    AddSweep(b, 0, 0.6, 243, 104, 0.5, 0.05, 0.25);
    AddNoise(b, noise, 0, 0.6, 500, 0.8, 0.05, 0.2);
    return b;
}

Buffer DestroyTower() {
    Buffer b(Frames(0.7));
    Noise noise(23);
    AddNoise(b, noise, 0, 0.7, 1200, 1.5, 0.002, 0.18);
    AddNoise(b, noise, 0.05, 0.65, 250, 1.5, 0.01, 0.25);
    AddSweep(b, 0, 0.7, 90, 40, 0.8, 0.005, 0.2);
    return b;
}

Buffer SlingFly() {
    Buffer b(Frames(0.45));
    Noise noise(37);
    AddNoise(b, noise, 0, 0.45, 1800, 1, 0.2, 0.12);
    AddSweep(b, 0, 0.45, 300, 700, 0.15, 0.2, 0.12);
    return b;
}

Buffer SlingShot() {
    Buffer b(Frames(0.3));
    AddSweep(b, 0, 0.3, 220, 150, 1, 0.002, 0.08);
    AddSweep(b, 0, 0.3, 440, 300, 0.4, 0.002, 0.05);
    return b;
}

Buffer BreakingWeapon() {
    Buffer b(Frames(0.35));
    Noise noise(41);
    // Inharmonic partials of a struck bar, over a crack of noise.
    const double partials[] = {1130, 1720, 2650, 3310};
    for (double f : partials)
        AddTone(b, 0, 0.35, f, 0.5, 0.001, 0.09);
    AddNoise(b, noise, 0, 0.1, 3000, 1.2, 0.001, 0.02);
    return b;
}

Buffer Footstep() {
    Buffer b(Frames(0.09));
    Noise noise(53);
    AddNoise(b, noise, 0, 0.09, 600, 1, 0.002, 0.02);
    AddSweep(b, 0, 0.09, 110, 60, 0.6, 0.002, 0.025);
    return b;
}

Buffer GoFight() {
    Buffer b(Frames(0.45));
    AddSweep(b, 0, 0.45, 220, 660, 1, 0.01, 0.25);
    AddSweep(b, 0, 0.45, 330, 990, 0.5, 0.01, 0.25);
    return b;
}

Buffer MenuSweep(double f0, double f1) {
    Buffer b(Frames(0.12));
    AddSweep(b, 0, 0.12, f0, f1, 1, 0.003, 0.05);
    return b;
}

Buffer PickWeapon() {
    Buffer b(Frames(0.3));
    AddTone(b, 0, 0.3, Note(10), 1, 0.002, 0.06);      // G5
    AddTone(b, 0.08, 0.22, Note(15), 1, 0.002, 0.08);  // C6
    return b;
}

Buffer ProgressTick() {
    Buffer b(Frames(0.04));
    AddTone(b, 0, 0.04, 1760, 1, 0.001, 0.008);
    return b;
}

Buffer Victory() {
    Buffer b(Frames(0.8));
    const int notes[] = {-9, -5, -2, 3};  // C4 E4 G4 C5
    for (int i = 0; i < 4; ++i) {
        double start = i * 0.12;
        double decay = i == 3 ? 0.25 : 0.1;
        AddTone(b, start, 0.8 - start, Note(notes[i]), 1, 0.005, decay);
        AddTone(b, start, 0.8 - start, 2 * Note(notes[i]), 0.3, 0.005, decay);
    }
    return b;
}

Buffer WeaponHitBody() {
    Buffer b(Frames(0.2));
    Noise noise(67);
    AddNoise(b, noise, 0, 0.2, 900, 1, 0.001, 0.04);
    AddSweep(b, 0, 0.2, 150, 70, 0.8, 0.001, 0.05);
    return b;
}

Buffer ButtonClick() {
    Buffer b(Frames(0.05));
    AddTone(b, 0, 0.05, 1200, 1, 0.001, 0.01);
    return b;
}

// Loops: 2 s each. Notes sit on a beat grid and die out before the next one, so the end meets
// the start.
Buffer Ambience() {
    Buffer b = LoopedWind(Frames(2.0), 71, 400);
    Buffer breeze = LoopedWind(Frames(2.0), 73, 1500);
    for (size_t i = 0; i < b.size(); ++i) {
        // A slow swell, one whole cycle per loop.
        double swell = 0.6 + 0.4 * std::sin(kTwoPi * static_cast<double>(i) / b.size());
        b[i] = static_cast<float>(b[i] + 0.3 * swell * breeze[i]);
    }
    return b;
}

Buffer Music(const int* bass, const int* melody, int steps, double stepLength, double decay) {
    Buffer b(Frames(steps * stepLength));
    for (int i = 0; i < steps; ++i) {
        double start = i * stepLength;
        AddTone(b, start, stepLength, Note(bass[i]), 1, 0.005, decay * 2);
        if (melody[i] != 99) AddTone(b, start, stepLength, Note(melody[i]), 0.5, 0.005, decay);
    }
    return b;
}

Buffer MusicLoop() {
    // Eight quavers at 120 beats a minute in C major.
    const int bass[] = {-21, -21, -14, -14, -16, -16, -19, -19};
    const int melody[] = {3, 7, 10, 7, 8, 12, 10, 99};
    return Music(bass, melody, 8, 0.25, 0.08);
}

Buffer BossMusic() {
    // Driving minor pattern, sixteen semiquavers.
    const int bass[] = {-24, -24, -12, -24, -24, -12, -23, -11,
                        -24, -24, -12, -24, -21, -9,  -22, -10};
    const int melody[] = {0, 99, 3, 99, 7, 99, 3, 99, 0, 99, 3, 99, 8, 7, 3, 2};
    return Music(bass, melody, 16, 0.125, 0.05);
}

// --- output ------------------------------------------------------------------------------------

void PutLE(std::vector<uint8_t>& out, uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

// Mono 8-bit unsigned PCM, with triangular dither from a fixed seed.
std::vector<uint8_t> EncodeWav(const Buffer& b, uint32_t seed) {
    Noise dither(seed);
    std::vector<uint8_t> pcm;
    pcm.reserve(b.size() + 1);
    for (float s : b) {
        double d = (dither.Next() + dither.Next()) * 0.5;
        double v = std::clamp(128 + s * 127.0 + d, 0.0, 255.0);
        pcm.push_back(static_cast<uint8_t>(std::lround(v)));
    }
    uint32_t dataSize = static_cast<uint32_t>(pcm.size());
    if (pcm.size() % 2) pcm.push_back(128);  // chunks are padded to even length

    std::vector<uint8_t> out;
    auto tag = [&out](const char* t) { out.insert(out.end(), t, t + 4); };
    tag("RIFF");
    PutLE(out, 4 + 8 + 16 + 8 + static_cast<uint32_t>(pcm.size()), 4);
    tag("WAVE");
    tag("fmt ");
    PutLE(out, 16, 4);
    PutLE(out, 1, 2);      // PCM
    PutLE(out, 1, 2);      // mono
    PutLE(out, kRate, 4);  // frames per second
    PutLE(out, kRate, 4);  // bytes per second
    PutLE(out, 1, 2);      // block align
    PutLE(out, 8, 2);      // bits per sample
    tag("data");
    PutLE(out, dataSize, 4);
    out.insert(out.end(), pcm.begin(), pcm.end());
    return out;
}

struct Sound {
    const char* name;
    bool loop;
    bool button;
    std::function<Buffer()> make;
};

const std::vector<Sound>& Sounds() {
    static const std::vector<Sound> sounds = {
        {"Bonus_Item", false, false, BonusItem},
        {"BossFear", false, false, BossFear},
        {"DestroyTower", false, false, DestroyTower},
        {"SlingFly", false, false, SlingFly},
        {"SlingShot", false, false, SlingShot},
        {"breaking_weapon", false, false, BreakingWeapon},
        {"footstep1", false, false, Footstep},
        {"gofight_no_slowmo", false, false, GoFight},
        {"menu_hide", false, false, [] { return MenuSweep(900, 450); }},
        {"menu_show", false, false, [] { return MenuSweep(450, 900); }},
        {"pick_weapon", false, false, PickWeapon},
        {"progress_sample", false, false, ProgressTick},
        {"victory", false, false, Victory},
        {"weapon_hit_body", false, false, WeaponHitBody},
        {"button", false, true, ButtonClick},
        {"ambience", true, false, Ambience},
        {"musicloop", true, false, MusicLoop},
        {"BossMusic", true, false, BossMusic},
    };
    return sounds;
}

bool WriteFile(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    f.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(f);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <assets folder>\n", argv[0]);
        return 2;
    }
    std::filesystem::path dir = std::filesystem::path(argv[1]) / "sound";
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) {
        std::fprintf(stderr, "cannot create %s: %s\n", dir.c_str(), ec.message().c_str());
        return 1;
    }

    std::string table =
        "# The sound manager's clip table, written by tools/sound_gen (edit it there).\n"
        "# One row per sound in clip-index order: name, path in the assets folder, encoding\n"
        "# (WAV, OGGVORBIS or UNKNOWN) and an optional mark \"button\" for the button sound.\n";
    uint32_t seed = 1000;
    for (const Sound& s : Sounds()) {
        Buffer b = s.make();
        if (!s.loop) FadeEnds(b);
        Normalize(b, s.loop ? 0.7f : 0.9f);
        std::string file = std::string(s.name) + ".wav";
        std::vector<uint8_t> bytes = EncodeWav(b, ++seed);
        if (!WriteFile(dir / file, bytes)) {
            std::fprintf(stderr, "cannot write %s\n", (dir / file).c_str());
            return 1;
        }
        std::printf("%-20s %6zu bytes\n", file.c_str(), bytes.size());
        char row[160];
        std::snprintf(row, sizeof row, "%-20s sound/%-24s WAV%s\n", s.name, file.c_str(),
                      s.button ? " button" : "");
        table += row;
    }
    std::ofstream t(dir / "clips.txt", std::ios::trunc);
    t << table;
    if (!t) {
        std::fprintf(stderr, "cannot write %s\n", (dir / "clips.txt").c_str());
        return 1;
    }
    return 0;
}
