/*
 * Builds 4x4 matrices, derives each transform's world matrix and decides whether a box can be
 * seen. Vectors are columns, so in a product the right-hand matrix acts first. Poses pass through
 * TRS and the parents' matrices into a local-to-world matrix, by which Bounds::Transformed can
 * move a box. Projection times view yields the planes that TestPlanesAABB checks a box against;
 * box and planes must be in the same space.
 */
#include "engine/render/Geometry.h"

#include <cstring>

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

namespace engine {

Matrix4x4 Matrix4x4::Translate(Vector3 t) {
    Matrix4x4 r;
    r(0, 3) = t.x;
    r(1, 3) = t.y;
    r(2, 3) = t.z;
    return r;
}

// The formula needs a unit quaternion, hence the normalizing. For a quarter turn about z, (0, 0,
// 0.7071, 0.7071), r(0, 0) is 0, r(1, 0) is 1 and r(0, 1) is -1: the x axis turns onto y.
Matrix4x4 Matrix4x4::Rotate(Quaternion q) {
    q = q.normalized();
    float x = q.x, y = q.y, z = q.z, w = q.w;
    Matrix4x4 r;
    r(0, 0) = 1 - 2 * (y * y + z * z);
    r(0, 1) = 2 * (x * y - z * w);
    r(0, 2) = 2 * (x * z + y * w);
    r(1, 0) = 2 * (x * y + z * w);
    r(1, 1) = 1 - 2 * (x * x + z * z);
    r(1, 2) = 2 * (y * z - x * w);
    r(2, 0) = 2 * (x * z - y * w);
    r(2, 1) = 2 * (y * z + x * w);
    r(2, 2) = 1 - 2 * (x * x + y * y);
    return r;
}

Matrix4x4 Matrix4x4::Scale(Vector3 s) {
    Matrix4x4 r;
    r(0, 0) = s.x;
    r(1, 1) = s.y;
    r(2, 2) = s.z;
    return r;
}

// Equals Translate * Rotate * Scale without two full products: each rotation column takes one
// scale factor and the translation stays unscaled. With no rotation, s.x = 2 and t.x = 5, x = 1
// lands on 7.
Matrix4x4 Matrix4x4::TRS(Vector3 t, Quaternion q, Vector3 s) {
    Matrix4x4 r = Rotate(q);
    for (int row = 0; row < 3; ++row) {
        r(row, 0) *= s.x;
        r(row, 1) *= s.y;
        r(row, 2) *= s.z;
    }
    r(0, 3) = t.x;
    r(1, 3) = t.y;
    r(2, 3) = t.z;
    return r;
}

Matrix4x4 Matrix4x4::Perspective(float fovDegrees, float aspect, float zNear, float zFar) {
    // Starts from zero because r(3, 3) must be 0: with r(3, 2) = -1 the clip w is then -z, the
    // depth in front of the eye.
    Matrix4x4 r = zero();
    float f = 1.0f / std::tan(fovDegrees * Mathf::Deg2Rad * 0.5f);
    r(0, 0) = f / aspect;
    r(1, 1) = f;
    // With zNear 1 and zFar 3 the depth terms are -2 and -3: z = -1 gives (2 - 3) / 1 = -1 and z =
    // -3 gives (6 - 3) / 3 = 1. Equal near and far would divide by zero.
    r(2, 2) = (zFar + zNear) / (zNear - zFar);
    r(2, 3) = 2.0f * zFar * zNear / (zNear - zFar);
    r(3, 2) = -1.0f;
    return r;
}

// The last row stays that of the identity, so w remains 1 and depth is linear. Opposite sides must
// differ, since each difference is a divisor.
Matrix4x4 Matrix4x4::Ortho(float l, float r_, float b, float t, float n, float f) {
    Matrix4x4 r;
    r(0, 0) = 2.0f / (r_ - l);
    r(1, 1) = 2.0f / (t - b);
    r(2, 2) = -2.0f / (f - n);
    r(0, 3) = -(r_ + l) / (r_ - l);
    r(1, 3) = -(t + b) / (t - b);
    r(2, 3) = -(f + n) / (f - n);
    return r;
}

Matrix4x4 Matrix4x4::operator*(const Matrix4x4& o) const {
    Matrix4x4 r = zero();
    for (int c = 0; c < 4; ++c)
        for (int row = 0; row < 4; ++row) {
            float s = 0;
            for (int k = 0; k < 4; ++k) s += (*this)(row, k) * o(k, c);
            r(row, c) = s;
        }
    return r;
}

Vector4 Matrix4x4::operator*(Vector4 v) const {
    const Matrix4x4& a = *this;
    return {a(0, 0) * v.x + a(0, 1) * v.y + a(0, 2) * v.z + a(0, 3) * v.w,
            a(1, 0) * v.x + a(1, 1) * v.y + a(1, 2) * v.z + a(1, 3) * v.w,
            a(2, 0) * v.x + a(2, 1) * v.y + a(2, 2) * v.z + a(2, 3) * v.w,
            a(3, 0) * v.x + a(3, 1) * v.y + a(3, 2) * v.z + a(3, 3) * v.w};
}

Vector3 Matrix4x4::MultiplyPoint(Vector3 p) const {
    Vector4 v = *this * Vector4{p.x, p.y, p.z, 1.0f};
    // With w = 0 there is no finite point; the result is the zero vector.
    float w = v.w != 0.0f ? 1.0f / v.w : 0.0f;
    return {v.x * w, v.y * w, v.z * w};
}

Vector3 Matrix4x4::MultiplyPoint3x4(Vector3 p) const {
    const Matrix4x4& a = *this;
    return {a(0, 0) * p.x + a(0, 1) * p.y + a(0, 2) * p.z + a(0, 3),
            a(1, 0) * p.x + a(1, 1) * p.y + a(1, 2) * p.z + a(1, 3),
            a(2, 0) * p.x + a(2, 1) * p.y + a(2, 2) * p.z + a(2, 3)};
}

Vector3 Matrix4x4::MultiplyVector(Vector3 v) const {
    const Matrix4x4& a = *this;
    return {a(0, 0) * v.x + a(0, 1) * v.y + a(0, 2) * v.z,
            a(1, 0) * v.x + a(1, 1) * v.y + a(1, 2) * v.z,
            a(2, 0) * v.x + a(2, 1) * v.y + a(2, 2) * v.z};
}

Matrix4x4 Matrix4x4::transpose() const {
    Matrix4x4 r;
    for (int row = 0; row < 4; ++row)
        for (int c = 0; c < 4; ++c) r(row, c) = (*this)(c, row);
    return r;
}

// Adjugate divided by determinant. The index pattern fits row and column storage alike, as the
// inverse of a transpose is the transpose of the inverse.
Matrix4x4 Matrix4x4::inverse() const {
    const float* a = m;
    float inv[16];
    inv[0] = a[5] * a[10] * a[15] - a[5] * a[11] * a[14] - a[9] * a[6] * a[15] +
             a[9] * a[7] * a[14] + a[13] * a[6] * a[11] - a[13] * a[7] * a[10];
    inv[4] = -a[4] * a[10] * a[15] + a[4] * a[11] * a[14] + a[8] * a[6] * a[15] -
             a[8] * a[7] * a[14] - a[12] * a[6] * a[11] + a[12] * a[7] * a[10];
    inv[8] = a[4] * a[9] * a[15] - a[4] * a[11] * a[13] - a[8] * a[5] * a[15] +
             a[8] * a[7] * a[13] + a[12] * a[5] * a[11] - a[12] * a[7] * a[9];
    inv[12] = -a[4] * a[9] * a[14] + a[4] * a[10] * a[13] + a[8] * a[5] * a[14] -
              a[8] * a[6] * a[13] - a[12] * a[5] * a[10] + a[12] * a[6] * a[9];
    inv[1] = -a[1] * a[10] * a[15] + a[1] * a[11] * a[14] + a[9] * a[2] * a[15] -
             a[9] * a[3] * a[14] - a[13] * a[2] * a[11] + a[13] * a[3] * a[10];
    inv[5] = a[0] * a[10] * a[15] - a[0] * a[11] * a[14] - a[8] * a[2] * a[15] +
             a[8] * a[3] * a[14] + a[12] * a[2] * a[11] - a[12] * a[3] * a[10];
    inv[9] = -a[0] * a[9] * a[15] + a[0] * a[11] * a[13] + a[8] * a[1] * a[15] -
             a[8] * a[3] * a[13] - a[12] * a[1] * a[11] + a[12] * a[3] * a[9];
    inv[13] = a[0] * a[9] * a[14] - a[0] * a[10] * a[13] - a[8] * a[1] * a[14] +
              a[8] * a[2] * a[13] + a[12] * a[1] * a[10] - a[12] * a[2] * a[9];
    inv[2] = a[1] * a[6] * a[15] - a[1] * a[7] * a[14] - a[5] * a[2] * a[15] +
             a[5] * a[3] * a[14] + a[13] * a[2] * a[7] - a[13] * a[3] * a[6];
    inv[6] = -a[0] * a[6] * a[15] + a[0] * a[7] * a[14] + a[4] * a[2] * a[15] -
             a[4] * a[3] * a[14] - a[12] * a[2] * a[7] + a[12] * a[3] * a[6];
    inv[10] = a[0] * a[5] * a[15] - a[0] * a[7] * a[13] - a[4] * a[1] * a[15] +
              a[4] * a[3] * a[13] + a[12] * a[1] * a[7] - a[12] * a[3] * a[5];
    inv[14] = -a[0] * a[5] * a[14] + a[0] * a[6] * a[13] + a[4] * a[1] * a[14] -
              a[4] * a[2] * a[13] - a[12] * a[1] * a[6] + a[12] * a[2] * a[5];
    inv[3] = -a[1] * a[6] * a[11] + a[1] * a[7] * a[10] + a[5] * a[2] * a[11] -
             a[5] * a[3] * a[10] - a[9] * a[2] * a[7] + a[9] * a[3] * a[6];
    inv[7] = a[0] * a[6] * a[11] - a[0] * a[7] * a[10] - a[4] * a[2] * a[11] +
             a[4] * a[3] * a[10] + a[8] * a[2] * a[7] - a[8] * a[3] * a[6];
    inv[11] = -a[0] * a[5] * a[11] + a[0] * a[7] * a[9] + a[4] * a[1] * a[11] -
              a[4] * a[3] * a[9] - a[8] * a[1] * a[7] + a[8] * a[3] * a[5];
    inv[15] = a[0] * a[5] * a[10] - a[0] * a[6] * a[9] - a[4] * a[1] * a[10] +
              a[4] * a[2] * a[9] + a[8] * a[1] * a[6] - a[8] * a[2] * a[5];
    // First column of the matrix times first row of the adjugate, reusing the cofactors. Only an
    // exact zero counts as singular; a nearly singular matrix gives very large entries.
    double det = static_cast<double>(a[0]) * inv[0] + static_cast<double>(a[1]) * inv[4] +
                 static_cast<double>(a[2]) * inv[8] + static_cast<double>(a[3]) * inv[12];
    if (det == 0.0) return zero();
    Matrix4x4 r;
    for (int i = 0; i < 16; ++i) r.m[i] = static_cast<float>(inv[i] / det);
    return r;
}

Bounds Bounds::Transformed(const Matrix4x4& mat) const {
    Bounds b;
    b.center = mat.MultiplyPoint3x4(center);
    // Absolute values add up the farthest reach of the corners along each axis without visiting
    // all eight. A quarter turn about z takes extents (1, 2, 3) to (2, 1, 3).
    for (int row = 0; row < 3; ++row)
        b.extents[row] = std::fabs(mat(row, 0)) * extents.x + std::fabs(mat(row, 1)) * extents.y +
                         std::fabs(mat(row, 2)) * extents.z;
    return b;
}

Matrix4x4 LocalToWorldMatrix(const Transform& t) {
    // Kept on the transform with its world pose stamp: a chain that did not move is read back, and
    // parents shared by many renderers (an animal's bones, the hands) are multiplied out once.
    const unsigned long long stamp = t.worldPoseStamp();
    // This cache is written through a const Transform, so a seeming read changes shared state. The
    // stamp has to change whenever this transform or a parent moves, or a stale matrix comes back.
    Transform::WorldMatrixCache& cache = t.worldMatrixCache();
    Matrix4x4 world;
    if (cache.stamp == stamp) {
        std::memcpy(world.m, cache.m, sizeof world.m);
        return world;
    }
    const Matrix4x4 local = Matrix4x4::TRS(t.localPosition(), t.localRotation(), t.localScale());
    // Parent on the left, so the local pose acts first. The recursion ends at a matching stamp or
    // at a transform without a parent.
    world = t.parent() ? LocalToWorldMatrix(*t.parent()) * local : local;
    cache.stamp = stamp;
    std::memcpy(cache.m, world.m, sizeof world.m);
    return world;
}

std::array<Plane, 6> GeometryUtility::CalculateFrustumPlanes(const Camera& camera) {
    return CalculateFrustumPlanes(camera.projectionMatrix() * camera.worldToCameraMatrix());
}

std::array<Plane, 6> GeometryUtility::CalculateFrustumPlanes(const Matrix4x4& m) {
    // A point is inside when -w <= x <= w, and likewise for y and z, so each plane is the last row
    // plus or minus another. For the identity matrix, row 3 plus row 0 is (1, 0, 0, 1), meaning x
    // >= -1: the left plane.
    auto row = [&](int r) { return Vector4{m(r, 0), m(r, 1), m(r, 2), m(r, 3)}; };
    Vector4 r0 = row(0), r1 = row(1), r2 = row(2), r3 = row(3);
    auto make = [](Vector4 v, float sign, Vector4 w) {
        Vector3 n{w.x + sign * v.x, w.y + sign * v.y, w.z + sign * v.z};
        float d = w.w + sign * v.w;
        float len = n.magnitude();
        // Scaling both parts makes plane distances true lengths; a zero normal is left alone to
        // avoid dividing by zero.
        if (len > 0) {
            n = n / len;
            d /= len;
        }
        return Plane(n, d);
    };
    return {make(r0, 1, r3), make(r0, -1, r3), make(r1, 1, r3),
            make(r1, -1, r3), make(r2, 1, r3), make(r2, -1, r3)};
}

bool GeometryUtility::TestPlanesAABB(const std::array<Plane, 6>& planes, const Bounds& b) {
    for (const Plane& p : planes) {
        // The corner farthest along the normal: if it is behind the plane, so is the whole box.
        // With normal (1, 0, 0) and distance 1, a box at x = -3 with extent 1 reaches -2, giving
        // -1 and rejection. Extent 2.5 reaches -0.5, giving 0.5, and passes.
        Vector3 v{b.center.x + (p.normal.x >= 0 ? b.extents.x : -b.extents.x),
                  b.center.y + (p.normal.y >= 0 ? b.extents.y : -b.extents.y),
                  b.center.z + (p.normal.z >= 0 ? b.extents.z : -b.extents.z)};
        if (p.GetDistanceToPoint(v) < 0) return false;
    }
    return true;
}

}  // namespace engine
