/*
 * Draws a collected Frame with OpenGL into an off-screen target, which can then be stretched onto
 * the window or read back as pixels. Render uploads the batch geometry, draws the cameras that go
 * into textures, then those of the screen, then the overlay. Each camera clears its rect and draws
 * opaque meshes, transparent meshes and batches, in that order. DrawMeshes merges neighbouring
 * draws into single GL calls and hands runs of mixed meshes to DrawJoined, which reads the same
 * sorted list and instance data. Init must have succeeded before Render; Present and ReadPixels do
 * nothing until a frame has been drawn.
 */
#include "engine/backends/desktop/gl_renderer.h"

#include <algorithm>
#include <cstddef>
#include <glm/gtc/matrix_inverse.hpp>

#include "engine/backends/desktop/shaders.h"
#include "engine/core/log.h"
#include "engine/render/texture2d.h"

namespace engine::desktop {

namespace {

// The cast gives null for a null texture and for any texture that is not a Texture2D, and both
// answer false.
bool AlphaOnly(const Texture* texture) {
    const auto* t = dynamic_cast<const Texture2D*>(texture);
    return t && t->format() == TextureFormat::Alpha8;
}

// Sets the scissor along with the viewport because glClear ignores the viewport: without it a
// camera with a small rect would clear the whole target. Fractions are cut off, so a width of
// 640.5 becomes 640.
void SetViewport(const Rect& r) {
    const auto x = static_cast<GLint>(r.x);
    const auto y = static_cast<GLint>(r.y);
    const auto w = static_cast<GLsizei>(r.width);
    const auto h = static_cast<GLsizei>(r.height);
    glViewport(x, y, w, h);
    glScissor(x, y, w, h);
}

}  // namespace

GlRenderer::~GlRenderer() {
    Release();
}

// Stops at the first program that fails to build and releases those already built. The joined
// program shares the mesh fragment shader, so a draw is shaded by the same code whichever way it
// is merged.
bool GlRenderer::Init() {
    if (!mesh_.Build("mesh", shaders::kMeshVertex, shaders::kMeshFragment) ||
        !sky_.Build("sky", shaders::kSkyVertex, shaders::kSkyFragment) ||
        !batch_.Build("batch", shaders::kBatchVertex, shaders::kBatchFragment) ||
        !joined_.Build("joined mesh", shaders::kMeshJoinedVertex, shaders::kMeshFragment)) {
        Release();
        return false;
    }
    // Locations belong to a linked program, so they are read only after all the builds have
    // succeeded.
    mu_ = MeshUniformsOf(mesh_);
    ju_ = MeshUniformsOf(joined_);
    joinedInstances_ = joined_.Location("uInstances");
    joinedFirstSlot_ = joined_.Location("uFirstSlot");
    // These lists fill the uniform structs by position; their order has to follow the order of the
    // members.
    su_ = {sky_.Location("uInverseViewProjection"),
           sky_.Location("uMode"),
           sky_.Location("uCubeMap"),
           sky_.Location("uPanorama"),
           sky_.Location("uTop"),
           sky_.Location("uHorizon"),
           sky_.Location("uBottom")};
    bu_ = {batch_.Location("uMatrix"),   batch_.Location("uCameraPosition"),
           batch_.Location("uTexture"),  batch_.Location("uAlphaOnly"),
           batch_.Location("uFogMode"),  batch_.Location("uFogColor"),
           batch_.Location("uFogParams")};

    // Stays without attributes. The sky needs no vertex data, but a core profile refuses to draw
    // with no vertex array bound.
    glGenVertexArrays(1, &emptyVao_);
    glGenVertexArrays(1, &batchVao_);
    glGenBuffers(1, &batchVertices_);
    glGenBuffers(1, &batchIndices_);
    glGenBuffers(1, &instances_);
    glBindBuffer(GL_TEXTURE_BUFFER, instances_);
    // Room for one RGBA32F texel (4 floats, 16 bytes), so the buffer has storage when the texture
    // is attached to it. The texture follows the buffer object, so later uploads of another size
    // need no new glTexBuffer call.
    glBufferData(GL_TEXTURE_BUFFER, 16, nullptr, GL_STREAM_DRAW);
    glBindBuffer(GL_TEXTURE_BUFFER, 0);
    glGenTextures(1, &instanceTexture_);
    glBindTexture(GL_TEXTURE_BUFFER, instanceTexture_);
    glTexBuffer(GL_TEXTURE_BUFFER, GL_RGBA32F, instances_);
    glBindTexture(GL_TEXTURE_BUFFER, 0);
    // The limit counts texels, not bytes; DrawMeshes compares it with the texels its draws need.
    glGetIntegerv(GL_MAX_TEXTURE_BUFFER_SIZE, &maxInstanceTexels_);
    glBindVertexArray(batchVao_);
    glBindBuffer(GL_ARRAY_BUFFER, batchVertices_);
    // The index buffer binding is stored in the bound vertex array, so binding batchVao_ later
    // brings these indices back with it.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, batchIndices_);
    constexpr auto stride = static_cast<GLsizei>(sizeof(BatchVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(BatchVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(BatchVertex, uv)));
    glEnableVertexAttribArray(2);
    // Colours are four bytes, normalised on the way in: 255 reaches the shader as 1.0.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<const void*>(offsetof(BatchVertex, color)));
    glBindVertexArray(0);
    return true;
}

// Names are set to zero after deletion, so a repeated call, or one from a failed Init that has
// made no buffers yet, skips them. Clearing drawn_ stops Present and ReadPixels from using the
// deleted framebuffer.
void GlRenderer::Release() {
    cache_.Release();
    mesh_.Release();
    sky_.Release();
    batch_.Release();
    joined_.Release();
    for (JoinedBuffers& j : joinedBuffers_) {
        glDeleteVertexArrays(1, &j.vao);
        glDeleteBuffers(1, &j.vertices);
        glDeleteBuffers(1, &j.indices);
    }
    joinedBuffers_.clear();
    if (instanceTexture_) glDeleteTextures(1, &instanceTexture_);
    instanceTexture_ = 0;
    if (emptyVao_) glDeleteVertexArrays(1, &emptyVao_);
    if (batchVao_) glDeleteVertexArrays(1, &batchVao_);
    if (batchVertices_) glDeleteBuffers(1, &batchVertices_);
    if (batchIndices_) glDeleteBuffers(1, &batchIndices_);
    if (instances_) glDeleteBuffers(1, &instances_);
    emptyVao_ = batchVao_ = batchVertices_ = batchIndices_ = instances_ = 0;
    if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
    if (colorBuffer_) glDeleteRenderbuffers(1, &colorBuffer_);
    if (depthBuffer_) glDeleteRenderbuffers(1, &depthBuffer_);
    framebuffer_ = colorBuffer_ = depthBuffer_ = 0;
    targetWidth_ = targetHeight_ = 0;
    drawn_ = false;
}

// Leaves the off-screen framebuffer bound, creating it on first use and giving its buffers new
// storage only when the size changes. New storage loses the old picture, which is fine because
// Render clears right after.
void GlRenderer::EnsureTarget(int width, int height) {
    // A window of 0 x 0 gets a 1 x 1 target, since an attachment without area would make the
    // framebuffer incomplete.
    width = std::max(1, width);
    height = std::max(1, height);
    if (framebuffer_ && width == targetWidth_ && height == targetHeight_) {
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
        return;
    }
    if (!framebuffer_) {
        glGenFramebuffers(1, &framebuffer_);
        glGenRenderbuffers(1, &colorBuffer_);
        glGenRenderbuffers(1, &depthBuffer_);
    }
    glBindRenderbuffer(GL_RENDERBUFFER, colorBuffer_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, depthBuffer_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colorBuffer_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                              depthBuffer_);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        Debug::LogError("GL: the off-screen target is incomplete");
    // Recorded after clamping; the viewport, the blit and the read-back all use this size rather
    // than the frame's.
    targetWidth_ = width;
    targetHeight_ = height;
}

void GlRenderer::Render(const Frame& frame) {
    stats_ = RenderStats{};
    // Starts the joined buffers over, so the nth joined run of this frame meets the buffer the nth
    // run of the last frame filled and can often reuse it.
    joinedUsed_ = 0;
    glEnable(GL_SCISSOR_TEST);

    // Every batch of the frame shares one upload.
    glBindVertexArray(batchVao_);
    // The array buffer binding is not part of the vertex array and has to be set by hand; the
    // index upload below reaches batchIndices_ through batchVao_.
    glBindBuffer(GL_ARRAY_BUFFER, batchVertices_);
    glBufferData(GL_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(frame.vertices.size() * sizeof(BatchVertex)),
                 frame.vertices.data(), GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(frame.indices.size() * sizeof(uint32_t)),
                 frame.indices.data(), GL_STREAM_DRAW);
    glBindVertexArray(0);

    // Cameras into textures first: the screen's passes and canvases sample what they drew.
    for (const CameraPass& pass : frame.cameras) {
        if (!pass.target) continue;
        const GpuTarget* target = cache_.Target(*pass.target);
        // A camera whose texture gets no GPU target is left out, not drawn to the screen instead.
        if (!target) continue;
        glBindFramebuffer(GL_FRAMEBUFFER, target->framebuffer);
        DrawPass(frame, pass);
    }

    EnsureTarget(frame.width, frame.height);
    // Has to precede the clear: the scissor may still hold the rect of a camera that drew into a
    // texture.
    SetViewport({0, 0, static_cast<float>(targetWidth_), static_cast<float>(targetHeight_)});
    glDepthMask(GL_TRUE);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // Cameras draw in the order the frame lists them, so a later one covers an earlier one where
    // their rects overlap.
    for (const CameraPass& pass : frame.cameras) {
        if (!pass.target) DrawPass(frame, pass);
    }

    // The last camera may have narrowed viewport and scissor to its own rect; the overlay spans
    // the whole target.
    SetViewport({0, 0, static_cast<float>(targetWidth_), static_cast<float>(targetHeight_)});
    DrawBatches(frame, frame.overlay, nullptr);
    glDisable(GL_SCISSOR_TEST);
    glBindVertexArray(0);
    cache_.EndFrame();
    drawn_ = true;
}

// Draws one camera into the framebuffer the caller has bound. Opaque meshes go first so that the
// transparent ones and the batches are tested against a filled depth buffer.
void GlRenderer::DrawPass(const Frame& frame, const CameraPass& pass) {
    SetViewport(pass.pixelRect);
    // glClear obeys the depth mask: with writes off, the depth clears below would do nothing.
    glDepthMask(GL_TRUE);
    // The screen is opaque; a texture keeps the background's alpha, so what shows it can let
    // the camera's empty parts through.
    const float alpha = pass.target ? pass.background.a : 1.f;
    switch (pass.clear) {
        case CameraClearFlags::Skybox:
            // Without a sky the camera falls back to its background colour, exactly as SolidColor
            // does.
            if (frame.environment.sky.kind == SkyParams::Kind::None) {
                glClearColor(pass.background.r, pass.background.g, pass.background.b, alpha);
                glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            } else {
                // Colour needs no clear, as the sky paints over the camera's whole rect.
                glClear(GL_DEPTH_BUFFER_BIT);
                DrawSky(pass, frame.environment.sky);
            }
            break;
        case CameraClearFlags::SolidColor:
            glClearColor(pass.background.r, pass.background.g, pass.background.b, alpha);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            break;
        // Keeps the colours of earlier cameras and drops only their depth, so this camera draws on
        // top of them.
        case CameraClearFlags::Depth:
            glClear(GL_DEPTH_BUFFER_BIT);
            break;
        case CameraClearFlags::Nothing:
            break;
    }
    DrawMeshes(frame, pass, false);
    DrawMeshes(frame, pass, true);
    DrawBatches(frame, pass.batches, &pass);
}

// Paints the background with one triangle and the depth test off, which also stops depth writes,
// so whatever follows is drawn over it.
void GlRenderer::DrawSky(const CameraPass& pass, const SkyParams& sky) {
    const GLuint cube = sky.kind == SkyParams::Kind::Cube ? cache_.Cube(sky.faces) : 0;
    const GLuint panorama =
        sky.kind == SkyParams::Kind::Panorama ? cache_.Texture(sky.panorama) : 0;
    // 2 is the cube map, 1 the panorama, 0 the three-colour gradient. The choice rests on the
    // texture the cache returned, so a sky whose texture comes back as 0 falls to the gradient.
    const int mode = cube ? 2 : (panorama ? 1 : 0);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    sky_.Use();
    // The sky does not move with the camera: only its rotation counts.
    Matrix4x4 view = pass.view;
    // Replaces the translation column; the inverse then turns screen positions into pure
    // directions.
    view[3] = Vector4(0, 0, 0, 1);
    GlProgram::Set(su_.inverseViewProjection, glm::inverse(pass.projection * view));
    GlProgram::Set(su_.mode, mode);
    GlProgram::Set(su_.top, sky.top);
    GlProgram::Set(su_.horizon, sky.horizon);
    GlProgram::Set(su_.bottom, sky.bottom);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_CUBE_MAP, cube);
    GlProgram::Set(su_.cubeMap, 0);
    // Cube map and panorama need units of their own even when just one is in use: GL rejects a
    // draw in which samplers of different types point to the same unit.
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, panorama);
    GlProgram::Set(su_.panorama, 1);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(emptyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++stats_.drawCalls;
}

// Mode 0 stands for no fog, whatever the kind says. The locations must belong to the program in
// use.
void GlRenderer::SetFog(GLint mode, GLint color, GLint params, const FogParams& fog) {
    GlProgram::Set(mode, fog.enabled ? static_cast<int>(fog.kind) : 0);
    GlProgram::Set(color, fog.color);
    GlProgram::Set(params, Vector3(fog.density, fog.start, fog.end));
}

GlRenderer::MeshUniforms GlRenderer::MeshUniformsOf(const GlProgram& program) {
    return {program.Location("uViewProjection"),
            program.Location("uTexture"),
            program.Location("uLit"),
            program.Location("uAmbient"),
            program.Location("uLightCount"),
            program.Location("uLightDirection"),
            program.Location("uLightColor"),
            program.Location("uCameraPosition"),
            program.Location("uFogMode"),
            program.Location("uFogColor"),
            program.Location("uFogParams")};
}

// Makes the program current and gives it everything that is the same for the whole pass. What
// differs between draws comes from the instance data, apart from the lit flag, which is set per
// run.
void GlRenderer::SetMeshUniforms(const GlProgram& program, const MeshUniforms& u,
                                 const Frame& frame, const CameraPass& pass) {
    program.Use();
    const Environment& env = frame.environment;
    GlProgram::Set(u.viewProjection, pass.projection * pass.view);
    GlProgram::Set(u.cameraPosition, pass.position);
    GlProgram::Set(u.ambient, Vector3(env.ambient.r, env.ambient.g, env.ambient.b));
    // Lights past kMaxLights are dropped in list order, which keeps the arrays below within
    // bounds.
    const int lights = std::min(static_cast<int>(env.lights.size()), Environment::kMaxLights);
    Vector3 directions[Environment::kMaxLights];
    Vector3 colors[Environment::kMaxLights];
    for (int i = 0; i < lights; ++i) {
        const DirectionalLight& l = env.lights[static_cast<size_t>(i)];
        directions[i] = l.direction;
        // Intensity is folded into the colour: (1, 0.5, 0) at intensity 2 is sent as (2, 1, 0).
        colors[i] = Vector3(l.color.r, l.color.g, l.color.b) * l.intensity;
    }
    GlProgram::Set(u.lightCount, lights);
    // With no lights the arrays hold nothing, and the count of 0 is all that is sent.
    if (lights > 0) {
        glUniform3fv(u.lightDirection, lights, &directions[0].x);
        glUniform3fv(u.lightColor, lights, &colors[0].x);
    }
    SetFog(u.fogMode, u.fogColor, u.fogParams, env.fog);
    GlProgram::Set(u.texture, 0);
}

// Draws one of the pass's two mesh lists: sorts it if transparent, uploads instance data for all
// of it, then issues one GL draw per run of compatible neighbours. An empty list returns before
// any state is touched.
void GlRenderer::DrawMeshes(const Frame& frame, const CameraPass& pass, bool transparent) {
    const std::vector<MeshDraw>& draws = transparent ? pass.transparent : pass.opaque;
    if (draws.empty()) return;
    sorted_.clear();
    for (const MeshDraw& d : draws)
        sorted_.push_back(&d);
    // Blending needs far before near. The sort is stable, so draws at equal distance keep their
    // listed order and do not flicker from frame to frame.
    if (transparent) {
        std::stable_sort(sorted_.begin(), sorted_.end(), [](const MeshDraw* a, const MeshDraw* b) {
            return a->distance > b->distance;
        });
    }

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    // Transparent surfaces are tested against depth but do not write it, or a near one could hide
    // another drawn after it.
    glDepthMask(transparent ? GL_FALSE : GL_TRUE);
    // Front faces wind clockwise on screen, as the left-handed world defines them.
    glEnable(GL_CULL_FACE);
    glFrontFace(GL_CW);
    glCullFace(GL_BACK);
    if (transparent) {
        glEnable(GL_BLEND);
        // Alpha has its own factors so that coverage adds up: 0.5 over 0.5 gives 0.5 + 0.5 x 0.5 =
        // 0.75. A camera texture that is shown later relies on that alpha.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    } else {
        glDisable(GL_BLEND);
    }

    // Both programs are prepared up front because the runs below may switch between them at any
    // point.
    SetMeshUniforms(joined_, ju_, frame, pass);
    GlProgram::Set(joinedInstances_, 1);
    SetMeshUniforms(mesh_, mu_, frame, pass);
    // The instance texture sits on unit 1, matching the uniform set above; unit 0 is left active
    // for the mesh textures bound in the loop.
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_BUFFER, instanceTexture_);
    glActiveTexture(GL_TEXTURE0);

    // One upload of every draw's instance data, then one instanced draw per run of draws
    // that share mesh, submesh, texture and lighting.
    // Model matrix 16, colour 4, texture transform 4, normal matrix 3 x 3 (one vec4 per column).
    constexpr size_t kFloats = 36;
    instanceData_.resize(sorted_.size() * kFloats);
    for (size_t i = 0; i < sorted_.size(); ++i) {
        const MeshDraw& d = *sorted_[i];
        // Draw i starts at float 36 x i, in sorted order. DrawJoined depends on the same
        // positions, so sorted_ must not change after this.
        float* out = instanceData_.data() + i * kFloats;
        std::copy(&d.model[0][0], &d.model[0][0] + 16, out);
        const float rest[8] = {d.color.r,     d.color.g,     d.color.b,     d.color.a,
                               d.textureST.x, d.textureST.y, d.textureST.z, d.textureST.w};
        std::copy(rest, rest + 8, out + 16);
        // The inverse transpose keeps normals perpendicular to their surface when the model is
        // scaled unevenly.
        const glm::mat3 normal = glm::inverseTranspose(glm::mat3(d.model));
        // Each column is padded to 4 floats, so column 1 fills 28 to 31. That makes 9 whole
        // RGBA32F texels per draw for the buffer texture.
        for (int c = 0; c < 3; ++c) {
            out[24 + c * 4] = normal[c][0];
            out[25 + c * 4] = normal[c][1];
            out[26 + c * 4] = normal[c][2];
            out[27 + c * 4] = 0;
        }
    }
    // The same buffer serves as vertex attributes for instanced runs and, through
    // instanceTexture_, as texels for joined ones.
    glBindBuffer(GL_ARRAY_BUFFER, instances_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceData_.size() * sizeof(float)),
                 instanceData_.data(), GL_STREAM_DRAW);

    // Runs of draws that share texture and lighting are one draw: the same mesh instanced,
    // different meshes joined. Either keeps the order of the triangles, so depth ties and
    // blending come out as if each were drawn on its own.
    // Joined draws read their instance data from a buffer texture, which has a driver limit.
    const bool joinable = sorted_.size() * 9 <= static_cast<size_t>(maxInstanceTexels_);
    // A value no real texture name is expected to have, so the first run binds its texture even if
    // that is 0.
    GLuint boundTexture = ~0u;
    const GlProgram* program = nullptr;
    for (size_t i = 0; i < sorted_.size();) {
        const MeshDraw& d = *sorted_[i];
        size_t end = i + 1;
        bool sameMesh = true;
        // Extends the run while texture and lighting match. With meshes A, A, B that agree on
        // both, a joinable list gives one joined run of three; otherwise the run ends before B and
        // sameMesh stays true. At a limit of 65536 texels, 7281 draws (65529 texels) can still be
        // joined and 7282 cannot.
        while (end < sorted_.size() && sorted_[end]->texture == d.texture &&
               sorted_[end]->lit == d.lit &&
               (joinable || (sorted_[end]->mesh == d.mesh && sorted_[end]->submesh == d.submesh))) {
            sameMesh =
                sameMesh && sorted_[end]->mesh == d.mesh && sorted_[end]->submesh == d.submesh;
            ++end;
        }
        const size_t first = i;
        // Moved on before any of the continues below, so a run that is skipped cannot be met
        // again.
        i = end;
        const GLuint texture = cache_.Texture(d.texture);
        if (texture != boundTexture) {
            glBindTexture(GL_TEXTURE_2D, texture);
            boundTexture = texture;
        }
        const GlProgram* wanted = sameMesh ? &mesh_ : &joined_;
        if (program != wanted) {
            program = wanted;
            program->Use();
        }
        // Set for each run, since neighbouring runs may differ in nothing but lighting.
        GlProgram::Set(sameMesh ? mu_.lit : ju_.lit, d.lit ? 1 : 0);
        if (!sameMesh) {
            DrawJoined(first, end);
            continue;
        }
        const GpuMesh* mesh = d.mesh ? cache_.Mesh(*d.mesh) : nullptr;
        // The draws of this run share one mesh, so a missing mesh or a submesh out of range drops
        // the whole run.
        if (!mesh) continue;
        uint32_t start = 0;
        uint32_t count = mesh->indexCount;
        // A negative submesh means the whole index buffer.
        if (d.submesh >= 0) {
            if (static_cast<size_t>(d.submesh) >= mesh->submeshes.size()) continue;
            start = mesh->submeshes[static_cast<size_t>(d.submesh)].first;
            count = mesh->submeshes[static_cast<size_t>(d.submesh)].second;
        }
        if (!count) continue;
        glBindVertexArray(mesh->vao);
        // glVertexAttribPointer records the array buffer bound at that moment, so the instance
        // buffer has to be bound before the loop.
        glBindBuffer(GL_ARRAY_BUFFER, instances_);
        constexpr auto stride = static_cast<GLsizei>(kFloats * sizeof(float));
        // The run's start goes into the attribute offsets: a run beginning at draw 3 reads from
        // byte 3 x 36 x 4 = 432.
        const size_t base = first * kFloats * sizeof(float);
        for (GLuint a = 0; a < GpuCache::kInstanceAttributes; ++a) {
            // Matrix columns and vectors are 4 floats each; the normal matrix's columns use 3.
            glVertexAttribPointer(GpuCache::kFirstInstanceAttribute + a, a < 6 ? 4 : 3, GL_FLOAT,
                                  GL_FALSE, stride, reinterpret_cast<const void*>(base + a * 16));
        }
        const auto instances = static_cast<GLsizei>(end - first);
        // The offset is in bytes, 4 for each 32-bit index.
        glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(count), GL_UNSIGNED_INT,
                                reinterpret_cast<const void*>(static_cast<uintptr_t>(start) * 4),
                                instances);
        ++stats_.drawCalls;
        stats_.meshesDrawn += instances;
    }
    glBindVertexArray(0);
    // Turns depth writes back on, as a transparent list switched them off and later clears need
    // them.
    glDepthMask(GL_TRUE);
}

// Draws sorted_[first, end) as one mesh whose vertices carry the slot of their draw. Transforms
// and colours stay in the instance data, so objects can move or change colour without the joined
// geometry being uploaded again. Expects DrawMeshes to have made the joined program current.
void GlRenderer::DrawJoined(size_t first, size_t end) {
    // What the joined buffer holds: each draw's mesh upload and index range.
    joinedContents_.clear();
    int drawn = 0;
    for (size_t k = first; k < end; ++k) {
        const MeshDraw& d = *sorted_[k];
        const GpuMesh* mesh = d.mesh ? cache_.Mesh(*d.mesh) : nullptr;
        if (!mesh) continue;
        // Must skip the same draws as the filling loop below, or the key would not describe what
        // the buffer holds.
        if (d.submesh >= 0 && static_cast<size_t>(d.submesh) >= mesh->submeshes.size()) continue;
        joinedContents_.push_back(mesh->serial);
        // Packs submesh and slot into one key: submesh 2 in slot 5 gives 3 in the high half and 5
        // in the low. Adding 1 turns the whole-mesh value -1 into 0. The slot counts because
        // skipped draws leave gaps in the numbering.
        joinedContents_.push_back(static_cast<uint64_t>(d.submesh + 1) << 32 | (k - first));
        ++drawn;
    }
    // Returns before a buffer is taken, so an empty run does not shift the buffers of the runs
    // after it.
    if (!drawn) return;
    // Buffers are added only when a frame has more joined runs than any before it, and are kept
    // until Release.
    if (joinedUsed_ == joinedBuffers_.size()) {
        JoinedBuffers& j = joinedBuffers_.emplace_back();
        glGenVertexArrays(1, &j.vao);
        glGenBuffers(1, &j.vertices);
        glGenBuffers(1, &j.indices);
        glBindVertexArray(j.vao);
        glBindBuffer(GL_ARRAY_BUFFER, j.vertices);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, j.indices);
        // A mesh's vertex layout, then the slot of the draw the vertex belongs to.
        constexpr int kFloatsPerVertex = GpuCache::kFloatsPerVertex + 1;
        const GLsizei stride = kFloatsPerVertex * sizeof(float);
        // The sizes add up to 13 floats, which has to equal kFloatsPerVertex, as each offset is
        // the sum of the sizes before it.
        const int sizes[5] = {3, 3, 2, 4, 1};
        size_t offset = 0;
        for (GLuint a = 0; a < 5; ++a) {
            glEnableVertexAttribArray(a);
            glVertexAttribPointer(a, sizes[a], GL_FLOAT, GL_FALSE, stride,
                                  reinterpret_cast<const void*>(offset * sizeof(float)));
            offset += static_cast<size_t>(sizes[a]);
        }
    }
    JoinedBuffers& j = joinedBuffers_[joinedUsed_++];
    glBindVertexArray(j.vao);
    // Same uploads, submeshes and slots as last time mean the geometry is still right, and the
    // copying is skipped.
    if (j.contents != joinedContents_) {
        joinedVertices_.clear();
        joinedIndices_.clear();
        constexpr size_t kIn = GpuCache::kFloatsPerVertex;
        for (size_t k = first; k < end; ++k) {
            const MeshDraw& d = *sorted_[k];
            const GpuMesh* mesh = d.mesh ? cache_.Mesh(*d.mesh) : nullptr;
            if (!mesh) continue;
            uint32_t start = 0;
            uint32_t count = mesh->indexCount;
            if (d.submesh >= 0) {
                if (static_cast<size_t>(d.submesh) >= mesh->submeshes.size()) continue;
                start = mesh->submeshes[static_cast<size_t>(d.submesh)].first;
                count = mesh->submeshes[static_cast<size_t>(d.submesh)].second;
            }
            // Vertices already joined, by which this mesh's indices are shifted: after a mesh of
            // 24 vertices, index 5 becomes 29.
            const auto base = static_cast<uint32_t>(joinedVertices_.size() / (kIn + 1));
            // Counted from the start of the run, not of the list, so the buffer stays valid when
            // the run moves to another place in sorted_.
            const auto slot = static_cast<float>(k - first);
            const size_t vertices = mesh->vertices.size() / kIn;
            // All vertices are copied even for a single submesh, because its indices count from
            // the start of the mesh.
            for (size_t v = 0; v < vertices; ++v) {
                const float* in = mesh->vertices.data() + v * kIn;
                joinedVertices_.insert(joinedVertices_.end(), in, in + kIn);
                joinedVertices_.push_back(slot);
            }
            for (uint32_t n = start; n < start + count && n < mesh->indices.size(); ++n)
                joinedIndices_.push_back(base + mesh->indices[n]);
        }
        glBindBuffer(GL_ARRAY_BUFFER, j.vertices);
        glBufferData(GL_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(joinedVertices_.size() * sizeof(float)),
                     joinedVertices_.data(), GL_STATIC_DRAW);
        // Lands in j.indices, which is bound through j.vao.
        glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(joinedIndices_.size() * sizeof(uint32_t)),
                     joinedIndices_.data(), GL_STATIC_DRAW);
        j.indexCount = static_cast<GLsizei>(joinedIndices_.size());
        j.contents = joinedContents_;
        ++stats_.joinedUploads;
    }
    // Sent on every draw, reused buffer or not: it links the run's slots to their place in this
    // frame's instance data.
    GlProgram::Set(joinedFirstSlot_, static_cast<int>(first));
    if (j.indexCount > 0) {
        glDrawElements(GL_TRIANGLES, j.indexCount, GL_UNSIGNED_INT, nullptr);
        ++stats_.drawCalls;
    }
    stats_.meshesDrawn += drawn;
}

// Draws index ranges of the geometry Render uploaded, in list order and without sorting. A null
// pass means the overlay, which covers the whole target.
void GlRenderer::DrawBatches(const Frame& frame, const std::vector<Batch>& batches,
                             const CameraPass* pass) {
    if (batches.empty()) return;
    const Rect viewport =
        pass ? pass->pixelRect
             : Rect{0, 0, static_cast<float>(targetWidth_), static_cast<float>(targetHeight_)};
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glDepthMask(GL_FALSE);
    batch_.Use();
    GlProgram::Set(bu_.texture, 0);
    GlProgram::Set(bu_.cameraPosition, pass ? pass->position : Vector3(0, 0, 0));
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(batchVao_);
    for (const Batch& b : batches) {
        // Skips empty batches and those that reach past the index data: first 90 with count 12
        // ends at 102, too far for 100 indices.
        if (!b.indexCount || b.firstIndex + b.indexCount > frame.indices.size()) continue;
        if (b.depthTest)
            glEnable(GL_DEPTH_TEST);
        else
            glDisable(GL_DEPTH_TEST);
        // Additive blending leaves the target's alpha as it is; the other kind builds up coverage
        // as the transparent meshes do.
        if (b.blend == BlendKind::Additive)
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
        else
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE,
                                GL_ONE_MINUS_SRC_ALPHA);
        // Used for batches that take no fog and for the overlay, which has no camera to measure
        // distance from.
        FogParams noFog;
        SetFog(bu_.fogMode, bu_.fogColor, bu_.fogParams,
               b.fog && pass ? frame.environment.fog : noFog);
        // A batch's own rect replaces the camera's rect and is not intersected with it. Both are
        // in target pixels counted from the bottom left.
        const Rect& area = b.scissor ? b.scissorRect : viewport;
        glScissor(static_cast<GLint>(area.x), static_cast<GLint>(area.y),
                  static_cast<GLsizei>(area.width), static_cast<GLsizei>(area.height));
        GlProgram::Set(bu_.matrix, b.matrix);
        // Either the batch itself or the format of its texture can ask for alpha-only sampling.
        GlProgram::Set(bu_.alphaOnly, b.alphaTexture || AlphaOnly(b.texture) ? 1 : 0);
        glBindTexture(GL_TEXTURE_2D, cache_.Texture(b.texture));
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(b.indexCount), GL_UNSIGNED_INT,
                       reinterpret_cast<const void*>(static_cast<uintptr_t>(b.firstIndex) * 4));
        ++stats_.drawCalls;
        ++stats_.batchesDrawn;
    }
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
    glDisable(GL_DEPTH_TEST);
    // Undoes the last batch's scissor rect, which would otherwise clip whatever is drawn next in
    // this viewport.
    glScissor(static_cast<GLint>(viewport.x), static_cast<GLint>(viewport.y),
              static_cast<GLsizei>(viewport.width), static_cast<GLsizei>(viewport.height));
}

// Copies the finished picture to the window's framebuffer, stretching it if the sizes differ.
void GlRenderer::Present(int drawableWidth, int drawableHeight) {
    if (!drawn_) return;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // The scissor test also clips blits, so a leftover rect would cut the picture.
    glDisable(GL_SCISSOR_TEST);
    const bool same = drawableWidth == targetWidth_ && drawableHeight == targetHeight_;
    // Equal sizes copy pixel for pixel; otherwise linear filtering smooths the scaling.
    glBlitFramebuffer(0, 0, targetWidth_, targetHeight_, 0, 0, drawableWidth, drawableHeight,
                      GL_COLOR_BUFFER_BIT, same ? GL_NEAREST : GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// Fills rgba with 4 bytes per pixel, bottom row first as GL delivers it, so a caller wanting the
// top row first has to flip it. Before the first frame it answers false and leaves the arguments
// alone.
bool GlRenderer::ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height) {
    if (!drawn_) return false;
    width = targetWidth_;
    height = targetHeight_;
    rgba.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    // The colour buffer keeps alpha from blending; a picture of the screen is opaque.
    for (size_t i = 3; i < rgba.size(); i += 4)
        rgba[i] = 255;
    return true;
}

}  // namespace engine::desktop
