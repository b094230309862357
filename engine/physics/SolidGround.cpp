// The terrain's triangles, and their contacts with convex shapes as with solid earth under the
// surface.
//
// Bullet meets a convex shape and a concave one triangle by triangle, each a sheet with two sides,
// through GJK and EPA: a flat piece (a record, a skin, a slab 10 cm thick) lying on a large
// triangle often gets a normal that points down (the two are told apart by their bounding boxes'
// centres) or none at all, and sinks through the ground in a second or two; a corner dug in by a
// fast landing is pushed on through. Here every point of the shape that lies below the surface
// (each corner of a box or hull, the lowest point of a rounded shape) is pushed up out of the
// triangle it lies under, along that triangle's normal, as deep as it is under its plane.
#include <BulletCollision/CollisionDispatch/btActivatingCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCollisionDispatcher.h>
#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/CollisionDispatch/btConvexConcaveCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btManifoldResult.h>
#include <BulletCollision/CollisionShapes/btConcaveShape.h>
#include <BulletCollision/CollisionShapes/btTriangleCallback.h>
#include <BulletCollision/CollisionShapes/btTriangleIndexVertexArray.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/physics/PhysicsInternal.h"

namespace engine {
namespace {

// What a concave shape's user index says when it is the terrain's ground (Bullet leaves it -1).
constexpr int kGroundShape = 1;

bool IsGround(const btCollisionObjectWrapper& w) { return w.getCollisionShape()->getUserIndex() == kGroundShape; }

class SolidGroundAlgorithm : public btActivatingCollisionAlgorithm {
public:
    SolidGroundAlgorithm(const btCollisionAlgorithmConstructionInfo& ci, const btCollisionObjectWrapper* w0,
                         const btCollisionObjectWrapper* w1, bool groundFirst)
        : btActivatingCollisionAlgorithm(ci, w0, w1), groundFirst_(groundFirst) {}
    ~SolidGroundAlgorithm() override {
        if (manifold_) m_dispatcher->releaseManifold(manifold_);
    }

    void processCollision(const btCollisionObjectWrapper* w0, const btCollisionObjectWrapper* w1, const btDispatcherInfo&,
                          btManifoldResult* result) override {
        const btCollisionObjectWrapper* ground = groundFirst_ ? w0 : w1;
        const btCollisionObjectWrapper* body = groundFirst_ ? w1 : w0;
        if (!manifold_) manifold_ = m_dispatcher->getNewManifold(w0->getCollisionObject(), w1->getCollisionObject());
        result->setPersistentManifold(manifold_);
        Points points(*this, *ground, *body, *result);
        btVector3 lo, hi;
        const btTransform& groundPose = ground->getWorldTransform();
        points.shape->getAabb(groundPose.inverseTimes(body->getWorldTransform()), lo, hi);
        const btVector3 reach(points.threshold, points.threshold, points.threshold);
        static_cast<const btConcaveShape*>(ground->getCollisionShape())->processAllTriangles(&points, lo - reach, hi + reach);
        if (manifold_->getNumContacts()) result->refreshContactPoints();
    }

    btScalar calculateTimeOfImpact(btCollisionObject*, btCollisionObject*, const btDispatcherInfo&,
                                   btManifoldResult*) override {
        return 1;
    }

    void getAllContactManifolds(btManifoldArray& manifolds) override {
        if (manifold_) manifolds.push_back(manifold_);
    }

    // Only the ground is solid: any other concave shape of the same type (a standing mesh with
    // walls and a roof, where a point under one triangle may lie above another) keeps Bullet's
    // own contacts.
    struct CreateFunc : btCollisionAlgorithmCreateFunc {
        explicit CreateFunc(bool groundFirst) { m_swapped = groundFirst; }
        btCollisionAlgorithm* CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& ci,
                                                       const btCollisionObjectWrapper* w0,
                                                       const btCollisionObjectWrapper* w1) override {
            if (!IsGround(m_swapped ? *w0 : *w1)) {
                if (m_swapped) return swappedConcave.CreateCollisionAlgorithm(ci, w0, w1);
                return concave.CreateCollisionAlgorithm(ci, w0, w1);
            }
            void* mem = ci.m_dispatcher1->allocateCollisionAlgorithm(sizeof(SolidGroundAlgorithm));
            return new (mem) SolidGroundAlgorithm(ci, w0, w1, m_swapped);
        }
        btConvexConcaveCollisionAlgorithm::CreateFunc concave;
        btConvexConcaveCollisionAlgorithm::SwappedCreateFunc swappedConcave;
    };

private:
    // Walks the triangles under the shape, in the ground's own frame (its up is +y).
    struct Points : btTriangleCallback {
        Points(SolidGroundAlgorithm& a, const btCollisionObjectWrapper& g, const btCollisionObjectWrapper& b,
               btManifoldResult& r)
            : algorithm(a), ground(g), result(r),
              shape(static_cast<const btConvexShape*>(b.getCollisionShape())),
              toGround(g.getWorldTransform().inverseTimes(b.getWorldTransform())),
              threshold(a.manifold_->getContactBreakingThreshold()) {
            // A box's corners are its outline; a hull's points lie inside it by the margin.
            if (shape->isPolyhedral()) {
                const auto* poly = static_cast<const btPolyhedralConvexShape*>(shape);
                margin = shape->getShapeType() == BOX_SHAPE_PROXYTYPE ? 0 : shape->getMargin();
                for (int i = 0; i < poly->getNumVertices(); ++i) {
                    btVector3 v;
                    poly->getVertex(i, v);
                    corners.push_back(toGround * v);
                }
            }
        }

        void processTriangle(btVector3* t, int partId, int index) override {
            btVector3 up = (t[1] - t[0]).cross(t[2] - t[0]);
            if (up.y() < 0) up = -up;
            const btScalar length = up.length();
            // A wall of the grid (or a degenerate triangle) has no ground to stand on.
            if (!(length > 0) || up.y() < btScalar(1e-3) * length) return;
            up /= length;
            // The shape's lowest point against this triangle, then its corners.
            const btVector3 lowest =
                toGround * shape->localGetSupportingVertex(toGround.getBasis().transpose() * -up);
            Touch(t, up, lowest, partId, index);
            for (int i = 0; i < corners.size(); ++i) Touch(t, up, corners[i] - up * margin, partId, index);
        }

        // A point of the shape lying under the triangle (straight below, as every point under a
        // heightfield lies under one triangle) and deep or near enough is a contact.
        void Touch(const btVector3* t, const btVector3& up, const btVector3& p, int partId, int index) {
            const btScalar depth = (p - t[0]).dot(up);
            if (depth > threshold) return;
            // Where p falls in the triangle seen from above: barycentric weights in x and z.
            const btScalar d = (t[1].x() - t[0].x()) * (t[2].z() - t[0].z()) - (t[2].x() - t[0].x()) * (t[1].z() - t[0].z());
            if (d == 0) return;
            const btScalar px = p.x() - t[0].x(), pz = p.z() - t[0].z();
            const btScalar u = (px * (t[2].z() - t[0].z()) - (t[2].x() - t[0].x()) * pz) / d;
            const btScalar v = ((t[1].x() - t[0].x()) * pz - px * (t[1].z() - t[0].z())) / d;
            constexpr btScalar edge = btScalar(-1e-5);
            if (u < edge || v < edge || u + v > 1 - edge) return;
            const btTransform& pose = ground.getWorldTransform();
            const btVector3 normal = pose.getBasis() * up;
            const btVector3 onBody = pose * p, onGround = pose * (p - up * depth);
            if (algorithm.groundFirst_) {
                result.setShapeIdentifiersA(partId, index);
                result.addContactPoint(-normal, onBody, depth);
            } else {
                result.setShapeIdentifiersB(partId, index);
                result.addContactPoint(normal, onGround, depth);
            }
        }

        SolidGroundAlgorithm& algorithm;
        const btCollisionObjectWrapper& ground;
        btManifoldResult& result;
        const btConvexShape* shape;
        btTransform toGround;
        btScalar threshold;
        btScalar margin = 0;
        btAlignedObjectArray<btVector3> corners;
    };

    btPersistentManifold* manifold_ = nullptr;
    bool groundFirst_;
};

// A grid's cells in parts of 128 x 128 (or more, for a grid of more than 1,024 such parts: a
// compressed BVH tells a triangle by its part in 10 bits and its index in 21).
struct GroundMesh : btTriangleIndexVertexArray {
    std::vector<std::vector<btScalar>> vertices;
    std::vector<std::vector<int>> indices;
};

}  // namespace

std::unique_ptr<btStridingMeshInterface> GroundTriangles(const float* heights, int resolutionX, int resolutionZ,
                                                         btVector3 spacing) {
    const int cellsX = resolutionX - 1, cellsZ = resolutionZ - 1;
    if (cellsX < 1 || cellsZ < 1) return nullptr;
    int part = 128;
    auto parts = [&](int cells) { return (cells + part - 1) / part; };
    while (static_cast<long long>(parts(cellsX)) * parts(cellsZ) > 1024) part *= 2;
    if (static_cast<long long>(part) * part * 2 > (1 << 21)) return nullptr;
    auto mesh = std::make_unique<GroundMesh>();
    for (int z0 = 0; z0 < cellsZ; z0 += part)
        for (int x0 = 0; x0 < cellsX; x0 += part) {
            const int nx = std::min(part, cellsX - x0), nz = std::min(part, cellsZ - z0);
            std::vector<btScalar>& v = mesh->vertices.emplace_back();
            std::vector<int>& t = mesh->indices.emplace_back();
            v.reserve(static_cast<size_t>(nx + 1) * (nz + 1) * 3);
            for (int z = z0; z <= z0 + nz; ++z)
                for (int x = x0; x <= x0 + nx; ++x) {
                    const float h = heights[static_cast<size_t>(z) * resolutionX + x];
                    v.insert(v.end(), {x * spacing.x(), std::isfinite(h) ? h * spacing.y() : 0, z * spacing.z()});
                }
            // Each cell split along its diagonal from (x, z) to (x + 1, z + 1), as the terrain mesh is.
            t.reserve(static_cast<size_t>(nx) * nz * 6);
            for (int z = 0; z < nz; ++z)
                for (int x = 0; x < nx; ++x) {
                    const int a = z * (nx + 1) + x, b = a + 1, c = a + nx + 1, d = c + 1;
                    t.insert(t.end(), {a, d, b, a, c, d});
                }
            btIndexedMesh m;
            m.m_numTriangles = nx * nz * 2;
            m.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(t.data());
            m.m_triangleIndexStride = 3 * sizeof(int);
            m.m_numVertices = (nx + 1) * (nz + 1);
            m.m_vertexBase = reinterpret_cast<const unsigned char*>(v.data());
            m.m_vertexStride = 3 * sizeof(btScalar);
            mesh->addIndexedMesh(m, PHY_INTEGER);
        }
    return mesh;
}

void MarkAsGround(btCollisionShape& shape) { shape.setUserIndex(kGroundShape); }

void UseSolidGround(btCollisionDispatcher& dispatcher, int groundType) {
    static SolidGroundAlgorithm::CreateFunc bodyFirst(false), groundFirst(true);
    for (int type = 0; type < CONCAVE_SHAPES_START_HERE; ++type) {
        if (type == TRIANGLE_SHAPE_PROXYTYPE) continue;
        dispatcher.registerCollisionCreateFunc(type, groundType, &bodyFirst);
        dispatcher.registerCollisionCreateFunc(groundType, type, &groundFirst);
    }
}

}  // namespace engine
