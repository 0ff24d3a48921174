#pragma once
// Components that draw: sprites and the sun. (Meshes, particles and interface widgets have
// their own headers.)

#include <memory>

#include "platform/scene/object.h"

namespace rt {

struct Sprite;

// A flat picture in the world, facing the camera's -z, one world unit per 100 sprite pixels.
class SpriteRenderer : public Component {
public:
    ~SpriteRenderer() override;

    std::shared_ptr<const Sprite> sprite;
    Color color = Color::White();
    // Larger orders draw on top of smaller ones at the same depth.
    int sortingOrder = 0;

protected:
    void OnAttach() override;
};

enum class LightType { Directional };

// The sun: a directional light shining along its object's forward (+z) direction.
class Light : public Component {
public:
    ~Light() override;

    LightType type = LightType::Directional;
    Color color = Color::White();
    float intensity = 1;
    // 0 no shadows, 1 fully dark shadows.
    float shadowStrength = 1;

protected:
    void OnAttach() override;
};

}  // namespace rt
