/*
 * Serves sprites by name from an atlas and works out a representative colour for a region of a
 * texture. Awake fills the name table once, and the sprite getters build a name and look it up
 * through GetSprite. The two colour methods use no atlas data: both scan the region with
 * ForEachOpaquePixel and differ in what they collect and in their answer for an empty region.
 */
#include "library/ui/sprite_atlas_manager.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <unordered_map>

namespace tarnwick {

using engine::Color;
using engine::Color32;
using engine::Rect;
using engine::Sprite;
using engine::Texture2D;

namespace {

// Searching resumes where the last piece was cut out. `part` must not be empty, since an empty one
// is found again at the same place without end.
std::string RemoveAll(std::string text, const std::string& part) {
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at))
        text.erase(at, part.size());
    return text;
}

// Decimal with at least two digits, the sign in front ("-03").
std::string TwoDigits(int value) {
    // Widened before abs, because the lowest int has no positive counterpart in int.
    std::string digits = std::to_string(std::abs(static_cast<long long>(value)));
    if (digits.size() < 2) digits.insert(0, 2 - digits.size(), '0');
    return value < 0 ? "-" + digits : digits;
}

// Calls `visit` for each pixel of the region inside the texture that is not fully transparent.
template <class F>
void ForEachOpaquePixel(const Texture2D& texture, const Rect& rect, F visit) {
    const int w = texture.width(), h = texture.height();
    const std::vector<Color32>& pixels = texture.GetPixels32();
    // A pixel buffer shorter than the texture's size is not scanned, which keeps the index below
    // within range.
    if (pixels.size() < static_cast<size_t>(w) * static_cast<size_t>(h)) return;
    // Starts are cut to whole pixels and raised to 0, while the ends stay fractional: x 2.5 with
    // width 3 ends at 5.5 and visits pixels 2 to 5. A negative start does not move the end, so x
    // -3 with width 10 visits 0 to 6.
    auto start = [](float v) { return std::max(0, static_cast<int>(std::trunc(v))); };
    const float yEnd = std::min(rect.y + rect.height, static_cast<float>(h));
    const float xEnd = std::min(rect.x + rect.width, static_cast<float>(w));
    // A NaN in the rect carries into one of the ends and stops the scan before it would be cast to
    // int.
    if (!std::isfinite(yEnd) || !std::isfinite(xEnd)) return;
    for (int y = start(rect.y); static_cast<float>(y) < yEnd; ++y) {
        for (int x = start(rect.x); static_cast<float>(x) < xEnd; ++x) {
            const Color32& p =
                pixels[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)];
            if (p.a != 0) visit(p);
        }
    }
}

}  // namespace

void SpriteAtlasManager::Awake() {
    // An object that is refused as the instance loads no sprites.
    if (!RegisterInstance(this)) return;
    if (!spriteAtlas) return;
    sprites_ = spriteAtlas->GetSprites();
    // Keys drop the "(Clone)" mark, so lookups use the plain name; if two sprites end up with the
    // same key, the later one stays.
    for (const auto& s : sprites_)
        spriteList_[RemoveAll(s->name(), "(Clone)")] = s;
}

void SpriteAtlasManager::OnDestroy() {
    ClearInstance(this);
}

// The answer is null for an unknown name, so callers have to check it.
std::shared_ptr<Sprite> SpriteAtlasManager::GetSprite(const std::string& name) const {
    auto it = spriteList_.find(name);
    if (it == spriteList_.end()) {
        engine::Debug::LogWarning("SpriteAtlasManager: no sprite named '" + name + "'");
        return nullptr;
    }
    return it->second;
}

std::shared_ptr<Sprite> SpriteAtlasManager::GetVormelPreview(int id) const {
    return GetSprite(TwoDigits(id));
}

std::shared_ptr<Sprite> SpriteAtlasManager::GetStageThumbnail(int stageNum) const {
    std::string name = stageNameFormat;
    // Stage 7 fills in "07". The format must contain "{0}", because replace throws
    // std::out_of_range when find reports no position.
    name.replace(name.find("{0}"), 3, TwoDigits(stageNum));
    return GetSprite(name);
}

Color SpriteAtlasManager::GetMostColor(const Texture2D* texture, Rect rect) {
    if (!texture) {
        engine::Debug::LogWarning("SpriteAtlasManager.GetMostColor: no texture; answering white");
        return Color::white();
    }
    // Alpha is part of the key, so the same colour at two opacities is counted as two entries.
    auto pack = [](const Color32& c) {
        return (static_cast<uint32_t>(c.r) << 24) | (static_cast<uint32_t>(c.g) << 16) |
               (static_cast<uint32_t>(c.b) << 8) | c.a;
    };
    // Counts in the order the colours were first met, so ties go to the earliest.
    std::unordered_map<uint32_t, size_t> slot;
    std::vector<std::pair<Color32, int>> counts;
    ForEachOpaquePixel(*texture, rect, [&](const Color32& p) {
        // `slot` maps a colour to its index in `counts`; the current size is the right index for a
        // new colour because its entry is appended immediately.
        auto [it, added] = slot.try_emplace(pack(p), counts.size());
        if (added)
            counts.emplace_back(p, 1);
        else
            ++counts[it->second].second;
    });
    if (counts.empty()) return Color::white();
    const auto* best = &counts.front();
    for (const auto& c : counts) {
        if (c.second > best->second) best = &c;
    }
    // The winner's own alpha is dropped and the result is opaque.
    return {best->first.r / 255.f, best->first.g / 255.f, best->first.b / 255.f, 1.f};
}

Color SpriteAtlasManager::GetAverageColor(const Texture2D* texture, Rect rect) {
    if (!texture) {
        engine::Debug::LogWarning(
            "SpriteAtlasManager.GetAverageColor: no texture; answering transparent black");
        return Color::clear();
    }
    double r = 0, g = 0, b = 0;
    long long n = 0;
    // Each visited pixel weighs the same whatever its alpha; fully transparent ones count neither
    // in the sums nor in `n`.
    ForEachOpaquePixel(*texture, rect, [&](const Color32& p) {
        r += p.r;
        g += p.g;
        b += p.b;
        ++n;
    });
    // Keeps an empty region out of the division by `n`.
    if (n == 0) return Color::clear();
    auto mean = [n](double sum) {
        // Reds of 255 and 0 average to 127.5, which becomes 0.5.
        return static_cast<float>(sum / static_cast<double>(n) / 255.0);
    };
    return {mean(r), mean(g), mean(b), 1.f};
}

}  // namespace tarnwick
