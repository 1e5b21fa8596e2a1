/*
 * Keeps a texture's pixels as Color32 rows, bottom row first, and loads, samples, edits and
 * encodes them. Painting can be put off: a PixelSource waits in source_, methods that need the
 * present pixels call Realize first, and those that replace the whole content drop the source
 * instead. Loading, resizing and setting a source raise the update count themselves, but the pixel
 * setters do not, so a run of edits has to end with Apply for a backend to notice it.
 */
#include "engine/render/texture2d.h"

#include <stb/stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/log.h"
#include "engine/render/image_decoder.h"

namespace engine {
namespace {

int Side(int v) {
    return std::max(1, v);
}

// Index into a range of n for wrap modes that repeat or mirror.
int Repeat(int v, int n) {
    // The remainder takes the sign of v: for n = 4, -1 % 4 is -1, which becomes 3.
    int r = v % n;
    return r < 0 ? r + n : r;
}
int Mirror(int v, int n) {
    // One period is the range forwards and then backwards. For n = 4, index 5 gives 8 - 1 - 5 = 2,
    // and -1 repeats to 7 and gives 0.
    int period = 2 * n;
    int r = Repeat(v, period);
    return r < n ? r : period - 1 - r;
}
int Wrap(int v, int n, TextureWrapMode mode) {
    switch (mode) {
        case TextureWrapMode::Repeat:
            return Repeat(v, n);
        case TextureWrapMode::Clamp:
            return std::clamp(v, 0, n - 1);
        case TextureWrapMode::Mirror:
            return Mirror(v, n);
        // For n = 4, -1 gives 0 and -3 gives 2, while -9 gives 8 and is clamped to 3.
        case TextureWrapMode::MirrorOnce:
            // Mirrored once about the left/bottom edge, clamped beyond.
            return std::clamp(v < 0 ? -v - 1 : v, 0, n - 1);
    }
    return std::clamp(v, 0, n - 1);
}

// The stb writers may deliver a file in several pieces, so each piece is appended to the vector
// passed as context.
void AppendBytes(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<uint8_t>*>(context);
    const auto* bytes = static_cast<const uint8_t*>(data);
    out->insert(out->end(), bytes, bytes + size);
}

}  // namespace

// The base constructor runs first, so width_ and height_ already hold the raised sizes when
// pixels_ is allocated.
Texture2D::Texture2D(int width, int height, TextureFormat format, bool mipChain)
    : Texture("Texture2D", Side(width), Side(height)),
      format_(format),
      mipChain_(mipChain),
      pixels_(static_cast<size_t>(width_) * height_, Color32{0, 0, 0, 0}) {}

Texture2D::Texture2D(int width, int height, std::string name) : Texture2D(width, height) {
    SetName(std::move(name));
}

// Leaves pixels_ empty; the buffer is allocated when RunSource paints it.
Texture2D::Texture2D(int width, int height, std::string name, PixelSource paint)
    : Texture("Texture2D", Side(width), Side(height)),
      format_(TextureFormat::RGBA32),
      mipChain_(false),
      source_(std::move(paint)) {
    SetName(std::move(name));
}

void Texture2D::SetPixelSource(PixelSource paint) {
    // Swapping with a temporary releases the memory, where clear() would keep the capacity.
    std::vector<Color32>().swap(pixels_);  // no memory until painted
    source_ = std::move(paint);
    MarkUpdated();
}

// Clears source_ before calling the painter, so a painter runs once and is released on return. It
// receives a buffer already at full size and filled with transparent black.
void Texture2D::RunSource() const {
    PixelSource paint = std::move(source_);
    source_ = nullptr;
    pixels_.assign(PixelCount(), Color32{0, 0, 0, 0});
    paint(pixels_, width_, height_);
}

// Takes size, format and pixels from the image. Each failure ends in MakeFallback and false, so
// the former content is lost either way.
bool Texture2D::LoadImage(std::span<const uint8_t> data) {
    source_ = nullptr;  // the image replaces whatever was to be painted
    // The decoder takes the length as an int, hence the upper limit.
    if (data.empty() || data.size() > static_cast<size_t>(INT32_MAX)) {
        Debug::LogWarning("Texture2D '" + name() + "': no image data to decode");
        MakeFallback();
        return false;
    }
    const uint8_t* bytes = data.data();
    const int size = static_cast<int>(data.size());
    int w = 0, h = 0, channels = 0;
    if (!ImageDecoder::Info(bytes, size, w, h, channels)) {
        Debug::LogWarning("Texture2D '" + name() + "': the data is not a PNG or JPEG image (" +
                          ImageDecoder::FailureReason() + ")");
        MakeFallback();
        return false;
    }
    // Info has only reported the dimensions so far, so an oversized image is turned away before it
    // is decoded.
    if (w <= 0 || h <= 0 || w > kMaxSide || h > kMaxSide) {
        Debug::LogWarning("Texture2D '" + name() + "': image of " + std::to_string(w) + "x" +
                          std::to_string(h) + " is larger than " + std::to_string(kMaxSide) +
                          " pixels a side");
        MakeFallback();
        return false;
    }
    uint8_t* decoded = ImageDecoder::Load(bytes, size, w, h, channels);
    if (!decoded) {
        Debug::LogWarning("Texture2D '" + name() + "': the image could not be decoded (" +
                          ImageDecoder::FailureReason() + ")");
        MakeFallback();
        return false;
    }
    width_ = w;
    height_ = h;
    pixels_.resize(static_cast<size_t>(w) * h);
    // Files store the top row first; we keep the bottom row first.
    const size_t rowBytes = static_cast<size_t>(w) * 4;
    // With h = 3, file row 0 lands in row 2 and row 1 stays in the middle.
    for (int y = 0; y < h; ++y) {
        std::memcpy(&pixels_[static_cast<size_t>(h - 1 - y) * w], decoded + y * rowBytes, rowBytes);
    }
    ImageDecoder::Free(decoded);
    // The channel count only chooses the recorded format; the stored pixels have four bytes either
    // way.
    format_ = channels == 3 ? TextureFormat::RGB24 : TextureFormat::RGBA32;
    MarkUpdated();
    return true;
}

// Leaves a 2 x 2 opaque magenta texture, whatever the size was before.
void Texture2D::MakeFallback() {
    source_ = nullptr;
    width_ = 2;
    height_ = 2;
    pixels_.assign(4, Color32{255, 0, 255, 255});
    format_ = TextureFormat::RGBA32;
    MarkUpdated();
}

std::vector<uint8_t> Texture2D::EncodeToPNG() const {
    Realize();
    std::vector<uint8_t> out;
    const int stride = width_ * 4;
    // Hand stb the last row first with a negative stride, so the file gets the top row first.
    const auto* last = rawData() + static_cast<size_t>(height_ - 1) * stride;
    // A failed write returns an empty vector, never a partial file.
    if (!stbi_write_png_to_func(AppendBytes, &out, width_, height_, 4, last, -stride)) out.clear();
    return out;
}

std::vector<uint8_t> Texture2D::EncodeToJPG(int quality) const {
    Realize();
    std::vector<uint8_t> out;
    // The JPEG writer takes no stride, so the rows are flipped in a copy instead.
    std::vector<Color32> flipped(pixels_.size());
    for (int y = 0; y < height_; ++y) {
        std::memcpy(&flipped[static_cast<size_t>(y) * width_],
                    &pixels_[static_cast<size_t>(height_ - 1 - y) * width_],
                    static_cast<size_t>(width_) * sizeof(Color32));
    }
    if (!stbi_write_jpg_to_func(AppendBytes, &out, width_, height_, 4, flipped.data(),
                                std::clamp(quality, 1, 100))) {
        out.clear();
    }
    return out;
}

int Texture2D::WrapX(int x) const {
    return Wrap(x, width_, wrapMode);
}
int Texture2D::WrapY(int y) const {
    return Wrap(y, height_, wrapMode);
}

Color32 Texture2D::GetPixel32(int x, int y) const {
    Realize();
    // Wrapping brings both coordinates into range, so reads outside the texture are valid.
    return pixels_[static_cast<size_t>(WrapY(y)) * width_ + WrapX(x)];
}

Color Texture2D::GetPixel(int x, int y) const {
    return ToColor(GetPixel32(x, y));
}

// Blends the four texels around the point. With width 4, u = 0.5 gives fx = 1.5, an even mix of
// columns 1 and 2; u = 0 gives -0.5, so column -1 goes through the wrap mode.
Color Texture2D::GetPixelBilinear(float u, float v) const {
    // Converting a NaN to an integer is undefined, and clamping would not remove it.
    if (!std::isfinite(u) || !std::isfinite(v)) return GetPixel(0, 0);
    // Texel centres sit at half-integer coordinates.
    const float fx = u * width_ - 0.5f;
    const float fy = v * height_ - 0.5f;
    const float x0f = std::floor(fx);
    const float y0f = std::floor(fy);
    const float tx = fx - x0f;
    const float ty = fy - y0f;
    // Far outside the texture the wrap repeats anyway; keep the integers in range.
    const int x0 = static_cast<int>(std::clamp(x0f, -1e6f, 1e6f));
    const int y0 = static_cast<int>(std::clamp(y0f, -1e6f, 1e6f));
    auto mix = [](Color a, Color b, float t) {
        return Color{a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
                     a.a + (b.a - a.a) * t};
    };
    Color bottom = mix(GetPixel(x0, y0), GetPixel(x0 + 1, y0), tx);
    Color top = mix(GetPixel(x0, y0 + 1), GetPixel(x0 + 1, y0 + 1), tx);
    return mix(bottom, top, ty);
}

std::vector<Color> Texture2D::GetPixels() const {
    Realize();
    std::vector<Color> out;
    out.reserve(pixels_.size());
    for (Color32 c : pixels_)
        out.push_back(ToColor(c));
    return out;
}

void Texture2D::SetPixel(int x, int y, Color color) {
    // Writes outside the texture are ignored, not wrapped as reads are, and do not trigger
    // painting.
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    Realize();
    pixels_[static_cast<size_t>(y) * width_ + x] = ToColor32(color);
}

void Texture2D::SetPixel32(int x, int y, Color32 color) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    Realize();
    pixels_[static_cast<size_t>(y) * width_ + x] = color;
}

bool Texture2D::SetPixels(const std::vector<Color>& colors) {
    // On a wrong count nothing changes, and a waiting source is kept.
    if (colors.size() != PixelCount()) {
        Debug::LogWarning("Texture2D '" + name() + "': SetPixels needs " +
                          std::to_string(PixelCount()) + " colours, got " +
                          std::to_string(colors.size()));
        return false;
    }
    // Every pixel is overwritten below, so painting first would be wasted.
    source_ = nullptr;
    pixels_.resize(colors.size());  // a texture still to be painted holds none
    for (size_t i = 0; i < colors.size(); ++i)
        pixels_[i] = ToColor32(colors[i]);
    return true;
}

bool Texture2D::SetPixels32(const std::vector<Color32>& colors) {
    if (colors.size() != PixelCount()) {
        Debug::LogWarning("Texture2D '" + name() + "': SetPixels32 needs " +
                          std::to_string(PixelCount()) + " colours, got " +
                          std::to_string(colors.size()));
        return false;
    }
    source_ = nullptr;
    pixels_ = colors;
    return true;
}

void Texture2D::SetPixels(int x, int y, int blockWidth, int blockHeight,
                          const std::vector<Color>& colors) {
    if (blockWidth <= 0 || blockHeight <= 0 ||
        colors.size() != static_cast<size_t>(blockWidth) * blockHeight) {
        Debug::LogWarning("Texture2D '" + name() + "': SetPixels block size does not match");
        return;
    }
    for (int by = 0; by < blockHeight; ++by) {
        for (int bx = 0; bx < blockWidth; ++bx) {
            // SetPixel drops what falls outside: a block at x = -1 loses its first column and the
            // rest is written.
            SetPixel(x + bx, y + by, colors[static_cast<size_t>(by) * blockWidth + bx]);
        }
    }
}

// Sizes out of range are refused and change nothing, where the constructors raise them to 1. On
// success the old pixels are not kept: the texture becomes transparent black.
bool Texture2D::Reinitialize(int width, int height) {
    if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) {
        Debug::LogWarning("Texture2D '" + name() + "': cannot resize to " + std::to_string(width) +
                          "x" + std::to_string(height));
        return false;
    }
    source_ = nullptr;
    width_ = width;
    height_ = height;
    pixels_.assign(static_cast<size_t>(width) * height, Color32{0, 0, 0, 0});
    MarkUpdated();
    return true;
}

// Both flags are ignored; the call only raises the update count.
void Texture2D::Apply(bool /*updateMipmaps*/, bool /*makeNoLongerReadable*/) {
    MarkUpdated();
}

}  // namespace engine
