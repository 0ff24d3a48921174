#pragma once
// The scene's look helpers: simple shapes with a colour, placed under a parent.
//
// Every shape of one kind shares one mesh (a unit shape scaled by its object), and every
// shape of one colour shares one material, so that the scene stays light however many cups,
// waffles or candies it holds. A renderer gets a material of its own only where game logic
// recolours it later (OwnPaint).

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "platform/fwd.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/scene/object.h"

namespace scene {

// A colour from 8-bit channels.
constexpr rt::Color Rgb(int r, int g, int b, int a = 255) {
    return rt::Color::FromBytes(r, g, b, a);
}

// Where a shape sits in its parent: position, size (box edges; diameters and height of round
// shapes; the scale of meshes) and Euler rotation in degrees.
struct Place {
    constexpr Place(rt::Vector3 position_ = {}, rt::Vector3 size_ = {1, 1, 1},
                    rt::Vector3 euler_ = {})
        : position(position_), size(size_), euler(euler_) {}
    rt::Vector3 position;
    rt::Vector3 size;
    rt::Vector3 euler;
};

// A copy of `mesh` moved by `transform` (positions and normals).
std::shared_ptr<rt::Mesh> Transformed(const rt::Mesh& mesh, const rt::Matrix4x4& transform);
// One single-submesh mesh holding all the parts as they are.
std::shared_ptr<rt::Mesh> Merged(const std::vector<std::shared_ptr<rt::Mesh>>& parts);
// One mesh holding the parts as they are, each part its own submesh in order (a material
// each).
std::shared_ptr<rt::Mesh> Layered(const std::vector<std::shared_ptr<rt::Mesh>>& parts);
// An open box (a crate, a basket, a tray): a floor and four walls of `wall` thickness, the
// floor at y 0 and the rim at y size.y.
std::shared_ptr<rt::Mesh> MakeOpenBox(rt::Vector3 size, float wall);

// Sets the layer of an object and everything below it.
void SetLayerRecursively(rt::GameObject& object, int layer);

class Shapes {
public:
    explicit Shapes(rt::Scene& scene) : scene_(scene) {}
    Shapes(const Shapes&) = delete;
    Shapes& operator=(const Shapes&) = delete;

    rt::Scene& GetScene() const { return scene_; }

    // An object without looks (a group, a pivot, a marker) at a local pose.
    rt::GameObject& Group(rt::GameObject* parent, std::string name, rt::Vector3 position = {},
                          rt::Vector3 euler = {});

    // Unit shapes scaled to `place.size`.
    rt::GameObject& Box(rt::GameObject& parent, std::string name, const Place& place, rt::Color c);
    rt::GameObject& Sphere(rt::GameObject& parent, std::string name, const Place& place,
                           rt::Color c);
    // Along y.
    rt::GameObject& Cylinder(rt::GameObject& parent, std::string name, const Place& place,
                             rt::Color c);
    // Along y, base at -size.y / 2.
    rt::GameObject& Cone(rt::GameObject& parent, std::string name, const Place& place, rt::Color c);
    // Along y; the hemispheres keep their round shape for the larger of size.x and size.z.
    rt::GameObject& Capsule(rt::GameObject& parent, std::string name, const Place& place,
                            rt::Color c);
    // A ring about y of radius size.x / 2 to the tube centre; `tube` is the tube radius as a
    // share of that radius.
    rt::GameObject& Torus(rt::GameObject& parent, std::string name, const Place& place, float tube,
                          rt::Color c);
    // A thin panel facing -z (towards the cameras) drawn in its own colour, unlit and without a
    // shadow: for faces the high sun leaves in shade.
    rt::GameObject& Panel(rt::GameObject& parent, std::string name, rt::Vector3 centre,
                          rt::Vector2 size, rt::Color c);
    // Any mesh (scaled by place.size) with a material.
    rt::GameObject& Shape(rt::GameObject& parent, std::string name, const Place& place,
                          std::shared_ptr<rt::Mesh> mesh, std::shared_ptr<rt::Material> material);

    // The unit meshes of Box, Sphere, Cylinder and Cone, for shapes with a material of their own.
    std::shared_ptr<rt::Mesh> BoxMesh();
    std::shared_ptr<rt::Mesh> SphereMesh();
    std::shared_ptr<rt::Mesh> CylinderMesh();
    std::shared_ptr<rt::Mesh> ConeMesh();

    // A mesh made once under `key` and shared from then on.
    std::shared_ptr<rt::Mesh> Mesh(const std::string& key,
                                   const std::function<std::shared_ptr<rt::Mesh>()>& make);
    // A texture made once under `key` and shared from then on.
    std::shared_ptr<const rt::Texture> Texture(
        const std::string& key, const std::function<std::shared_ptr<const rt::Texture>()>& make);
    // A surface of revolution (see rt::MakeLathe), shared under `key`.
    std::shared_ptr<rt::Mesh> Lathe(const std::string& key,
                                    const std::vector<rt::Vector2>& profile);

    // The material shared by every shape of this colour and shader.
    std::shared_ptr<rt::Material> Paint(rt::Color c, rt::ShaderKind shader = rt::ShaderKind::Lit);
    // A material of its own, for a renderer that game logic recolours.
    static std::shared_ptr<rt::Material> OwnPaint(rt::Color c,
                                                  rt::ShaderKind shader = rt::ShaderKind::Lit);

private:
    rt::GameObject& Placed(rt::GameObject* parent, std::string name, const Place& place);

    rt::Scene& scene_;
    std::map<std::string, std::shared_ptr<rt::Mesh>> meshes_;
    std::map<std::string, std::shared_ptr<const rt::Texture>> textures_;
    std::map<std::tuple<uint32_t, int>, std::shared_ptr<rt::Material>> paints_;
};

// The renderer of a shape (every shape made by Shapes has one).
rt::MeshRenderer& RendererOf(rt::GameObject& shape);

}  // namespace scene
