#pragma once
// A material: the shader a backend draws with (by name) and its named properties. The colour
// and the main texture are the properties "_Color" and "_MainTex". Materials are assets shared
// between renderers (std::shared_ptr); Renderer::material() gives a renderer its own copy.

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/render/texture.h"

namespace engine {

class Material : public Object {
public:
    // Render queues of the usual passes; a material's queue is -1 until set (then the shader's:
    // Geometry for any shader, Transparent for shader names containing "Transparent").
    static constexpr int kQueueBackground = 1000;
    static constexpr int kQueueGeometry = 2000;
    static constexpr int kQueueAlphaTest = 2450;
    static constexpr int kQueueTransparent = 3000;
    static constexpr int kQueueOverlay = 4000;

    explicit Material(std::string shaderName = "Standard", std::string name = "Material");
    // A copy of every property under the same name.
    Material(const Material& other);
    Material& operator=(const Material&) = delete;
    std::shared_ptr<Material> Clone() const { return std::make_shared<Material>(*this); }

    const std::string& shaderName() const { return shaderName_; }
    void SetShaderName(std::string shader) { shaderName_ = std::move(shader); }
    int renderQueue() const;
    void SetRenderQueue(int queue) { renderQueue_ = queue; }

    Color color() const { return GetColor("_Color"); }
    void SetColor(Color c) { SetColor("_Color", c); }
    std::shared_ptr<Texture> mainTexture() const { return GetTexture("_MainTex"); }
    void SetMainTexture(std::shared_ptr<Texture> t) { SetTexture("_MainTex", std::move(t)); }
    Vector2 mainTextureOffset() const { return GetTextureOffset("_MainTex"); }
    void SetMainTextureOffset(Vector2 o) { SetTextureOffset("_MainTex", o); }
    Vector2 mainTextureScale() const { return GetTextureScale("_MainTex"); }
    void SetMainTextureScale(Vector2 s) { SetTextureScale("_MainTex", s); }

    // Named properties. Reading one that was never set answers the type's default (0, white for
    // "_Color", black for other colours, no texture) without an error.
    bool HasProperty(const std::string& name) const;
    float GetFloat(const std::string& name) const;
    void SetFloat(const std::string& name, float value);
    int GetInt(const std::string& name) const;
    void SetInt(const std::string& name, int value) { SetFloat(name, static_cast<float>(value)); }
    Color GetColor(const std::string& name) const;
    void SetColor(const std::string& name, Color value);
    Vector4 GetVector(const std::string& name) const;
    void SetVector(const std::string& name, Vector4 value);
    std::shared_ptr<Texture> GetTexture(const std::string& name) const;
    void SetTexture(const std::string& name, std::shared_ptr<Texture> texture);
    Vector2 GetTextureOffset(const std::string& name) const;
    void SetTextureOffset(const std::string& name, Vector2 offset);
    Vector2 GetTextureScale(const std::string& name) const;
    void SetTextureScale(const std::string& name, Vector2 scale);

    void EnableKeyword(const std::string& keyword) { keywords_.insert(keyword); }
    void DisableKeyword(const std::string& keyword) { keywords_.erase(keyword); }
    bool IsKeywordEnabled(const std::string& keyword) const { return keywords_.count(keyword) > 0; }

    // Takes every property of `other`; the shader name stays.
    void CopyPropertiesFromMaterial(const Material& other);
    // Blends colours, floats and vectors of two materials (textures are taken from `to`).
    void Lerp(const Material& from, const Material& to, float t);

    // For backends: everything set, by name.
    const std::map<std::string, float>& floats() const { return floats_; }
    const std::map<std::string, Color>& colors() const { return colors_; }
    const std::map<std::string, Vector4>& vectors() const { return vectors_; }
    const std::map<std::string, std::shared_ptr<Texture>>& textures() const { return textures_; }

private:
    struct TextureTransform {
        Vector2 offset{0, 0};
        Vector2 scale{1, 1};
    };

    std::string shaderName_;
    int renderQueue_ = -1;
    std::map<std::string, float> floats_;
    std::map<std::string, Color> colors_;
    std::map<std::string, Vector4> vectors_;
    std::map<std::string, std::shared_ptr<Texture>> textures_;
    std::map<std::string, TextureTransform> textureTransforms_;
    std::set<std::string> keywords_;
};

}  // namespace engine
