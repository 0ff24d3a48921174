#pragma once
// The food builders behind BuildFoods, and what they share.
//
// A food item of the FoodObject kinds is one object with the body and the collider; child 0 is
// its model, recoloured as it cooks; child 1 the fried look of a shrimp, onion or doughnut. The
// model of every kind the boards cut is one closed mesh whose surface colours come from a
// texture painted over its u (around) and v (along its profile), lying along x so that the
// knife cuts it into rounds, with a ResetSliceObj on it. A meat or salmon piece is its root
// with child 0 the rig (the main body, carrying the behaviour, and its bones; a salmon's fried
// look is the main body's child 4) and child 1 the look.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/scene/scene.h"
#include "scene/scene_build.h"

namespace FoodInfo {
enum class FoodName : int32_t;
}

namespace scene::foods {

// A texture of `width` x `height` pixels whose colour at (u, v) (0..1 each, v from the
// bottom) is `paint(u, v)`.
std::shared_ptr<const rt::Texture> Skin(int width, int height,
                                        const std::function<rt::Color32(float u, float v)>& paint);

// A puff of grey smoke rising from where it is spawned, gone once its particles are.
rt::Prefab SmokePuff();

// A FoodObject item of `kind` at `at` under `foods`: shrimp, paprika, tomato, onion, doughnut,
// mango, kiwi, strawberry, the dough bowl or a sugar.
void BuildProduce(BuildContext& build, rt::GameObject& foods, FoodInfo::FoodName kind,
                  std::string name, rt::Vector3 at);

}  // namespace scene::foods
