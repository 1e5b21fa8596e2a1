/*
 * Holds the renderer's shader programs as string constants. Both mesh vertex shaders write the
 * same four outputs, so either one links with kMeshFragment; the sky and the batch have a pair
 * each. The joined variant finds its instance data by slot, nine texels to a draw: with uFirstSlot
 * 10 and aSlot 2 it reads texels 108 to 116. The attribute locations and uniform names are the
 * contract with the code that feeds the shaders, so a change here needs the same change there.
 */
#pragma once
// GLSL 3.30 sources of the desktop renderer.

namespace engine::desktop::shaders {

// Fog shared by meshes and particles: 1 keeps the surface colour, 0 is all fog.
#define ENGINE_FOG_GLSL                                                        \
    "uniform int uFogMode;\n"                                                  \
    "uniform vec4 uFogColor;\n"                                                \
    "uniform vec3 uFogParams;\n" /* density, start, end */                     \
    "float FogFactor(float d) {\n"                                             \
    "    if (uFogMode == 1) return clamp((uFogParams.z - d) /\n"               \
    "        max(uFogParams.z - uFogParams.y, 1e-4), 0.0, 1.0);\n"             \
    "    if (uFogMode == 2) return clamp(exp(-uFogParams.x * d), 0.0, 1.0);\n" \
    "    if (uFogMode == 3) { float k = uFogParams.x * d;\n"                   \
    "        return clamp(exp(-k * k), 0.0, 1.0); }\n"                         \
    "    return 1.0;\n"                                                        \
    "}\n"

// Per instance: the model and normal matrices, the material colour and the texture's scale and
// offset, so
// that runs of the same mesh and texture are one instanced draw.
inline constexpr const char* kMeshVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
layout(location = 4) in mat4 iModel;  // locations 4 to 7
layout(location = 8) in vec4 iColor;
layout(location = 9) in vec4 iTextureST;
layout(location = 10) in mat3 iNormalMatrix;  // locations 10 to 12, made on the CPU once per draw
uniform mat4 uViewProjection;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
void main() {
    vec4 world = iModel * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vNormal = iNormalMatrix * aNormal;
    vUv = aUv * iTextureST.xy + iTextureST.zw;
    vColor = aColor * iColor;
    gl_Position = uViewProjection * world;
}
)";

// Several meshes joined into one buffer, drawn in one call: each vertex names its draw
// (`aSlot`, from `uFirstSlot`), whose instance data (the same nine vec4 a draw as above) comes
// from a buffer texture. The arithmetic is that of kMeshVertex, so the pixels are the same.
inline constexpr const char* kMeshJoinedVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
layout(location = 4) in float aSlot;
uniform samplerBuffer uInstances;
uniform int uFirstSlot;
uniform mat4 uViewProjection;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
void main() {
    int base = (uFirstSlot + int(aSlot + 0.5)) * 9;
    mat4 iModel = mat4(texelFetch(uInstances, base), texelFetch(uInstances, base + 1),
                       texelFetch(uInstances, base + 2), texelFetch(uInstances, base + 3));
    vec4 iColor = texelFetch(uInstances, base + 4);
    vec4 iTextureST = texelFetch(uInstances, base + 5);
    mat3 iNormalMatrix = mat3(texelFetch(uInstances, base + 6).xyz,
                              texelFetch(uInstances, base + 7).xyz,
                              texelFetch(uInstances, base + 8).xyz);
    vec4 world = iModel * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vNormal = iNormalMatrix * aNormal;
    vUv = aUv * iTextureST.xy + iTextureST.zw;
    vColor = aColor * iColor;
    gl_Position = uViewProjection * world;
}
)";

// The #version line stands before the fog code because GLSL wants it first. Lights add up over the
// ambient colour: ambient 0.2 and one light of 0.8 striking at 60 degrees give 0.2 + 0.8 * 0.5 =
// 0.6. Directions point the way the light travels, hence the minus, and should have unit length.
// uLightCount must not exceed 4, the size of the arrays. A zero normal cannot be normalized, so it
// gets the ambient light alone. Fog comes last and leaves alpha as it is: linear fog from 10 to 50
// keeps (50 - 20) / 40 = 0.75 of the surface colour at distance 20.
inline constexpr const char* kMeshFragment = "#version 330 core\n" ENGINE_FOG_GLSL R"(
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
uniform int uLit;
uniform vec3 uAmbient;
uniform int uLightCount;
uniform vec3 uLightDirection[4];
uniform vec3 uLightColor[4];
uniform vec3 uCameraPosition;
out vec4 fragColor;
void main() {
    vec4 albedo = texture(uTexture, vUv) * vColor;
    vec3 rgb = albedo.rgb;
    if (uLit != 0) {
        vec3 n = length(vNormal) > 1e-5 ? normalize(vNormal) : vec3(0.0);
        vec3 light = uAmbient;
        for (int i = 0; i < uLightCount; ++i)
            light += uLightColor[i] * max(dot(n, -uLightDirection[i]), 0.0);
        rgb *= light;
    }
    float f = FogFactor(distance(vWorld, uCameraPosition));
    fragColor = vec4(mix(uFogColor.rgb, rgb, f), albedo.a);
}
)";

// A triangle over the whole viewport; the direction of each pixel picks the sky colour.
inline constexpr const char* kSkyVertex = R"(#version 330 core
uniform mat4 uInverseViewProjection;
out vec3 vDirection;
void main() {
    vec2 p = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
    vec4 nearPoint = uInverseViewProjection * vec4(p, -1.0, 1.0);
    vec4 farPoint = uInverseViewProjection * vec4(p, 1.0, 1.0);
    vDirection = farPoint.xyz / farPoint.w - nearPoint.xyz / nearPoint.w;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

// The interpolated direction is not of unit length, so it is normalized first. In the panorama +z
// falls on the centre (0.5, 0.5), +x on u = 0.75, and straight up on v = 1; the clamp keeps
// rounding from pushing asin outside its domain. In the gradient the square root makes the colour
// change fastest near the horizon: at d.y = 0.25 it is already halfway to uTop. kSkyVertex places
// the triangle at depth 1, so a depth test against a buffer cleared to 1 has to let equal depths
// pass.
inline constexpr const char* kSkyFragment = R"(#version 330 core
in vec3 vDirection;
uniform int uMode;  // 0 gradient, 1 panorama, 2 cube
uniform samplerCube uCubeMap;
uniform sampler2D uPanorama;
uniform vec4 uTop;
uniform vec4 uHorizon;
uniform vec4 uBottom;
out vec4 fragColor;
void main() {
    vec3 d = normalize(vDirection);
    if (uMode == 2) {
        fragColor = vec4(texture(uCubeMap, d).rgb, 1.0);
        return;
    }
    if (uMode == 1) {
        vec2 uv = vec2(atan(d.x, d.z) / 6.2831853 + 0.5, asin(clamp(d.y, -1.0, 1.0)) / 3.1415927 + 0.5);
        fragColor = vec4(texture(uPanorama, uv).rgb, 1.0);
        return;
    }
    vec3 c = d.y >= 0.0 ? mix(uHorizon.rgb, uTop.rgb, sqrt(d.y))
                        : mix(uHorizon.rgb, uBottom.rgb, sqrt(-d.y));
    fragColor = vec4(c, 1.0);
}
)";

// There is no model matrix, so the positions must already be in the space of uCameraPosition for
// the fog distance to be right. That distance is taken at the vertices and interpolated, while
// kMeshFragment measures it at each pixel; across a large triangle close to the camera the two can
// differ.
inline constexpr const char* kBatchVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uMatrix;
uniform vec3 uCameraPosition;
out vec2 vUv;
out vec4 vColor;
out float vDistance;
void main() {
    vUv = aUv;
    vColor = aColor;
    vDistance = distance(aPosition, uCameraPosition);
    gl_Position = uMatrix * vec4(aPosition, 1.0);
}
)";

// With uAlphaOnly set, the texture counts as coverage only and the vertex colour gives the hue: a
// texel alpha of 0.5 under the colour (1, 0, 0, 0.8) gives (1, 0, 0, 0.4). Fog changes the colour
// but not the alpha, so a transparent pixel stays as transparent in thick fog. A uFogMode other
// than 1, 2 or 3 makes the factor 1, which turns fog off for what is drawn with it.
inline constexpr const char* kBatchFragment = "#version 330 core\n" ENGINE_FOG_GLSL R"(
in vec2 vUv;
in vec4 vColor;
in float vDistance;
uniform sampler2D uTexture;
uniform int uAlphaOnly;
out vec4 fragColor;
void main() {
    vec4 t = texture(uTexture, vUv);
    if (uAlphaOnly != 0) t = vec4(1.0, 1.0, 1.0, t.a);
    vec4 c = t * vColor;
    fragColor = vec4(mix(uFogColor.rgb, c.rgb, FogFactor(vDistance)), c.a);
}
)";

#undef ENGINE_FOG_GLSL

}  // namespace engine::desktop::shaders
