/*
 * Keeps a material's values in separate maps by type, keyed by property name. Getters look up
 * without inserting, so reading an unset name leaves HasProperty unchanged, while setters create
 * or overwrite the entry. The same name can exist in several maps at once.
 */
#include "engine/render/material.h"

namespace engine {

Material::Material(std::string shaderName, std::string name)
    : Object(std::move(name)), shaderName_(std::move(shaderName)) {
    colors_["_Color"] = Color::white();
}

// Textures are held by shared pointer, so the copy refers to the same texture objects while its
// maps are independent.
Material::Material(const Material& other)
    : Object(other.name()),
      shaderName_(other.shaderName_),
      renderQueue_(other.renderQueue_),
      floats_(other.floats_),
      colors_(other.colors_),
      vectors_(other.vectors_),
      textures_(other.textures_),
      textureTransforms_(other.textureTransforms_),
      keywords_(other.keywords_) {}

// Any negative stored value means unset. The search is case-sensitive and matches anywhere in the
// name.
int Material::renderQueue() const {
    if (renderQueue_ >= 0) return renderQueue_;
    return shaderName_.find("Transparent") != std::string::npos ? kQueueTransparent
                                                                : kQueueGeometry;
}

// A texture set to null still counts as present; offsets, scales and keywords do not count.
bool Material::HasProperty(const std::string& name) const {
    return floats_.count(name) || colors_.count(name) || vectors_.count(name) ||
           textures_.count(name);
}

float Material::GetFloat(const std::string& name) const {
    auto it = floats_.find(name);
    return it == floats_.end() ? 0.f : it->second;
}

void Material::SetFloat(const std::string& name, float value) {
    floats_[name] = value;
}

// Integers share the float map, so GetInt truncates towards zero (2.9 gives 2) and whole numbers
// beyond 2^24 may be rounded.
int Material::GetInt(const std::string& name) const {
    return static_cast<int>(GetFloat(name));
}

Color Material::GetColor(const std::string& name) const {
    auto it = colors_.find(name);
    if (it != colors_.end()) return it->second;
    return name == "_Color" ? Color::white() : Color(0, 0, 0, 0);
}

void Material::SetColor(const std::string& name, Color value) {
    colors_[name] = value;
}

Vector4 Material::GetVector(const std::string& name) const {
    auto it = vectors_.find(name);
    return it == vectors_.end() ? Vector4(0) : it->second;
}

void Material::SetVector(const std::string& name, Vector4 value) {
    vectors_[name] = value;
}

std::shared_ptr<Texture> Material::GetTexture(const std::string& name) const {
    auto it = textures_.find(name);
    return it == textures_.end() ? nullptr : it->second;
}

void Material::SetTexture(const std::string& name, std::shared_ptr<Texture> texture) {
    textures_[name] = std::move(texture);
}

Vector2 Material::GetTextureOffset(const std::string& name) const {
    auto it = textureTransforms_.find(name);
    return it == textureTransforms_.end() ? Vector2(0, 0) : it->second.offset;
}

void Material::SetTextureOffset(const std::string& name, Vector2 offset) {
    // A new entry starts with scale (1, 1), so setting only the offset does not change the scale.
    textureTransforms_[name].offset = offset;
}

Vector2 Material::GetTextureScale(const std::string& name) const {
    auto it = textureTransforms_.find(name);
    return it == textureTransforms_.end() ? Vector2(1, 1) : it->second.scale;
}

void Material::SetTextureScale(const std::string& name, Vector2 scale) {
    textureTransforms_[name].scale = scale;
}

// The maps are replaced, not merged: a property that only this material had is gone afterwards.
void Material::CopyPropertiesFromMaterial(const Material& other) {
    renderQueue_ = other.renderQueue_;
    floats_ = other.floats_;
    colors_ = other.colors_;
    vectors_ = other.vectors_;
    textures_ = other.textures_;
    textureTransforms_ = other.textureTransforms_;
    keywords_ = other.keywords_;
}

// Only names present in `to` are written; others keep this material's current values, even if
// `from` has them. A name missing from `from` blends from the getter's default: a float of 4 in
// `to` with t = 0.25 gives 1.
void Material::Lerp(const Material& from, const Material& to, float t) {
    t = Mathf::Clamp01(t);
    for (const auto& [key, value] : to.colors_) {
        colors_[key] = LerpColor(from.GetColor(key), value, t);
    }
    for (const auto& [key, value] : to.floats_) {
        floats_[key] = Mathf::Lerp(from.GetFloat(key), value, t);
    }
    for (const auto& [key, value] : to.vectors_) {
        vectors_[key] = from.GetVector(key) + (value - from.GetVector(key)) * t;
    }
    // Textures cannot be blended, so they switch to those of `to` whatever t is, even 0.
    for (const auto& [key, value] : to.textures_)
        textures_[key] = value;
}

}  // namespace engine
