/*
 * Provides plain value types for vectors, cells, colours, boxes, rotations and affine transforms,
 * with float helpers in the math namespace. Angles enter and leave in degrees and are turned into
 * radians inside. Quat rotates Vec3 values, and Affine::trs uses it to turn a position, rotation
 * and scale into matrix columns. Products of rotations or transforms apply the right-hand factor
 * first. The types' equality operators compare components exactly, while math::approximately
 * allows for rounding.
 */
#pragma once
// Small value types for positions, sizes and colours, with the usual operators.

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine {

constexpr float kPi = 3.14159265358979f;
constexpr float kDeg2Rad = kPi / 180.0f;
constexpr float kRad2Deg = 180.0f / kPi;

struct Vec2 {
    float x = 0, y = 0;
    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    Vec2& operator+=(Vec2 o) { x += o.x; y += o.y; return *this; }
    Vec2& operator-=(Vec2 o) { x -= o.x; y -= o.y; return *this; }
    Vec2& operator*=(float s) { x *= s; y *= s; return *this; }
    constexpr bool operator==(const Vec2&) const = default;
    float length() const { return std::sqrt(x * x + y * y); }
    float sqrLength() const { return x * x + y * y; }
    // A length of 1e-5 or less gives the zero vector instead of dividing by almost nothing, so the
    // result is not always of unit length.
    Vec2 normalized() const { float l = length(); return l > 1e-5f ? Vec2{x / l, y / l} : Vec2{}; }
    static constexpr float dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
    static float distance(Vec2 a, Vec2 b) { return (a - b).length(); }
    // Here t is not clamped, unlike in math::lerp: going from 0 to 10 with t = 1.5 gives 15.
    static constexpr Vec2 lerp(Vec2 a, Vec2 b, float t) { return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}; }
    static constexpr Vec2 scale(Vec2 a, Vec2 b) { return {a.x * b.x, a.y * b.y}; }
};
constexpr Vec2 operator*(float s, Vec2 v) { return v * s; }

struct Vec3 {
    float x = 0, y = 0, z = 0;
    constexpr Vec3() = default;
    constexpr Vec3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
    constexpr Vec3(Vec2 v) : x(v.x), y(v.y), z(0) {}
    // Both conversions are implicit, so passing a Vec3 through a Vec2 silently resets z to 0.
    constexpr operator Vec2() const { return {x, y}; }
    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator-() const { return {-x, -y, -z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
    Vec3& operator+=(Vec3 o) { x += o.x; y += o.y; z += o.z; return *this; }
    Vec3& operator-=(Vec3 o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
    Vec3& operator*=(float s) { x *= s; y *= s; z *= s; return *this; }
    constexpr bool operator==(const Vec3&) const = default;
    float length() const { return std::sqrt(x * x + y * y + z * z); }
    float sqrLength() const { return x * x + y * y + z * z; }
    Vec3 normalized() const { float l = length(); return l > 1e-5f ? Vec3{x / l, y / l, z / l} : Vec3{}; }
    static constexpr float dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    static float distance(Vec3 a, Vec3 b) { return (a - b).length(); }
    static constexpr Vec3 lerp(Vec3 a, Vec3 b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
    }
    static constexpr Vec3 scale(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static constexpr Vec3 one() { return {1, 1, 1}; }
};
constexpr Vec3 operator*(float s, Vec3 v) { return v * s; }

struct Vec4 {
    float x = 0, y = 0, z = 0, w = 0;
    constexpr Vec4() = default;
    constexpr Vec4(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    constexpr Vec4 operator+(Vec4 o) const { return {x + o.x, y + o.y, z + o.z, w + o.w}; }
    constexpr Vec4 operator-(Vec4 o) const { return {x - o.x, y - o.y, z - o.z, w - o.w}; }
    constexpr Vec4 operator*(float s) const { return {x * s, y * s, z * s, w * s}; }
    constexpr bool operator==(const Vec4&) const = default;
};

struct Vec2Int {
    int x = 0, y = 0;
    constexpr bool operator==(const Vec2Int&) const = default;
    constexpr Vec2Int operator+(Vec2Int o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2Int operator-(Vec2Int o) const { return {x - o.x, y - o.y}; }
};

struct Vec3Int {
    int x = 0, y = 0, z = 0;
    constexpr bool operator==(const Vec3Int&) const = default;
    constexpr Vec3Int operator+(Vec3Int o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3Int operator-(Vec3Int o) const { return {x - o.x, y - o.y, z - o.z}; }
};

// A box of whole cells: `position` is the origin cell and `size` the count along each axis; a
// negative size reaches back from the origin. Cells from min() up to, not including, max().
struct BoundsInt {
    Vec3Int position;
    Vec3Int size;
    constexpr bool operator==(const BoundsInt&) const = default;
    // The lowest cell inside on every axis.
    constexpr Vec3Int min() const {
        // With position 5 and size -3 the other end is 2, so min is 2 and max is 5: cells 2, 3 and
        // 4, without the origin cell itself.
        return {std::min(position.x, position.x + size.x), std::min(position.y, position.y + size.y),
                std::min(position.z, position.z + size.z)};
    }
    // One past the highest cell inside on every axis.
    constexpr Vec3Int max() const {
        return {std::max(position.x, position.x + size.x), std::max(position.y, position.y + size.y),
                std::max(position.z, position.z + size.z)};
    }
    // Whether the cell lies inside (min included, max excluded).
    constexpr bool contains(Vec3Int c) const {
        // A zero size on any axis makes lo equal hi there, so the box contains no cell.
        Vec3Int lo = min(), hi = max();
        return c.x >= lo.x && c.y >= lo.y && c.z >= lo.z && c.x < hi.x && c.y < hi.y && c.z < hi.z;
    }
};

// Colour with float channels in 0..1.
struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
    // Arithmetic touches alpha as well and does not clamp, so results can leave 0..1.
    constexpr Color operator+(Color o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
    constexpr Color operator-(Color o) const { return {r - o.r, g - o.g, b - o.b, a - o.a}; }
    constexpr Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
    constexpr bool operator==(const Color&) const = default;
    static constexpr Color lerp(Color x, Color y, float t) { return x + (y - x) * t; }
    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color clear() { return {0, 0, 0, 0}; }
    static constexpr Color red() { return {1, 0, 0, 1}; }
    static constexpr Color green() { return {0, 1, 0, 1}; }
    static constexpr Color blue() { return {0, 0, 1, 1}; }
    static constexpr Color yellow() { return {1, 0.92156863f, 0.015686275f, 1}; }
};

// Axis-aligned rectangle given by its lower-left corner and size.
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    constexpr bool operator==(const Rect&) const = default;
    constexpr float xMin() const { return x; }
    constexpr float yMin() const { return y; }
    constexpr float xMax() const { return x + width; }
    constexpr float yMax() const { return y + height; }
    constexpr Vec2 min() const { return {x, y}; }
    constexpr Vec2 max() const { return {x + width, y + height}; }
    constexpr Vec2 size() const { return {width, height}; }
    constexpr Vec2 center() const { return {x + width / 2, y + height / 2}; }
    // The upper edges are excluded, so a point on the edge shared by two adjoining rectangles
    // belongs to just one of them. A zero or negative width or height contains nothing.
    constexpr bool contains(Vec2 p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }
    // The corners are not sorted: x1 below x0 gives a negative width.
    static constexpr Rect minMax(float x0, float y0, float x1, float y1) { return {x0, y0, x1 - x0, y1 - y0}; }
};

// Axis-aligned box given by centre and extents.
struct Bounds {
    Vec3 center;
    Vec3 extents;
    constexpr Bounds() = default;
    // Takes the full size but stores half of it: size 4 gives extents 2.
    constexpr Bounds(Vec3 c, Vec3 size) : center(c), extents(size * 0.5f) {}
    constexpr Vec3 size() const { return extents * 2.0f; }
    constexpr Vec3 min() const { return center - extents; }
    constexpr Vec3 max() const { return center + extents; }
    void setMinMax(Vec3 mn, Vec3 mx) { center = (mn + mx) * 0.5f; extents = (mx - mn) * 0.5f; }
    // A default Bounds is a single point at the origin, so growing one also takes in the origin.
    // To fit a set of points, start from a box placed at the first of them.
    void encapsulate(Vec3 p) {
        Vec3 mn = min(), mx = max();
        setMinMax({std::min(mn.x, p.x), std::min(mn.y, p.y), std::min(mn.z, p.z)},
                  {std::max(mx.x, p.x), std::max(mx.y, p.y), std::max(mx.z, p.z)});
    }
    // The two opposite corners are enough, because both boxes are aligned to the axes.
    void encapsulate(const Bounds& b) { encapsulate(b.min()); encapsulate(b.max()); }
    bool contains(Vec3 p) const {
        Vec3 mn = min(), mx = max();
        // Both ends count as inside, unlike in Rect and BoundsInt.
        return p.x >= mn.x && p.x <= mx.x && p.y >= mn.y && p.y <= mx.y && p.z >= mn.z && p.z <= mx.z;
    }
    // Boxes meet only if their ranges overlap on all three axes; touching faces count as meeting.
    bool intersects(const Bounds& b) const {
        Vec3 a0 = min(), a1 = max(), b0 = b.min(), b1 = b.max();
        return a0.x <= b1.x && a1.x >= b0.x && a0.y <= b1.y && a1.y >= b0.y && a0.z <= b1.z && a1.z >= b0.z;
    }
    constexpr bool operator==(const Bounds&) const = default;
};


// Rotation as a unit quaternion. Euler angles are degrees, applied z first, then x, then y.
struct Quat {
    float x = 0, y = 0, z = 0, w = 1;
    constexpr Quat() = default;
    constexpr Quat(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    static constexpr Quat identity() { return {}; }
    // The axis may have any length but must not be near zero: it would normalise to zero and leave
    // only w, which is in general not a unit quaternion. The half angle is used because rotating a
    // vector applies the quaternion twice; 90 degrees about z gives about (0, 0, 0.707, 0.707).
    static Quat axisAngle(Vec3 axis, float degrees) {
        Vec3 a = axis.normalized();
        float h = degrees * kDeg2Rad * 0.5f, s = std::sin(h);
        return {a.x * s, a.y * s, a.z * s, std::cos(h)};
    }
    static Quat euler(Vec3 e) {
        // The factor on the right acts first, so the order of application reads from right to
        // left.
        return axisAngle({0, 1, 0}, e.y) * axisAngle({1, 0, 0}, e.x) * axisAngle({0, 0, 1}, e.z);
    }
    constexpr Quat operator*(Quat q) const {
        return {w * q.x + x * q.w + y * q.z - z * q.y, w * q.y - x * q.z + y * q.w + z * q.x,
                w * q.z + x * q.y - y * q.x + z * q.w, w * q.w - x * q.x - y * q.y - z * q.z};
    }
    // Rotates without building a matrix, and is correct only for a unit quaternion. For 90 degrees
    // about z and v = (1, 0, 0), t is (0, 1.414, 0), t * w is (0, 1, 0) and the last cross product
    // is (-1, 0, 0), which sum to (0, 1, 0).
    Vec3 operator*(Vec3 v) const {
        Vec3 u{x, y, z};
        Vec3 t = cross(u, v) * 2.0f;
        return v + t * w + cross(u, t);
    }
    // Negating the vector part inverts a unit quaternion only; there is no division by the squared
    // length.
    constexpr Quat inverse() const { return {-x, -y, -z, w}; }
    // Euler angles in 0..360, the inverse of euler().
    Vec3 eulerAngles() const {
        // This is the sine of the x angle. Rounding can push it just past 1, where asin would give
        // NaN, hence the clamp.
        float sx = 2 * (w * x - y * z);
        sx = std::clamp(sx, -1.0f, 1.0f);
        float ex, ey, ez;
        // Within about 0.26 degrees of x = ±90, y and z turn about nearly the same axis and cannot
        // be told apart, so the whole turn goes to y and z is set to 0.
        if (std::fabs(sx) > 0.99999f) {
            ex = std::copysign(90.0f, sx);
            ey = std::atan2(-2 * (x * z - w * y), 1 - 2 * (y * y + z * z)) * kRad2Deg;
            ez = 0;
        } else {
            // asin covers only -90..90, so the angles may differ from those given to euler() while
            // the rotation is the same: (100, 0, 0) comes back as (80, 180, 180).
            ex = std::asin(sx) * kRad2Deg;
            ey = std::atan2(2 * (x * z + w * y), 1 - 2 * (x * x + y * y)) * kRad2Deg;
            ez = std::atan2(2 * (x * y + w * z), 1 - 2 * (x * x + z * z)) * kRad2Deg;
        }
        // fmod keeps the sign, so negatives gain a turn: -30 becomes 330. A value within 1e-4 of
        // 360 becomes 0, so rounding noise around zero does not show as a full turn.
        auto wrap = [](float a) { a = std::fmod(a, 360.0f); if (a < 0) a += 360.0f; return std::fabs(a - 360.0f) < 1e-4f ? 0.0f : a; };
        return {wrap(ex), wrap(ey), wrap(ez)};
    }
    static constexpr Vec3 cross(Vec3 a, Vec3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
    constexpr bool operator==(const Quat&) const = default;
};

// Affine 3D transform: a 3x3 linear part (columns) and a translation.
struct Affine {
    Vec3 c0{1, 0, 0}, c1{0, 1, 0}, c2{0, 0, 1};
    Vec3 t{};
    // Scales first, then rotates, then moves; each column is where a unit axis lands. With
    // position (10, 0, 0), 90 degrees about z and scale 2, the point (1, 0, 0) goes to (10, 2, 0).
    static Affine trs(Vec3 pos, Quat rot, Vec3 scale) {
        Affine m;
        m.c0 = rot * Vec3{scale.x, 0, 0};
        m.c1 = rot * Vec3{0, scale.y, 0};
        m.c2 = rot * Vec3{0, 0, scale.z};
        m.t = pos;
        return m;
    }
    Vec3 point(Vec3 p) const { return c0 * p.x + c1 * p.y + c2 * p.z + t; }
    // Leaves out the translation, as directions and offsets need.
    Vec3 vector(Vec3 v) const { return c0 * v.x + c1 * v.y + c2 * v.z; }
    // (a * b).point(p) equals a.point(b.point(p)), so a parent's transform goes on the left.
    // Columns are directions and go through vector(); the translation is a position and goes
    // through point().
    Affine operator*(const Affine& o) const {
        Affine m;
        m.c0 = vector(o.c0); m.c1 = vector(o.c1); m.c2 = vector(o.c2);
        m.t = point(o.t);
        return m;
    }
    // The signed volume of the transformed unit cube; negative when the transform mirrors.
    float determinant() const { return Vec3::dot(c0, Quat::cross(c1, c2)); }
    // Inverse; a singular matrix (a zero scale) inverts to the zero matrix.
    Affine inverse() const {
        float det = determinant();
        Affine m;
        // The threshold applies to the volume, so small scales reach it too: 0.00005 on all three
        // axes gives 1.25e-13 and counts as singular.
        if (std::fabs(det) < 1e-12f) { m.c0 = m.c1 = m.c2 = {}; m.t = {}; return m; }
        Vec3 r0 = Quat::cross(c1, c2) / det, r1 = Quat::cross(c2, c0) / det, r2 = Quat::cross(c0, c1) / det;
        // rows r0..r2 form the inverse linear part
        m.c0 = {r0.x, r1.x, r2.x};
        m.c1 = {r0.y, r1.y, r2.y};
        m.c2 = {r0.z, r1.z, r2.z};
        // Must come after the columns are set, since vector() reads them: undoing p = L * q + t
        // gives q = inverse(L) * p - inverse(L) * t.
        m.t = -m.vector(t);
        return m;
    }
};

// A half line: the points origin + direction * t for t >= 0; direction has unit length.
struct Ray {
    Vec3 origin;
    // Nothing here normalises this; with another length, getPoint() would no longer measure
    // distance.
    Vec3 direction{0, 0, 1};
    Vec3 getPoint(float distance) const { return origin + direction * distance; }
};

namespace math {
inline float clamp01(float v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }
inline float lerp(float a, float b, float t) { return a + (b - a) * clamp01(t); }
inline float lerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
// Equal ends give 0 instead of dividing by zero. Reversed ends work: a = 10, b = 0, v = 2.5 gives
// 0.75.
inline float inverseLerp(float a, float b, float v) { return a != b ? clamp01((v - a) / (b - a)) : 0.0f; }
inline bool approximately(float a, float b) {
    // The tolerance grows with the larger value: 1000 and 1000.0005 match, as it is about 0.001
    // there. The tiny fixed floor lets two zeros pass the strict comparison, but 0 and 1e-7 still
    // differ.
    return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 1.1754944e-38f * 8);
}
// Angle difference in degrees, in -180..180.
inline float deltaAngle(float current, float target) {
    // Takes the shorter way round: 350 to 10 gives -340, then 20; 10 to 350 gives 340, then -20.
    // Exactly half a turn comes out as 180.
    float d = std::fmod(target - current, 360.0f);
    if (d < 0) d += 360.0f;
    if (d > 180.0f) d -= 360.0f;
    return d;
}
// floor makes negative input wrap upwards: repeat(-1, 5) is 4. The length must be above zero, as
// it is a divisor and the clamp's upper bound.
inline float repeat(float t, float length) { return std::clamp(t - std::floor(t / length) * length, 0.0f, length); }
// Rises to length and falls back over a period of twice the length: pingPong(7, 5) is 5 - |7 - 5|
// = 3.
inline float pingPong(float t, float length) { t = repeat(t, length * 2); return length - std::fabs(t - length); }
inline float moveTowards(float current, float target, float maxDelta) {
    // Landing on the target when it is within reach prevents overshoot. A negative maxDelta moves
    // away from the target.
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}
// In the default rounding mode halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4. The
// value must fit an int, or the cast is undefined.
inline int roundToInt(float v) { return static_cast<int>(std::nearbyint(v)); }
}  // namespace math

}  // namespace engine
