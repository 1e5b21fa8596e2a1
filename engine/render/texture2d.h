#pragma once
// A texture with its pixels in memory: RGBA, 8 bits per channel, row 0 at the bottom of the
// image (as texture coordinates count), so pixel (x, y) is x from the left, y from the bottom.
//
// Pixel edits (SetPixel, SetPixels) change the memory copy; Apply() tells the backend to upload.
// LoadImage decodes PNG or JPEG bytes and replaces size and pixels.

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/texture.h"

namespace engine {

enum class TextureFormat { RGBA32, RGB24, Alpha8 };

class Texture2D : public Texture {
public:
    // Sides larger than this are refused at decode: outside data must not make us allocate
    // without bound.
    static constexpr int kMaxSide = 8192;

    // A texture made in code, every pixel transparent black. Sides below 1 become 1.
    Texture2D(int width, int height, TextureFormat format = TextureFormat::RGBA32,
              bool mipChain = false);
    Texture2D(int width, int height, std::string name);

    TextureFormat format() const { return format_; }
    bool mipChain() const { return mipChain_; }

    // Decodes PNG or JPEG bytes into this texture. On failure logs a warning, leaves a 2x2 opaque
    // magenta texture (visible, never empty) and answers false.
    bool LoadImage(std::span<const uint8_t> data);
    bool LoadImage(const std::vector<uint8_t>& data) {
        return LoadImage(std::span<const uint8_t>(data.data(), data.size()));
    }

    // Encodes the pixels (top row first, as image files store them). Empty on failure.
    std::vector<uint8_t> EncodeToPNG() const;
    std::vector<uint8_t> EncodeToJPG(int quality = 75) const;

    // Pixels made in code only when something first reads or edits them: a picture that is never
    // drawn or read costs nothing. `paint` gets the width x height pixels, transparent black, to
    // fill; any later write of the whole texture (SetPixels, LoadImage, Reinitialize) drops it.
    using PixelSource = std::function<void(std::vector<Color32>& pixels, int width, int height)>;
    void SetPixelSource(PixelSource paint);
    // A texture made in code whose pixels come from `paint` (as SetPixelSource): it holds no
    // pixel memory until then.
    Texture2D(int width, int height, std::string name, PixelSource paint);

    // A pixel outside the texture is read through the wrap mode (repeat, clamp or mirror).
    Color GetPixel(int x, int y) const;
    Color32 GetPixel32(int x, int y) const;
    // Bilinear sample at texture coordinates (0..1 across the texture), wrapped.
    Color GetPixelBilinear(float u, float v) const;
    // All pixels, row by row from the bottom.
    std::vector<Color> GetPixels() const;
    const std::vector<Color32>& GetPixels32() const {
        Realize();
        return pixels_;
    }

    // Writes outside the texture are ignored.
    void SetPixel(int x, int y, Color color);
    void SetPixel32(int x, int y, Color32 color);
    // Needs exactly width x height colours; other sizes are refused with a warning.
    bool SetPixels(const std::vector<Color>& colors);
    bool SetPixels32(const std::vector<Color32>& colors);
    // Fills a block; parts outside the texture are ignored.
    void SetPixels(int x, int y, int blockWidth, int blockHeight, const std::vector<Color>& colors);

    // Changes the size; the pixels become transparent black.
    bool Reinitialize(int width, int height);
    // Makes the edits since the last Apply visible to the backend.
    void Apply(bool updateMipmaps = true, bool makeNoLongerReadable = false);

    // RGBA bytes, row 0 (the bottom) first: width * height * 4 bytes.
    const uint8_t* rawData() const {
        Realize();
        return reinterpret_cast<const uint8_t*>(pixels_.data());
    }
    size_t rawDataSize() const { return PixelCount() * sizeof(Color32); }

private:
    int WrapX(int x) const;
    int WrapY(int y) const;
    void MakeFallback();
    size_t PixelCount() const { return static_cast<size_t>(width_) * height_; }
    // Runs the pending pixel source, if any, once.
    void Realize() const {
        if (source_) RunSource();
    }
    void RunSource() const;

    TextureFormat format_;
    bool mipChain_;
    // Filled by the pixel source on first use, hence mutable.
    mutable std::vector<Color32> pixels_;
    mutable PixelSource source_;
};

static_assert(sizeof(Color32) == 4, "pixels are packed RGBA bytes");

}  // namespace engine
