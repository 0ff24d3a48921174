/*
 * Builds scene objects from a small set of unit meshes that are sized by each object's scale. A
 * shape method fetches its mesh by key and its material by colour and shader from caches held in
 * `Shapes`, then `Shape` creates the posed object and attaches both. Because cached meshes and
 * materials are shared, editing one changes every object that uses it; `OwnPaint` gives a separate
 * material for such cases. The free functions work on mesh data alone and return new meshes that
 * can be handed to `Shape`.
 */
#include "scene/shapes.h"

#include <algorithm>
#include <cmath>

#include "platform/render/mesh_generators.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/scene.h"

namespace scene {

namespace {

// Tessellation of the unit shapes: round enough at the play field's scale, cheap to draw.
constexpr int kRoundSegments = 24;
// Half the round segments, since rings span 180 degrees and segments 360: both come to steps of 15
// degrees.
constexpr int kSphereRings = 12;
constexpr int kTubeSegments = 10;
// A fill light for lit shapes: the sun stands almost straight above the play field, so faces
// turned towards the camera would get only the dim ambient light; each shared material glows
// with this share of its own colour (logic that recolours a material sets its own).
constexpr float kFillLight = 0.14f;

// Makes the colour part of the `Paint` key, red in the top byte and alpha in the lowest: opaque
// red gives 0xFF0000FF. Colours that round to the same 8-bit channels share a key. The channels
// are widened before shifting, as a byte shifted by 24 could overflow a signed int.
uint32_t PackColor(rt::Color c) {
    rt::Color32 b = c.ToColor32();
    return (uint32_t{b.r} << 24) | (uint32_t{b.g} << 16) | (uint32_t{b.b} << 8) | b.a;
}

}  // namespace

// Works on a copy, so a cached mesh may be passed in without harm to its other users.
std::shared_ptr<rt::Mesh> Transformed(const rt::Mesh& mesh, const rt::Matrix4x4& transform) {
    auto out = std::make_shared<rt::Mesh>(mesh);
    // Normals need the inverse transpose to stay perpendicular to the surface under uneven
    // scaling; with scale (2, 1, 1) a normal along (1, 1, 0) turns to (0.5, 1, 0). The transform
    // must therefore be invertible, with no axis scaled to zero.
    const rt::Matrix4x4 normalMatrix = transform.Inverse().Transposed();
    for (rt::Vector3& v : out->vertices)
        v = transform.MultiplyPoint3x4(v);
    for (rt::Vector3& n : out->normals)
        n = normalMatrix.MultiplyVector(n).Normalized();
    out->MarkChanged();
    return out;
}

namespace {

// The parts in one mesh: all in one submesh, or each in its own.
std::shared_ptr<rt::Mesh> Joined(const std::vector<std::shared_ptr<rt::Mesh>>& parts,
                                 bool submeshEach) {
    auto out = std::make_shared<rt::Mesh>();
    out->submeshes.resize(submeshEach ? parts.size() : 1);
    for (size_t p = 0; p < parts.size(); ++p) {
        const rt::Mesh& part = *parts[p];
        // Taken before this part's vertices are appended, because its indices count from its own
        // first vertex. After a first part of 24 vertices, index 5 of the second becomes 29.
        const auto base = static_cast<uint32_t>(out->vertices.size());
        out->vertices.insert(out->vertices.end(), part.vertices.begin(), part.vertices.end());
        // Normals and uv run parallel to the vertices. A part with fewer of either would shift
        // those of the parts after it.
        out->normals.insert(out->normals.end(), part.normals.begin(), part.normals.end());
        out->uv.insert(out->uv.end(), part.uv.begin(), part.uv.end());
        std::vector<uint32_t>& into = out->submeshes[submeshEach ? p : 0];
        // A part's own submeshes are flattened into one here, so layering an already layered mesh
        // loses its inner division.
        for (const auto& submesh : part.submeshes)
            for (uint32_t index : submesh)
                into.push_back(base + index);
    }
    out->MarkChanged();
    return out;
}

}  // namespace

std::shared_ptr<rt::Mesh> Merged(const std::vector<std::shared_ptr<rt::Mesh>>& parts) {
    return Joined(parts, false);
}

// Part p becomes submesh p, which allows a material per part. `Shape` sets just one material, so
// the others are up to the caller.
std::shared_ptr<rt::Mesh> Layered(const std::vector<std::shared_ptr<rt::Mesh>>& parts) {
    return Joined(parts, true);
}

// The origin is the middle of the underside and the top is open. The z walls are shortened to fit
// between the x walls: size (4, 2, 3) with wall 0.5 puts the x walls at x = -1.75 and 1.75 and
// makes the z walls 3 long. `wall` must stay below half of the width and depth.
std::shared_ptr<rt::Mesh> MakeOpenBox(rt::Vector3 size, float wall) {
    auto slab = [](rt::Vector3 centre, rt::Vector3 extent) {
        return Transformed(*rt::MakeBox(extent), rt::Matrix4x4::Translate(centre));
    };
    const float h = size.y, x = size.x / 2, z = size.z / 2;
    return Merged({
        slab({0, wall / 2, 0}, {size.x, wall, size.z}),
        slab({-x + wall / 2, h / 2, 0}, {wall, h, size.z}),
        slab({x - wall / 2, h / 2, 0}, {wall, h, size.z}),
        slab({0, h / 2, -z + wall / 2}, {size.x - 2 * wall, h, wall}),
        slab({0, h / 2, z - wall / 2}, {size.x - 2 * wall, h, wall}),
    });
}

// Reaches only the children present at the time of the call, so call it once the subtree is
// complete.
void SetLayerRecursively(rt::GameObject& object, int layer) {
    object.SetLayer(layer);
    for (rt::GameObject* child : object.Children())
        SetLayerRecursively(*child, layer);
}

// An empty object at scale 1, so children keep their own sizes. A null parent puts it at the root
// of the scene.
rt::GameObject& Shapes::Group(rt::GameObject* parent, std::string name, rt::Vector3 position,
                              rt::Vector3 euler) {
    return Placed(parent, std::move(name), {position, {1, 1, 1}, euler});
}

rt::GameObject& Shapes::Placed(rt::GameObject* parent, std::string name, const Place& place) {
    rt::GameObject& object = scene_.CreateObject(std::move(name), parent);
    // The size becomes the local scale, which children inherit; put parts under a `Group` rather
    // than under a sized shape.
    object.SetLocalPose(place.position, rt::Quaternion::Euler(place.euler), place.size);
    return object;
}

rt::GameObject& Shapes::Shape(rt::GameObject& parent, std::string name, const Place& place,
                              std::shared_ptr<rt::Mesh> mesh,
                              std::shared_ptr<rt::Material> material) {
    rt::GameObject& object = Placed(&parent, std::move(name), place);
    object.AddComponent<rt::MeshFilter>().mesh = std::move(mesh);
    object.AddComponent<rt::MeshRenderer>().materials = {std::move(material)};
    return object;
}

std::shared_ptr<rt::Mesh> Shapes::BoxMesh() {
    return Mesh("box", [] { return rt::MakeBox({1, 1, 1}); });
}

// Radius 0.5 makes the diameter 1, so a place's size reads directly as the full extent along each
// axis. The cylinder and cone follow the same rule.
std::shared_ptr<rt::Mesh> Shapes::SphereMesh() {
    return Mesh("sphere", [] { return rt::MakeSphere(0.5f, kRoundSegments, kSphereRings); });
}

std::shared_ptr<rt::Mesh> Shapes::CylinderMesh() {
    return Mesh("cylinder", [] { return rt::MakeCylinder(0.5f, 1, kRoundSegments); });
}

std::shared_ptr<rt::Mesh> Shapes::ConeMesh() {
    return Mesh("cone", [] { return rt::MakeCone(0.5f, 1, kRoundSegments); });
}

rt::GameObject& Shapes::Box(rt::GameObject& parent, std::string name, const Place& place,
                            rt::Color c) {
    return Shape(parent, std::move(name), place, BoxMesh(), Paint(c));
}

rt::GameObject& Shapes::Sphere(rt::GameObject& parent, std::string name, const Place& place,
                               rt::Color c) {
    return Shape(parent, std::move(name), place, SphereMesh(), Paint(c));
}

rt::GameObject& Shapes::Cylinder(rt::GameObject& parent, std::string name, const Place& place,
                                 rt::Color c) {
    return Shape(parent, std::move(name), place, CylinderMesh(), Paint(c));
}

rt::GameObject& Shapes::Cone(rt::GameObject& parent, std::string name, const Place& place,
                             rt::Color c) {
    return Shape(parent, std::move(name), place, ConeMesh(), Paint(c));
}

rt::GameObject& Shapes::Capsule(rt::GameObject& parent, std::string name, const Place& place,
                                rt::Color c) {
    // One mesh per length-to-width ratio (in steps of 0.1), so that the caps stay round.
    const float width = std::max({std::fabs(place.size.x), std::fabs(place.size.z), 1e-3f});
    // Size (0.4, 1, 0.4) gives ratio 2.5. A capsule shorter than it is wide uses ratio 1, a ball
    // that the y scale then flattens.
    const float ratio = std::max(1.0f, std::round(std::fabs(place.size.y) / width * 10) / 10);
    auto mesh = Mesh("capsule" + std::to_string(static_cast<int>(ratio * 10)),
                     [ratio] { return rt::MakeCapsule(0.5f, ratio, kRoundSegments); });
    Place scaled = place;
    // The mesh is already `ratio` high, so the scale makes up only the rest: 1 / 2.5 = 0.4, equal
    // to the width, and the height comes out as asked.
    scaled.size.y = place.size.y / ratio;
    return Shape(parent, std::move(name), scaled, mesh, Paint(c));
}

rt::GameObject& Shapes::Torus(rt::GameObject& parent, std::string name, const Place& place,
                              float tube, rt::Color c) {
    // `tube` is a share of the 0.5 radius, kept in whole percent so that near-equal tubes share a
    // mesh: 0.2 gives 20 percent, a tube radius of 0.1.
    const int percent = std::clamp(static_cast<int>(std::round(tube * 100)), 1, 100);
    auto mesh = Mesh("torus" + std::to_string(percent), [percent] {
        return rt::MakeTorus(0.5f, 0.5f * percent / 100.0f, kRoundSegments, kTubeSegments);
    });
    return Shape(parent, std::move(name), place, mesh, Paint(c));
}

rt::GameObject& Shapes::Panel(rt::GameObject& parent, std::string name, rt::Vector3 centre,
                              rt::Vector2 size, rt::Color c) {
    rt::GameObject& panel = Shape(parent, std::move(name), {centre, {size.x, size.y, 0.02f}},
                                  BoxMesh(), Paint(c, rt::ShaderKind::Unlit));
    RendererOf(panel).castShadows = false;
    return panel;
}

// The key alone decides: `make` runs only for a new key and is ignored afterwards, so the key must
// name everything that affects the geometry.
std::shared_ptr<rt::Mesh> Shapes::Mesh(const std::string& key,
                                       const std::function<std::shared_ptr<rt::Mesh>()>& make) {
    auto [it, added] = meshes_.try_emplace(key);
    if (added) it->second = make();
    return it->second;
}

std::shared_ptr<const rt::Texture> Shapes::Texture(
    const std::string& key, const std::function<std::shared_ptr<const rt::Texture>()>& make) {
    auto [it, added] = textures_.try_emplace(key);
    if (added) it->second = make();
    return it->second;
}

std::shared_ptr<rt::Mesh> Shapes::Lathe(const std::string& key,
                                        const std::vector<rt::Vector2>& profile) {
    // The prefix keeps a caller's key from meeting built-in ones such as "box". A different
    // profile under a used key returns the earlier mesh.
    return Mesh("lathe:" + key, [&] { return rt::MakeLathe(profile, kRoundSegments); });
}

// Shared by every shape of this colour and shader, so do not recolour the result for a single
// object.
std::shared_ptr<rt::Material> Shapes::Paint(rt::Color c, rt::ShaderKind shader) {
    auto [it, added] = paints_.try_emplace({PackColor(c), static_cast<int>(shader)});
    if (added) it->second = OwnPaint(c, shader);
    return it->second;
}

std::shared_ptr<rt::Material> Shapes::OwnPaint(rt::Color c, rt::ShaderKind shader) {
    auto material = std::make_shared<rt::Material>(c, shader);
    // Adds the fill light to lit materials only: a channel of 0.5 glows with 0.07. Unlit ones
    // already show their full colour.
    if (shader != rt::ShaderKind::Unlit)
        material->SetColor("_EmissionColor", rt::Color{c.r, c.g, c.b, 1} * kFillLight);
    return material;
}

// The object must carry a mesh renderer, as those from `Shape` do; a plain `Group` has none and
// the dereference would fail.
rt::MeshRenderer& RendererOf(rt::GameObject& shape) {
    return *shape.GetComponent<rt::MeshRenderer>();
}

}  // namespace scene
