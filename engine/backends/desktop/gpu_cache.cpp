/*
 * Turns textures, meshes and render textures into GL objects and remembers them, so that a draw
 * asks for an asset and gets a ready id or struct back. Lookups in the three maps stamp the entry
 * with the current frame number, compare its stored update counter or size with the asset's, and
 * upload or rebuild on a mismatch. EndFrame advances that number and now and then frees entries
 * whose stamp is too old, so it belongs after the draws that use the returned ids and pointers.
 * The cube map and the white texture sit outside the maps and live until Release.
 */
#include "engine/backends/desktop/gpu_cache.h"

#include <algorithm>
#include <string>

#include "engine/core/log.h"
#include "engine/render/mesh.h"
#include "engine/render/texture2d.h"

namespace engine::desktop {

namespace {

constexpr int kFloatsPerVertex = GpuCache::kFloatsPerVertex;

GLint WrapOf(TextureWrapMode mode) {
    switch (mode) {
        case TextureWrapMode::Clamp:
            return GL_CLAMP_TO_EDGE;
        case TextureWrapMode::Mirror:
            return GL_MIRRORED_REPEAT;
        case TextureWrapMode::MirrorOnce:
            return GL_MIRRORED_REPEAT;
        default:
            return GL_REPEAT;
    }
}

// Sends the pixels and the sampling state together, so the filter and wrap mode reach GL only when
// the texture is uploaded. Leaves the texture bound to the active unit.
void UploadPixels(GLuint id, const Texture2D& texture) {
    glBindTexture(GL_TEXTURE_2D, id);
    // Rows are tightly packed. Under an alignment of 8, for instance, a row of 3 RGBA pixels (12
    // bytes) would be read as 16 and the image would shear.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture.width(), texture.height(), 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, texture.rawData());
    // Trilinear filtering blends between mip levels, so it forces a chain even for a texture that
    // did not ask for one.
    const bool mips = texture.mipChain() || texture.filterMode == FilterMode::Trilinear;
    if (mips) glGenerateMipmap(GL_TEXTURE_2D);
    const bool point = texture.filterMode == FilterMode::Point;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, point ? GL_NEAREST : GL_LINEAR);
    // Point filtering wins over mipmaps: it reads level 0 even if a chain was generated. The
    // mipmap filter is chosen only when the chain exists, because a texture that lacks the levels
    // its filter needs is incomplete and does not sample its pixels.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                    point ? GL_NEAREST : (mips ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, WrapOf(texture.wrapMode));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, WrapOf(texture.wrapMode));
}

}  // namespace

GpuCache::~GpuCache() {
    Release();
}

// Made on first request and then shared by every caller. One opaque texel gives the same white at
// any coordinate, so shaders can sample it where there is no real texture.
GLuint GpuCache::WhiteTexture() {
    if (!white_) {
        const uint8_t white[4] = {255, 255, 255, 255};
        glGenTextures(1, &white_);
        glBindTexture(GL_TEXTURE_2D, white_);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    }
    return white_;
}

// Render textures are tested first, since their colour comes from a framebuffer and not from
// pixels in memory. A null pointer fails both casts and so ends at white, as does a render texture
// whose framebuffer was refused. Only an upload binds the texture here; a hit just returns the id,
// so the caller must bind it.
GLuint GpuCache::Texture(const engine::Texture* texture) {
    if (const auto* target = dynamic_cast<const RenderTexture*>(texture)) {
        const GpuTarget* t = Target(*target);
        return t ? t->color : WhiteTexture();
    }
    const auto* pixels = dynamic_cast<const Texture2D*>(texture);
    if (!pixels) return WhiteTexture();
    TextureEntry& e = textures_[pixels->GetInstanceID()];
    e.lastUsed = frame_;
    // The id is kept when the pixels change: glTexImage2D replaces the storage, even at another
    // size, under the same name.
    if (!e.id || e.version != pixels->updateCount()) {
        if (!e.id) glGenTextures(1, &e.id);
        UploadPixels(e.id, *pixels);
        e.version = pixels->updateCount();
        ++textureUploads_;
    }
    return e.id;
}

// Holds a single cube map, identified by the ids and update counters of its six faces. Asking for
// another set of faces overwrites it under the same GL id, so two different sets used in turn are
// uploaded again at each switch.
GLuint GpuCache::Cube(const std::array<const engine::Texture*, 6>& faces) {
    std::array<int, 6> ids{};
    std::array<uint32_t, 6> versions{};
    // All faces are checked before any GL call, so a missing one leaves the current cube map
    // untouched. This pass also proves the type that the static_cast in the upload loop relies on.
    for (int i = 0; i < 6; ++i) {
        const auto* face = dynamic_cast<const Texture2D*>(faces[static_cast<size_t>(i)]);
        if (!face) return 0;
        ids[static_cast<size_t>(i)] = face->GetInstanceID();
        versions[static_cast<size_t>(i)] = face->updateCount();
    }
    if (cube_.id && cube_.ids == ids && cube_.versions == versions) return cube_.id;
    if (!cube_.id) glGenTextures(1, &cube_.id);
    glBindTexture(GL_TEXTURE_CUBE_MAP, cube_.id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    for (int i = 0; i < 6; ++i) {
        const auto* face = static_cast<const Texture2D*>(faces[static_cast<size_t>(i)]);
        // The six face targets are consecutive enum values starting at +x, so face i goes to
        // POSITIVE_X + i: index 3 is -y.
        glTexImage2D(static_cast<GLenum>(GL_TEXTURE_CUBE_MAP_POSITIVE_X + i), 0, GL_RGBA8,
                     face->width(), face->height(), 0, GL_RGBA, GL_UNSIGNED_BYTE, face->rawData());
    }
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // Clamping on all three axes keeps filtering at a face's border from wrapping round to its
    // opposite edge, which would show as seams.
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_WRAP_R, GL_CLAMP_TO_EDGE);
    cube_.ids = ids;
    cube_.versions = versions;
    textureUploads_ += 6;
    return cube_.id;
}

// The returned pointer refers to the map entry: it survives later insertions, but not the entry's
// eviction or Release, and a size change replaces what it points to.
const GpuTarget* GpuCache::Target(const RenderTexture& texture) {
    TargetEntry& e = targets_[texture.GetInstanceID()];
    e.lastUsed = frame_;
    const bool sameSize = e.target.width == texture.width() && e.target.height == texture.height();
    // Both outcomes are remembered per size. A 256x256 target is reused until the texture becomes,
    // say, 512x512; then it is freed and made anew. A refusal likewise stands until the size
    // changes. A fresh entry has neither a framebuffer nor a failure, so it goes on to Make.
    if (sameSize && (e.target.framebuffer || e.failed)) return e.failed ? nullptr : &e.target;
    Free(e.target);
    e.failed = !Make(texture, e.target);
    if (e.failed) {
        // Kept at the size it was asked for, so the refusal is not asked again every frame.
        e.target.width = texture.width();
        e.target.height = texture.height();
        return nullptr;
    }
    return &e.target;
}

// On failure the target comes back without any GL objects: the size check runs before the first is
// created, and an incomplete framebuffer is freed at the end.
bool GpuCache::Make(const RenderTexture& texture, GpuTarget& target) {
    const int w = texture.width(), h = texture.height();
    GLint maxTexture = 0, maxRenderbuffer = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxTexture);
    glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &maxRenderbuffer);
    // The colour is a texture and the depth a renderbuffer of the same size, so the smaller limit
    // decides: with limits of 16384 and 8192, a width of 10000 is refused.
    const int limit = std::min(maxTexture, maxRenderbuffer);
    if (w > limit || h > limit) {
        Debug::LogError("GL: render texture " + texture.name() + " of " + std::to_string(w) + "x" +
                        std::to_string(h) + " is beyond the driver's " + std::to_string(limit) +
                        "; nothing is drawn into it");
        return false;
    }
    // Binding GL_FRAMEBUFFER below replaces both the draw and the read binding. They can differ,
    // so each is saved and restored on its own.
    GLint drawBinding = 0, readBinding = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &drawBinding);
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &readBinding);

    target.width = w;
    target.height = h;
    glGenTextures(1, &target.color);
    glBindTexture(GL_TEXTURE_2D, target.color);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // No mip levels are made for a target, so the minifying filter must be one that does not use
    // them.
    const GLint filter = texture.filterMode == FilterMode::Point ? GL_NEAREST : GL_LINEAR;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, WrapOf(texture.wrapMode));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, WrapOf(texture.wrapMode));
    glGenRenderbuffers(1, &target.depth);
    glBindRenderbuffer(GL_RENDERBUFFER, target.depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, w, h);
    glGenFramebuffers(1, &target.framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, target.color, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                              target.depth);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    if (complete) {
        // Shown before any camera drew into it, it is empty: transparent, not undefined.
        const GLboolean scissor = glIsEnabled(GL_SCISSOR_TEST);
        // The clear colour and the scissor test are global state that a pass in progress may
        // depend on, so both are put back. With the scissor left on, only its rectangle would be
        // cleared.
        GLfloat clear[4];
        glGetFloatv(GL_COLOR_CLEAR_VALUE, clear);
        glDisable(GL_SCISSOR_TEST);
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glClearColor(clear[0], clear[1], clear[2], clear[3]);
        if (scissor) glEnable(GL_SCISSOR_TEST);
    }
    // Restored before the result is examined, so success and failure both leave the caller's
    // framebuffers bound.
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(drawBinding));
    glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(readBinding));
    if (!complete) {
        Debug::LogError("GL: the framebuffer of render texture " + texture.name() +
                        " is incomplete; nothing is drawn into it");
        Free(target);
    }
    return complete;
}

// Resetting the struct zeroes the ids, so freeing twice does nothing the second time.
void GpuCache::Free(GpuTarget& target) {
    if (target.framebuffer) glDeleteFramebuffers(1, &target.framebuffer);
    if (target.color) glDeleteTextures(1, &target.color);
    if (target.depth) glDeleteRenderbuffers(1, &target.depth);
    target = GpuTarget{};
}

// A mesh without indices still gets a vertex array and a stored version, so it returns null on
// later frames without being uploaded again. The pointer stays good until the entry is evicted or
// the cache released, but a new upload changes its contents in place.
const GpuMesh* GpuCache::Mesh(const engine::Mesh& source) {
    MeshEntry& e = meshes_[source.GetInstanceID()];
    e.lastUsed = frame_;
    if (e.mesh.vao && e.version == source.updateCount())
        return e.mesh.indexCount ? &e.mesh : nullptr;
    e.version = source.updateCount();
    Upload(source, e.mesh);
    ++meshUploads_;
    return e.mesh.indexCount ? &e.mesh : nullptr;
}

// Interleaves the streams into one vertex buffer and puts all submeshes into one index buffer. The
// GL objects are created the first time and refilled afterwards.
void GpuCache::Upload(const engine::Mesh& source, GpuMesh& mesh) {
    const auto& positions = source.vertices();
    const auto& normals = source.normals();
    const auto& uvs = source.uv();
    const auto& colors = source.colors();
    const size_t count = positions.size();
    // Streams other than positions are empty or have one entry per vertex.
    const bool hasNormals = normals.size() == count;
    const bool hasUvs = uvs.size() == count;
    const bool hasColors = colors.size() == count;
    // For 4 vertices this is 48 floats, and vertex 2 starts at float 24. The scratch vectors are
    // members, so their memory is reused from one upload to the next.
    scratch_.resize(count * kFloatsPerVertex);
    for (size_t i = 0; i < count; ++i) {
        float* v = scratch_.data() + i * kFloatsPerVertex;
        const Vector3 p = positions[i];
        const Vector3 n = hasNormals ? normals[i] : Vector3(0, 0, 0);
        const Vector2 uv = hasUvs ? uvs[i] : Vector2(0, 0);
        const Color c = hasColors ? colors[i] : Color::white();
        const float values[kFloatsPerVertex] = {p.x,  p.y,  p.z, n.x, n.y, n.z,
                                                uv.x, uv.y, c.r, c.g, c.b, c.a};
        std::copy(values, values + kFloatsPerVertex, v);
    }
    scratchIndices_.clear();
    mesh.submeshes.clear();
    // Submeshes become ranges of the shared index buffer: 6 indices followed by 3 give (0, 6) and
    // (6, 3). Replacing a bad index with 0 instead of dropping it keeps the later indices grouped
    // in the same triangles.
    for (int sub = 0; sub < source.subMeshCount(); ++sub) {
        const auto first = static_cast<uint32_t>(scratchIndices_.size());
        for (int index : source.GetTriangles(sub)) {
            // The model checks its indices; one left stale by shrunk vertices must still not
            // read past the buffer.
            if (index >= 0 && static_cast<size_t>(index) < count)
                scratchIndices_.push_back(static_cast<uint32_t>(index));
            else
                scratchIndices_.push_back(0);
        }
        mesh.submeshes.emplace_back(first, static_cast<uint32_t>(scratchIndices_.size()) - first);
    }
    mesh.indexCount = static_cast<uint32_t>(scratchIndices_.size());
    if (!mesh.vao) {
        glGenVertexArrays(1, &mesh.vao);
        glGenBuffers(1, &mesh.vertexBuffer);
        glGenBuffers(1, &mesh.indexBuffer);
        glBindVertexArray(mesh.vao);
        glBindBuffer(GL_ARRAY_BUFFER, mesh.vertexBuffer);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.indexBuffer);
        const GLsizei stride = kFloatsPerVertex * sizeof(float);
        // Component counts of attributes 0 to 3, in the order the floats were written above. They
        // start at floats 0, 3, 6 and 8, and their sum must equal kFloatsPerVertex.
        const int sizes[4] = {3, 3, 2, 4};
        size_t offset = 0;
        for (GLuint a = 0; a < 4; ++a) {
            glEnableVertexAttribArray(a);
            glVertexAttribPointer(a, sizes[a], GL_FLOAT, GL_FALSE, stride,
                                  reinterpret_cast<const void*>(offset * sizeof(float)));
            offset += static_cast<size_t>(sizes[a]);
        }
        // Instance attributes: enabled once here, pointed at the instance data per draw.
        for (GLuint a = 0; a < kInstanceAttributes; ++a) {
            glEnableVertexAttribArray(kFirstInstanceAttribute + a);
            glVertexAttribDivisor(kFirstInstanceAttribute + a, 1);
        }
    } else {
        // The vertex array remembers its index buffer, so binding it is enough for that one. The
        // GL_ARRAY_BUFFER binding is not part of it and has to be set by hand before the data is
        // sent.
        glBindVertexArray(mesh.vao);
        glBindBuffer(GL_ARRAY_BUFFER, mesh.vertexBuffer);
    }
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(scratch_.size() * sizeof(float)),
                 scratch_.data(), GL_STATIC_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(scratchIndices_.size() * sizeof(uint32_t)),
                 scratchIndices_.data(), GL_STATIC_DRAW);
    // Unbound so that a later index buffer binding cannot change this mesh's vertex array.
    glBindVertexArray(0);
    mesh.vertices = scratch_;
    mesh.indices = scratchIndices_;
    // Counts up from 1 and is not reset by Release, so a mesh uploaded again never carries a
    // number that a joined buffer remembers from before.
    mesh.serial = ++uploadSerial_;
}

void GpuCache::Free(GpuMesh& mesh) {
    if (mesh.vao) glDeleteVertexArrays(1, &mesh.vao);
    if (mesh.vertexBuffer) glDeleteBuffers(1, &mesh.vertexBuffer);
    if (mesh.indexBuffer) glDeleteBuffers(1, &mesh.indexBuffer);
    mesh = GpuMesh{};
}

void GpuCache::EndFrame() {
    ++frame_;
    if (frame_ % 60 != 0) return;  // a sweep now and then is enough
    for (auto it = textures_.begin(); it != textures_.end();) {
        // Stamps are copies of frame_, so the subtraction cannot go below zero. A copy last used
        // in frame 30 survives the sweep at 600 (570 frames old) and goes at 660 (630 frames old).
        if (frame_ - it->second.lastUsed > kEvictAfterFrames) {
            glDeleteTextures(1, &it->second.id);
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = meshes_.begin(); it != meshes_.end();) {
        if (frame_ - it->second.lastUsed > kEvictAfterFrames) {
            Free(it->second.mesh);
            it = meshes_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = targets_.begin(); it != targets_.end();) {
        if (frame_ - it->second.lastUsed > kEvictAfterFrames) {
            Free(it->second.target);
            it = targets_.erase(it);
        } else {
            ++it;
        }
    }
}

// Ids and maps are cleared along with the GL objects, so the destructor may follow an explicit
// call without deleting anything twice. The cache can be used again afterwards and refills on
// demand.
void GpuCache::Release() {
    for (auto& [id, e] : textures_)
        glDeleteTextures(1, &e.id);
    textures_.clear();
    for (auto& [id, e] : meshes_)
        Free(e.mesh);
    meshes_.clear();
    for (auto& [id, e] : targets_)
        Free(e.target);
    targets_.clear();
    if (cube_.id) glDeleteTextures(1, &cube_.id);
    cube_ = CubeEntry{};
    if (white_) glDeleteTextures(1, &white_);
    white_ = 0;
}

// The first two numbers are running totals over the cache's life, the other three count entries
// held now. A cube map adds 6 to the uploads but is not among the textures held.
GpuCacheStats GpuCache::stats() const {
    return {textureUploads_, meshUploads_, static_cast<int>(textures_.size()),
            static_cast<int>(meshes_.size()), static_cast<int>(targets_.size())};
}

}  // namespace engine::desktop
