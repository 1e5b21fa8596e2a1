#pragma once
// Math conventions of the engine, over glm:
// left-handed, y up, z forward (depth). Angles are degrees at the API.
// Euler order is Z, then X, then Y: q = qY * qX * qZ.
// Vectors normalise to zero below length 1e-5. `Approximately` equality of vectors is a squared
// distance below 1e-10; of quaternions, a dot product close to 1.

#include <limits>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat;  // glm::quat(w, x, y, z)
using Matrix4x4 = glm::mat4;

struct Color {
    float r = 0, g = 0, b = 0, a = 1;
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.f) : r(r_), g(g_), b(b_), a(a_) {}
    bool operator==(const Color&) const = default;
    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color clear() { return {0, 0, 0, 0}; }
    static constexpr Color red() { return {1, 0, 0, 1}; }
    static constexpr Color green() { return {0, 1, 0, 1}; }
    static constexpr Color blue() { return {0, 0, 1, 1}; }
    static constexpr Color yellow() { return {1, 0.92156863f, 0.015686275f, 1}; }
    static constexpr Color gray() { return {0.5f, 0.5f, 0.5f, 1}; }
};

// 8-bit colour, as pixels and colour tables store it.
struct Color32 {
    unsigned char r = 0, g = 0, b = 0, a = 255;
    bool operator==(const Color32&) const = default;
};

Color ToColor(Color32 c);
Color32 ToColor32(Color c);                  // rounds and clamps each channel
Color LerpColor(Color a, Color b, float t);  // t clamped to [0, 1]
// Parses "#RRGGBB" or "#RRGGBBAA" (the '#' optional); false and `out` untouched on bad text.
bool TryParseHtmlColor(const char* text, Color& out);

namespace Vec3 {
inline constexpr Vector3 zero{0, 0, 0};
inline constexpr Vector3 one{1, 1, 1};
inline constexpr Vector3 up{0, 1, 0};
inline constexpr Vector3 down{0, -1, 0};
inline constexpr Vector3 right{1, 0, 0};
inline constexpr Vector3 left{-1, 0, 0};
inline constexpr Vector3 forward{0, 0, 1};
inline constexpr Vector3 back{0, 0, -1};
}  // namespace Vec3

namespace Mathf {
inline constexpr float PI = 3.14159265358979f;
inline constexpr float Deg2Rad = PI / 180.f;
inline constexpr float Rad2Deg = 180.f / PI;
inline constexpr float Epsilon = 1.17549435E-38f;
inline constexpr float Infinity = std::numeric_limits<float>::infinity();

float Clamp(float v, float lo, float hi);
int Clamp(int v, int lo, int hi);
float Clamp01(float v);
float Lerp(float a, float b, float t);  // t clamped to [0, 1]
float LerpUnclamped(float a, float b, float t);
float InverseLerp(float a, float b, float v);   // 0 when a == b
float LerpAngle(float a, float b, float t);     // shortest way round, degrees
float DeltaAngle(float current, float target);  // in (-180, 180]
float MoveTowards(float current, float target, float maxDelta);
float SmoothStep(float from, float to, float t);
float Repeat(float t, float length);
float PingPong(float t, float length);
float Sign(float v);                   // 1 for v >= 0, else -1
bool Approximately(float a, float b);  // relative tolerance, as engines usually do
int RoundToInt(float v);               // halves to even
int FloorToInt(float v);
int CeilToInt(float v);
}  // namespace Mathf

// Vector helpers.
float Magnitude(Vector3 v);
float SqrMagnitude(Vector3 v);
Vector3 Normalized(Vector3 v);  // zero below length 1e-5
Vector2 Normalized(Vector2 v);
float Distance(Vector3 a, Vector3 b);
float Dot(Vector3 a, Vector3 b);
Vector3 Cross(Vector3 a, Vector3 b);
Vector3 Lerp(Vector3 a, Vector3 b, float t);  // t clamped
Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t);
Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDistanceDelta);
Vector3 ClampMagnitude(Vector3 v, float maxLength);
Vector3 Project(Vector3 v, Vector3 onNormal);
Vector3 ProjectOnPlane(Vector3 v, Vector3 planeNormal);
Vector3 Reflect(Vector3 direction, Vector3 normal);
float Angle(Vector3 from, Vector3 to);  // unsigned degrees, 0 for a zero vector
float SignedAngle(Vector3 from, Vector3 to, Vector3 axis);
Vector3 Scale(Vector3 a, Vector3 b);       // component-wise
bool Approximately(Vector3 a, Vector3 b);  // squared distance below 1e-10
bool Approximately(Vector2 a, Vector2 b);
float Magnitude(Vector2 v);
float Distance(Vector2 a, Vector2 b);
float Angle(Vector2 from, Vector2 to);
float SignedAngle(Vector2 from, Vector2 to);  // positive counter-clockwise

// Quaternion helpers (degrees).
Quaternion QuatIdentity();
Quaternion Euler(float x, float y, float z);  // q = qY * qX * qZ
Quaternion Euler(Vector3 euler);
Vector3 ToEuler(Quaternion q);  // each angle in [0, 360)
Quaternion AngleAxis(float angleDegrees, Vector3 axis);
void ToAngleAxis(Quaternion q, float& angleDegrees, Vector3& axis);
Quaternion LookRotation(Vector3 forward, Vector3 up = Vec3::up);  // identity for a zero forward
Quaternion FromToRotation(Vector3 from, Vector3 to);
Quaternion Inverse(Quaternion q);
Quaternion Slerp(Quaternion a, Quaternion b, float t);  // t clamped
Quaternion Lerp(Quaternion a, Quaternion b, float t);   // normalised, t clamped
Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegreesDelta);
float Angle(Quaternion a, Quaternion b);  // degrees
float Dot(Quaternion a, Quaternion b);
bool Approximately(Quaternion a, Quaternion b);  // |dot| > 1 - 1e-6
Quaternion Normalized(Quaternion q);

// Matrices.
Matrix4x4 TRS(Vector3 position, Quaternion rotation, Vector3 scale);
Vector3 MultiplyPoint(const Matrix4x4& m, Vector3 p);  // with perspective divide
Vector3 MultiplyPoint3x4(const Matrix4x4& m, Vector3 p);
Vector3 MultiplyVector(const Matrix4x4& m, Vector3 v);

}  // namespace engine
