#include <algorithm>
#include <cmath>

#include "platform/physics/physics_internal.h"

namespace rt {

namespace {

// Degenerate sizes would make Bullet divide by zero; anything smaller is treated as this.
constexpr float kMinExtent = 1e-4f;
constexpr float kDefaultMargin = 0.04f;

BuiltShape Built(std::unique_ptr<btCollisionShape> shape, Vector3 origin = {}) {
    BuiltShape b;
    b.shape = std::move(shape);
    b.origin = origin;
    return b;
}

BuiltShape Refused(const char* problem) {
    BuiltShape b;
    b.problem = problem;
    return b;
}

Vector3 Abs(const Vector3& v) {
    return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)};
}

std::unique_ptr<btCollisionShape> Box(const Vector3& size, const Vector3& scale) {
    Vector3 half =
        Vector3::Max(Abs(Vector3::Scale(size, scale)) * 0.5f, {kMinExtent, kMinExtent, kMinExtent});
    auto box = std::make_unique<btBoxShape>(ToBt(half));
    // A box's margin lies inside its faces; it must not exceed the thinnest half extent, or
    // Bullet's inner box turns inside out (thin boards, knife planes).
    box->setMargin(std::min(kDefaultMargin, 0.5f * std::min({half.x, half.y, half.z})));
    return box;
}

std::unique_ptr<btCollisionShape> Sphere(float radius, const Vector3& scale) {
    Vector3 s = Abs(scale);
    return std::make_unique<btSphereShape>(
        std::max(kMinExtent, radius * std::max({s.x, s.y, s.z})));
}

std::unique_ptr<btCollisionShape> Capsule(float radius, float height, int axis,
                                          const Vector3& scale) {
    Vector3 s = Abs(scale);
    axis = std::clamp(axis, 0, 2);
    float across = axis == 0   ? std::max(s.y, s.z)
                   : axis == 1 ? std::max(s.x, s.z)
                               : std::max(s.x, s.y);
    float r = std::max(kMinExtent, radius * across);
    float cylinder = std::max(0.0f, height * s[axis] - 2 * r);
    if (axis == 0) return std::make_unique<btCapsuleShapeX>(r, cylinder);
    if (axis == 2) return std::make_unique<btCapsuleShapeZ>(r, cylinder);
    return std::make_unique<btCapsuleShape>(r, cylinder);
}

// Bullet adds a hull's margin outside its points; the default 0.04 would float small food
// visibly above what it rests on.
constexpr float kHullMargin = 0.01f;

BuiltShape Hull(const Mesh& mesh, const Vector3& scale) {
    Vector3 lo = Vector3::Scale(mesh.vertices[0], scale), hi = lo;
    for (const Vector3& v : mesh.vertices) {
        lo = Vector3::Min(lo, Vector3::Scale(v, scale));
        hi = Vector3::Max(hi, Vector3::Scale(v, scale));
    }
    Vector3 middle = (lo + hi) * 0.5f;
    auto hull = std::make_unique<btConvexHullShape>();
    for (const Vector3& v : mesh.vertices)
        hull->addPoint(ToBt(Vector3::Scale(v, scale) - middle), false);
    hull->recalcLocalAabb();
    hull->optimizeConvexHull();
    hull->setMargin(kHullMargin);
    return Built(std::move(hull), middle);
}

// A static triangle mesh that owns its triangles: the storage base is filled before the
// shape base builds its tree over it, and outlives it.
struct TriangleStorage {
    btTriangleMesh triangles;
    TriangleStorage(const Mesh& mesh, const Vector3& scale) {
        auto at = [&](uint32_t i) { return ToBt(Vector3::Scale(mesh.vertices[i], scale)); };
        for (const std::vector<uint32_t>& sub : mesh.submeshes)
            for (size_t i = 0; i + 2 < sub.size(); i += 3)
                triangles.addTriangle(at(sub[i]), at(sub[i + 1]), at(sub[i + 2]));
    }
};

class OwnedTriangleMesh : private TriangleStorage, public btBvhTriangleMeshShape {
public:
    OwnedTriangleMesh(const Mesh& mesh, const Vector3& scale)
        : TriangleStorage(mesh, scale), btBvhTriangleMeshShape(&triangles, true) {}
};

BuiltShape MeshShape(const ShapeKey& key) {
    const Mesh* mesh = key.desc.mesh.get();
    if (!mesh || mesh->vertices.empty()) return {};
    if (!mesh->IsValid())
        return Refused(
            "its mesh is invalid (an index out of range or arrays of different lengths)");
    if (key.desc.convex) return Hull(*mesh, key.scale);
    if (key.onBody) return Refused("a mesh that is not convex cannot move with a body; set convex");
    if (mesh->TriangleCount() == 0) return {};
    return Built(std::make_unique<OwnedTriangleMesh>(*mesh, key.scale));
}

}  // namespace

BuiltShape BuildShape(const ShapeKey& key) {
    const ShapeDesc& d = key.desc;
    switch (d.kind) {
        case ShapeDesc::Kind::Box:
            return Built(Box(d.size, key.scale));
        case ShapeDesc::Kind::Sphere:
            return Built(Sphere(d.radius, key.scale));
        case ShapeDesc::Kind::Capsule:
            return Built(Capsule(d.radius, d.height, d.direction, key.scale));
        case ShapeDesc::Kind::Mesh:
            return MeshShape(key);
    }
    return {};
}

}  // namespace rt
