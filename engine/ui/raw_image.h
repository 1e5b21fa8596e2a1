#pragma once
// A texture drawn over the rect, showing the part of it given by `uvRect` (texture coordinates).

#include <memory>

#include "engine/render/texture.h"
#include "engine/ui/graphic.h"

namespace engine {

class RawImage : public Graphic {
public:
    const std::shared_ptr<Texture>& texture() const { return texture_; }
    void SetTexture(std::shared_ptr<Texture> texture);
    Rect uvRect() const { return uvRect_; }
    void SetUvRect(Rect r);

    std::shared_ptr<Texture> mainTexture() const override { return texture_; }
    // The rect takes the size of the shown part of the texture in pixels.
    void SetNativeSize() override;

protected:
    void OnPopulateMesh(VertexHelper& vh) override;

private:
    std::shared_ptr<Texture> texture_;
    Rect uvRect_{0, 0, 1, 1};
};

}  // namespace engine
