/*
 * Implements scalar, colour, vector, quaternion and matrix helpers on top of glm, taking and
 * returning angles in degrees and working in radians inside. Normalized is the base for much of
 * it: input too short to have a direction comes back as the zero vector or the identity rotation,
 * and functions such as AngleAxis and LookRotation test for that result before going on. Steps
 * that are sensitive to rounding are done in double and narrowed to float at the end. Euler and
 * ToEuler share one order, z first, then x, then y, and must be changed together.
 */
#include "engine/core/math.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace engine {
namespace {

constexpr double kDeg2RadD = 3.14159265358979323846 / 180.0;
constexpr double kRad2DegD = 180.0 / 3.14159265358979323846;

// Float to int without undefined behaviour: NaN gives 0, out-of-range values saturate.
int SaturateToInt(double v) {
    if (std::isnan(v)) return 0;
    // Both limits are exact in double, so the cast below sees only values strictly between them.
    if (v >= static_cast<double>(INT_MAX)) return INT_MAX;
    if (v <= static_cast<double>(INT_MIN)) return INT_MIN;
    return static_cast<int>(v);
}

// Degrees in [0, 360), computed in double and kept below 360 after rounding to float.
float WrapDegrees360(double degrees) {
    double d = std::fmod(degrees, 360.0);
    // fmod keeps the sign of its input: -90 stays -90 and becomes 270 here.
    if (d < 0) d += 360.0;
    const float f = static_cast<float>(d);
    // A tiny negative angle such as -1e-9 becomes 359.999999999, which rounds to 360 as a float
    // and has to be reported as 0.
    return f >= 360.f ? 0.f : f;
}

// t is not clamped here; Slerp does that, while RotateTowards relies on passing a negative t to
// turn away from b.
Quaternion SlerpUnclamped(Quaternion a, Quaternion b, float t) {
    float cosTheta = glm::dot(a, b);
    // Shortest way round: q and -q are the same rotation.
    if (cosTheta < 0) {
        b = -b;
        cosTheta = -cosTheta;
    }
    if (cosTheta > 1.f - 1e-6f) {
        // Nearly the same rotation: sin(theta) is too small to divide by.
        return Normalized(a * (1.f - t) + b * t);
    }
    const float theta = std::acos(std::min(cosTheta, 1.f));
    const float sinTheta = std::sin(theta);
    // The weights are 1 and 0 at t = 0, and 0 and 1 at t = 1; in between, the angle grows evenly
    // with t.
    const float wa = std::sin((1.f - t) * theta) / sinTheta;
    const float wb = std::sin(t * theta) / sinTheta;
    return Normalized(a * wa + b * wb);
}

}  // namespace

// ---- Colours ----

Color ToColor(Color32 c) {
    return {c.r / 255.f, c.g / 255.f, c.b / 255.f, c.a / 255.f};
}

// The same bytes as clamping to [0, 1], scaling by 255 in float and Mathf::RoundToInt (halves
// to even), in plain float and integer steps: textures convert every pixel through here.
Color32 ToColor32(Color c) {
    auto channel = [](float v) -> unsigned char {
        if (!(v > 0.f)) return 0;  // NaN too
        if (v >= 1.f) return 255;
        const float scaled = v * 255.f;              // in [0, 255]
        const int whole = static_cast<int>(scaled);  // the floor: scaled is positive
        // Exact: a float minus its integer part loses no bits.
        const float frac = scaled - static_cast<float>(whole);
        // An exact half goes up only from an odd number: 0.5 scales to 127.5 and gives 128, while
        // 126.5 would give 126.
        const bool up = frac > 0.5f || (frac == 0.5f && (whole & 1) != 0);
        return static_cast<unsigned char>(whole + (up ? 1 : 0));
    };
    return {channel(c.r), channel(c.g), channel(c.b), channel(c.a)};
}

Color LerpColor(Color a, Color b, float t) {
    t = Mathf::Clamp01(t);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
}

// Accepts six or eight hex digits with an optional leading '#'. Six digits leave alpha at 255.
// `out` is written only on success.
bool TryParseHtmlColor(const char* text, Color& out) {
    if (text == nullptr) return false;
    if (*text == '#') ++text;
    auto hexDigit = [](char ch) -> int {
        if (ch >= '0' && ch <= '9') return ch - '0';
        if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
        if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
        return -1;
    };
    unsigned char bytes[4] = {0, 0, 0, 255};
    int count = 0;
    for (; text[count * 2] != '\0'; ++count) {
        // Stops a ninth digit from being stored past the end of bytes.
        if (count == 4) return false;
        const int hi = hexDigit(text[count * 2]);
        // With an odd number of digits, lo reads the terminator, which is no hex digit. "#FFF"
        // therefore fails on its third digit, before the loop could step past the end of the text.
        const int lo = hi < 0 ? -1 : hexDigit(text[count * 2 + 1]);
        if (hi < 0 || lo < 0) return false;
        bytes[count] = static_cast<unsigned char>(hi * 16 + lo);
    }
    if (count != 3 && count != 4) return false;
    out = ToColor(Color32{bytes[0], bytes[1], bytes[2], bytes[3]});
    return true;
}

// ---- Mathf ----

namespace Mathf {

// A NaN fails both tests and is returned unchanged.
float Clamp(float v, float lo, float hi) {
    if (v < lo) return lo;
    if (v > hi) return hi;
    return v;
}

int Clamp(int v, int lo, int hi) {
    if (v < lo) return lo;
    if (v > hi) return hi;
    return v;
}

float Clamp01(float v) {
    return Clamp(v, 0.f, 1.f);
}

float Lerp(float a, float b, float t) {
    return a + (b - a) * Clamp01(t);
}

float LerpUnclamped(float a, float b, float t) {
    return a + (b - a) * t;
}

float InverseLerp(float a, float b, float v) {
    if (a == b) return 0.f;
    // Also works for a falling range: with a = 10, b = 0 and v = 2.5 it is -7.5 / -10 = 0.75.
    return Clamp01((v - a) / (b - a));
}

float LerpAngle(float a, float b, float t) {
    // The result is not wrapped: halfway from 350 to 10 is 350 + 20 * 0.5 = 360, not 0.
    return a + DeltaAngle(a, b) * Clamp01(t);
}

float DeltaAngle(float current, float target) {
    // Double keeps large angles exact enough; the result is then forced into (-180, 180].
    double d = std::fmod(static_cast<double>(target) - current, 360.0);
    // fmod leaves d strictly between -360 and 360, so one turn either way is enough. From 350 to
    // 10, d is -340 and becomes 20.
    if (d <= -180.0) d += 360.0;
    if (d > 180.0) d -= 360.0;
    float f = static_cast<float>(d);
    // Rounding to float can turn a value just above -180 into -180 itself, which the range
    // excludes.
    if (f <= -180.f) f += 360.f;
    return f;
}

float MoveTowards(float current, float target, float maxDelta) {
    // Returning target itself prevents overshoot. A negative maxDelta never passes this test and
    // moves current away from target.
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + Sign(target - current) * maxDelta;
}

float SmoothStep(float from, float to, float t) {
    t = Clamp01(t);
    // The curve 3t^2 - 2t^3 is flat at both ends: 0.25 gives 0.0625 * 2.5 = 0.15625.
    t = t * t * (3.f - 2.f * t);
    return to * t + from * (1.f - t);
}

float Repeat(float t, float length) {
    // A zero length has no period; answer 0 rather than NaN.
    if (length == 0.f) return 0.f;
    // floor rather than truncation carries negative t into the range: for t = -1 and length 3 it
    // is -1 + 3 = 2. The clamp catches rounding that lands just outside.
    return Clamp(t - std::floor(t / length) * length, 0.f, length);
}

float PingPong(float t, float length) {
    t = Repeat(t, length * 2.f);
    // The second half of the double period runs backwards: for t = 5 and length 3 it is 3 - |5 -
    // 3| = 1.
    return length - std::fabs(t - length);
}

float Sign(float v) {
    // Zero counts as positive, so the result is never 0; the signed angles depend on that.
    return v >= 0.f ? 1.f : -1.f;
}

bool Approximately(float a, float b) {
    // The tolerance is a millionth of the larger magnitude, with a fixed floor so that values near
    // zero can still match.
    return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), Epsilon * 8.f);
}

int RoundToInt(float v) {
    // Halves go to the even neighbour whatever the floating-point rounding mode is.
    const double f = std::floor(static_cast<double>(v));
    const double frac = static_cast<double>(v) - f;
    double r = f;
    // 2.5 has the even floor 2 and stays there; 3.5 goes up to 4. For -1.5 the floor is -2, which
    // is even, so the result is -2.
    if (frac > 0.5 || (frac == 0.5 && std::fmod(f, 2.0) != 0.0)) r = f + 1.0;
    return SaturateToInt(r);
}

int FloorToInt(float v) {
    return SaturateToInt(std::floor(static_cast<double>(v)));
}

int CeilToInt(float v) {
    return SaturateToInt(std::ceil(static_cast<double>(v)));
}

}  // namespace Mathf

// ---- Vectors ----

// Sums of squares in double so that very large or very small vectors keep their length.
float Magnitude(Vector3 v) {
    const double x = v.x, y = v.y, z = v.z;
    return static_cast<float>(std::sqrt(x * x + y * y + z * z));
}

float SqrMagnitude(Vector3 v) {
    return v.x * v.x + v.y * v.y + v.z * v.z;
}

Vector3 Normalized(Vector3 v) {
    const double x = v.x, y = v.y, z = v.z;
    const double mag = std::sqrt(x * x + y * y + z * z);
    // At or below this length the result is exactly zero, which callers compare against to detect
    // a missing direction.
    if (mag > 1e-5)
        return Vector3(static_cast<float>(x / mag), static_cast<float>(y / mag),
                       static_cast<float>(z / mag));
    return Vec3::zero;
}

Vector2 Normalized(Vector2 v) {
    const double x = v.x, y = v.y;
    const double mag = std::sqrt(x * x + y * y);
    if (mag > 1e-5) return Vector2(static_cast<float>(x / mag), static_cast<float>(y / mag));
    return Vector2(0, 0);
}

float Distance(Vector3 a, Vector3 b) {
    return Magnitude(a - b);
}

float Dot(Vector3 a, Vector3 b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

Vector3 Cross(Vector3 a, Vector3 b) {
    return glm::cross(a, b);
}

Vector3 Lerp(Vector3 a, Vector3 b, float t) {
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t) {
    return a + (b - a) * t;
}

Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDistanceDelta) {
    const Vector3 delta = target - current;
    const float sqr = SqrMagnitude(delta);
    // Squaring loses the sign of the step, so a negative one is kept out here and moves away from
    // target below. The zero test also protects the division.
    if (sqr == 0.f || (maxDistanceDelta >= 0.f && sqr <= maxDistanceDelta * maxDistanceDelta)) {
        return target;
    }
    return current + delta / std::sqrt(sqr) * maxDistanceDelta;
}

Vector3 ClampMagnitude(Vector3 v, float maxLength) {
    if (SqrMagnitude(v) > maxLength * maxLength) return Normalized(v) * maxLength;
    return v;
}

Vector3 Project(Vector3 v, Vector3 onNormal) {
    const float sqr = Dot(onNormal, onNormal);
    if (sqr < Mathf::Epsilon) return Vec3::zero;
    // Dividing by the squared length means onNormal need not be a unit vector: (3, 4, 0) on (2, 0,
    // 0) gives (2, 0, 0) * 6 / 4 = (3, 0, 0).
    return onNormal * (Dot(v, onNormal) / sqr);
}

Vector3 ProjectOnPlane(Vector3 v, Vector3 planeNormal) {
    // With a zero normal, Project returns zero and v comes back unchanged.
    return v - Project(v, planeNormal);
}

Vector3 Reflect(Vector3 direction, Vector3 normal) {
    // The normal must have unit length. (1, -1, 0) against (0, 1, 0) has dot product -1 and
    // becomes (1, 1, 0).
    return direction - 2.f * Dot(normal, direction) * normal;
}

float Angle(Vector3 from, Vector3 to) {
    // In double: the cosine of nearly parallel vectors must not round past 1.
    const glm::dvec3 a(from), b(to);
    const double denom = std::sqrt(glm::dot(a, a) * glm::dot(b, b));
    // A zero vector has no direction, so the angle is 0 rather than NaN.
    if (denom < 1e-15) return 0.f;
    const double d = std::clamp(glm::dot(a, b) / denom, -1.0, 1.0);
    return static_cast<float>(std::acos(d) * kRad2DegD);
}

float SignedAngle(Vector3 from, Vector3 to, Vector3 axis) {
    // The cross product gives the turning sense about axis. When it is zero or orthogonal to axis,
    // the angle stays positive.
    return Angle(from, to) * Mathf::Sign(Dot(axis, Cross(from, to)));
}

Vector3 Scale(Vector3 a, Vector3 b) {
    return a * b;
}

bool Approximately(Vector3 a, Vector3 b) {
    // Compares the squared distance, so points closer than 1e-5 match at any scale.
    return SqrMagnitude(a - b) < 1e-10f;
}

bool Approximately(Vector2 a, Vector2 b) {
    const Vector2 d = a - b;
    return d.x * d.x + d.y * d.y < 1e-10f;
}

float Magnitude(Vector2 v) {
    const double x = v.x, y = v.y;
    return static_cast<float>(std::sqrt(x * x + y * y));
}

float Distance(Vector2 a, Vector2 b) {
    return Magnitude(a - b);
}

float Angle(Vector2 from, Vector2 to) {
    return Angle(Vector3(from.x, from.y, 0.f), Vector3(to.x, to.y, 0.f));
}

float SignedAngle(Vector2 from, Vector2 to) {
    // The sign is that of the cross product's z: from (1, 0) to (0, 1) it is 1, giving +90.
    return Angle(from, to) * Mathf::Sign(from.x * to.y - from.y * to.x);
}

// ---- Quaternions ----

Quaternion QuatIdentity() {
    // The constructor takes w first, then x, y and z.
    return Quaternion(1.f, 0.f, 0.f, 0.f);
}

Quaternion Euler(float x, float y, float z) {
    // Half-angle products of qY * qX * qZ, expanded in double.
    const double hx = x * kDeg2RadD * 0.5, hy = y * kDeg2RadD * 0.5, hz = z * kDeg2RadD * 0.5;
    const double cx = std::cos(hx), sx = std::sin(hx);
    const double cy = std::cos(hy), sy = std::sin(hy);
    const double cz = std::cos(hz), sz = std::sin(hz);
    // For a turn of 90 about y alone, only cy and sy differ from 1 and 0, which leaves w and qy at
    // about 0.7071.
    const double w = cy * cx * cz + sy * sx * sz;
    const double qx = cy * sx * cz + sy * cx * sz;
    const double qy = sy * cx * cz - cy * sx * sz;
    const double qz = cy * cx * sz - sy * sx * cz;
    return Quaternion(static_cast<float>(w), static_cast<float>(qx), static_cast<float>(qy),
                      static_cast<float>(qz));
}

Quaternion Euler(Vector3 euler) {
    return Euler(euler.x, euler.y, euler.z);
}

Vector3 ToEuler(Quaternion q) {
    double w = q.w, x = q.x, y = q.y, z = q.z;
    const double len = std::sqrt(w * w + x * x + y * y + z * z);
    // Written as a negation so that a NaN length is caught as well.
    if (!(len > 1e-20)) return Vec3::zero;
    w /= len;
    x /= len;
    y /= len;
    z /= len;
    // Entries of R = Ry * Rx * Rz (row, column) that the angles are read from.
    const double m01 = 2 * (x * y - w * z);
    const double m00 = 1 - 2 * (y * y + z * z);
    const double m02 = 2 * (x * z + w * y);
    const double m10 = 2 * (x * y + w * z);
    const double m11 = 1 - 2 * (x * x + z * z);
    const double m12 = 2 * (y * z - w * x);  // -sin(ax)
    const double m22 = 1 - 2 * (x * x + y * y);
    // This is |cos(ax)|. Taking the positive root keeps ax between -90 and 90 before wrapping, so
    // a pitch of -30 is returned as 330.
    const double cosX = std::sqrt(m10 * m10 + m11 * m11);
    const double ax = std::atan2(-m12, cosX);
    double ay, az;
    if (cosX > 1e-7) {
        // Both arguments carry the same positive factor cosX, which atan2 cancels; that is why
        // cosX must not be close to zero here.
        ay = std::atan2(m02, m22);
        az = std::atan2(m10, m11);
    } else {
        // Gimbal lock: only y - z (x = +90) or y + z (x = -90) is defined; put it all in y.
        az = 0;
        ay = m12 < 0 ? std::atan2(m01, m00) : std::atan2(-m01, m00);
    }
    return Vector3(WrapDegrees360(ax * kRad2DegD), WrapDegrees360(ay * kRad2DegD),
                   WrapDegrees360(az * kRad2DegD));
}

Quaternion AngleAxis(float angleDegrees, Vector3 axis) {
    const Vector3 n = Normalized(axis);
    if (n == Vec3::zero) return QuatIdentity();
    const double half = angleDegrees * kDeg2RadD * 0.5;
    const float s = static_cast<float>(std::sin(half));
    return Quaternion(static_cast<float>(std::cos(half)), n.x * s, n.y * s, n.z * s);
}

void ToAngleAxis(Quaternion q, float& angleDegrees, Vector3& axis) {
    q = Normalized(q);
    const Vector3 v(q.x, q.y, q.z);
    const float s = Magnitude(v);
    // s is never negative, so the angle runs from 0 to 360 and passes 180 when w is negative.
    // atan2 needs no clamping, unlike acos.
    angleDegrees = static_cast<float>(2.0 * std::atan2(static_cast<double>(s), q.w) * kRad2DegD);
    axis = s > 1e-7f ? v / s : Vec3::right;
}

Quaternion LookRotation(Vector3 forward, Vector3 up) {
    const Vector3 f = Normalized(forward);
    if (f == Vec3::zero) return QuatIdentity();
    // up only has to lie roughly on the right side: r is made orthogonal to it and to f, and u is
    // then rebuilt from both. The order of the factors matters, since swapping them would mirror
    // the axes.
    const Vector3 r = Normalized(Cross(up, f));
    // Up parallel to forward (or zero): any up orthogonal to forward will do; take the
    // shortest turn of +z onto forward.
    if (r == Vec3::zero) return FromToRotation(Vec3::forward, f);
    const Vector3 u = Cross(f, r);
    // The columns are where x, y and z end up, so +z maps onto f.
    return Normalized(glm::quat_cast(glm::mat3(r, u, f)));
}

Quaternion FromToRotation(Vector3 from, Vector3 to) {
    const Vector3 a = Normalized(from);
    const Vector3 b = Normalized(to);
    if (a == Vec3::zero || b == Vec3::zero) return QuatIdentity();
    const float d = Dot(a, b);
    if (d >= 1.f - 1e-6f) return QuatIdentity();
    // This case must come before the general formula, whose quaternion shrinks to nothing as d
    // nears -1.
    if (d <= -1.f + 1e-6f) {
        // Opposite directions: half a turn about any axis orthogonal to `from`.
        Vector3 axis = Cross(Vec3::right, a);
        // `from` lies along the x axis, so that cross product has no usable direction; the y axis
        // is then certain to give one.
        if (SqrMagnitude(axis) < 1e-6f) axis = Cross(Vec3::up, a);
        axis = Normalized(axis);
        return Quaternion(0.f, axis.x, axis.y, axis.z);
    }
    const Vector3 c = Cross(a, b);
    // (1 + cos, sin * axis) is the half-angle quaternion times 2 * cos(half), and normalizing
    // removes that factor. From x to y it is (1, 0, 0, 1), which becomes 90 degrees about z.
    return Normalized(Quaternion(1.f + d, c.x, c.y, c.z));
}

Quaternion Inverse(Quaternion q) {
    const float n = glm::dot(q, q);
    if (n < Mathf::Epsilon) return QuatIdentity();
    // Dividing by the squared length makes this the true inverse for quaternions that are not unit
    // length too.
    return glm::conjugate(q) / n;
}

Quaternion Slerp(Quaternion a, Quaternion b, float t) {
    return SlerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Lerp(Quaternion a, Quaternion b, float t) {
    t = Mathf::Clamp01(t);
    if (glm::dot(a, b) < 0) b = -b;
    // Follows the same arc as Slerp but not at an even speed, since the blend is linear and only
    // then normalized.
    return Normalized(a * (1.f - t) + b * t);
}

Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegreesDelta) {
    const float angle = Angle(from, to);
    if (angle == 0.f || maxDegreesDelta >= angle) return to;
    // The fraction of the whole turn to make: 30 degrees out of 90 is t = 1/3.
    return SlerpUnclamped(from, to, std::min(1.f, maxDegreesDelta / angle));
}

float Angle(Quaternion a, Quaternion b) {
    // From the relative rotation; atan2 stays accurate for small angles where acos does not.
    const Quaternion r = glm::conjugate(Normalized(a)) * Normalized(b);
    const double s = Magnitude(Vector3(r.x, r.y, r.z));
    // The absolute value treats r and -r as the same rotation, which keeps the angle between 0 and
    // 180.
    return static_cast<float>(2.0 * std::atan2(s, std::fabs(static_cast<double>(r.w))) * kRad2DegD);
}

float Dot(Quaternion a, Quaternion b) {
    return glm::dot(a, b);
}

bool Approximately(Quaternion a, Quaternion b) {
    // The absolute value lets q and -q match. The test assumes unit quaternions, as a longer pair
    // would pass with a larger angle between them.
    return std::fabs(glm::dot(a, b)) > 1.f - 1e-6f;
}

Quaternion Normalized(Quaternion q) {
    const float mag = std::sqrt(glm::dot(q, q));
    if (mag < Mathf::Epsilon) return QuatIdentity();
    return q / mag;
}

// ---- Matrices ----

Matrix4x4 TRS(Vector3 position, Quaternion rotation, Vector3 scale) {
    Matrix4x4 m = glm::mat4_cast(Normalized(rotation));
    // m[0] to m[2] are columns, so scaling them applies the scale before the rotation. The
    // translation goes in last and is not scaled.
    m[0] *= scale.x;
    m[1] *= scale.y;
    m[2] *= scale.z;
    m[3] = Vector4(position, 1.f);
    return m;
}

Vector3 MultiplyPoint(const Matrix4x4& m, Vector3 p) {
    const Vector4 r = m * Vector4(p, 1.f);
    // A point at infinity (w == 0) has no finite image; keep the undivided result.
    if (r.w == 0.f) return Vector3(r);
    // The division matters for projection matrices; for an affine matrix w is 1 and changes
    // nothing.
    return Vector3(r) / r.w;
}

// Ignores the bottom row, so it agrees with MultiplyPoint only for affine matrices.
Vector3 MultiplyPoint3x4(const Matrix4x4& m, Vector3 p) {
    return Vector3(m[0]) * p.x + Vector3(m[1]) * p.y + Vector3(m[2]) * p.z + Vector3(m[3]);
}

// Leaves out the translation column, as a direction has no position; rotation and scale still
// apply, so the length can change.
Vector3 MultiplyVector(const Matrix4x4& m, Vector3 v) {
    return Vector3(m[0]) * v.x + Vector3(m[1]) * v.y + Vector3(m[2]) * v.z;
}

}  // namespace engine
