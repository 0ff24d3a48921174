#pragma once
// Factories of tweens, one per kind of target, all on the one core of tween.h. Each starts a
// tween now (it first advances in the next frame) and returns its handle. Tweens of an object
// or component end silently when it is destroyed; material tweens hold their material.
//
//   rt::tween::LocalRotate(lid, {90, 0, 0}, 0.3f).SetEase(rt::Ease::Linear);
//   rt::tween::FillAmount(image, 1, 0.8f).SetEase(rt::Ease::Linear);

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/math/math.h"
#include "platform/tween/tween.h"

namespace rt {

class Camera;
class Material;
class SpriteRenderer;

namespace tween {

// --- generic: any value reached through a getter and a setter -------------------------------
// The getter is read once, when the tween starts; the setter runs on every advance. Neither is
// called after `owner` is destroyed. Used for interface targets (image colour and fill, text
// colour, anchored position) and custom values.
Tween FloatTo(const TweenOwner& owner, std::function<float()> get, std::function<void(float)> set,
              float end, float duration);
Tween Vector2To(const TweenOwner& owner, std::function<Vector2()> get,
                std::function<void(Vector2)> set, Vector2 end, float duration);
Tween Vector3To(const TweenOwner& owner, std::function<Vector3()> get,
                std::function<void(const Vector3&)> set, const Vector3& end, float duration);
// All four channels; fade only alpha with FloatTo.
Tween ColorTo(const TweenOwner& owner, std::function<Color()> get,
              std::function<void(const Color&)> set, const Color& end, float duration);
// Moves from the getter's value through `points` along straight segments at constant speed;
// the easing applies to the progress over the whole path.
Tween PathTo(const TweenOwner& owner, std::function<Vector3()> get,
             std::function<void(const Vector3&)> set, std::vector<Vector3> points, float duration);

// An empty sequence of `owner`, to fill in the same frame (see Sequence).
Sequence NewSequence(const TweenOwner& owner);

// --- object transforms ---------------------------------------------------------------------
// World position.
Tween Move(GameObject& object, const Vector3& end, float duration);
// One axis of the world position; the other axes stay free for other tweens.
Tween MoveX(GameObject& object, float end, float duration);
Tween MoveY(GameObject& object, float end, float duration);
Tween MoveZ(GameObject& object, float end, float duration);
// Local position, whole or one axis.
Tween LocalMove(GameObject& object, const Vector3& end, float duration);
Tween LocalMoveX(GameObject& object, float end, float duration);
Tween LocalMoveY(GameObject& object, float end, float duration);
Tween LocalMoveZ(GameObject& object, float end, float duration);
// Linear path through world (Path) or local (LocalPath) points, from the current position.
Tween Path(GameObject& object, std::vector<Vector3> points, float duration);
Tween LocalPath(GameObject& object, std::vector<Vector3> points, float duration);
// World (Rotate) or local (LocalRotate) rotation to Euler angles; each axis turns by its change
// wrapped into -180..180, so turning "to 360" from 0 does nothing.
Tween Rotate(GameObject& object, const Vector3& euler, float duration);
Tween LocalRotate(GameObject& object, const Vector3& euler, float duration);
// Local scale: to a vector, uniformly to (s, s, s), or one axis.
Tween Scale(GameObject& object, const Vector3& end, float duration);
Tween Scale(GameObject& object, float end, float duration);
Tween ScaleX(GameObject& object, float end, float duration);
Tween ScaleY(GameObject& object, float end, float duration);
Tween ScaleZ(GameObject& object, float end, float duration);

// --- materials (owned by `owner`: the engine, or an object to end with) ---------------------
// A colour property ("_Color", "_EmissionColor", ...), all four channels.
Tween MaterialColor(const TweenOwner& owner, std::shared_ptr<Material> material, const Color& end,
                    float duration, std::string property = "_Color");
// The alpha of a colour property only.
Tween MaterialFade(const TweenOwner& owner, std::shared_ptr<Material> material, float alpha,
                   float duration, std::string property = "_Color");
// The offset of a texture property.
Tween TextureOffset(const TweenOwner& owner, std::shared_ptr<Material> material, Vector2 end,
                    float duration, std::string property = "_MainTex");

// --- components ----------------------------------------------------------------------------
Tween SpriteColor(SpriteRenderer& sprite, const Color& end, float duration);
Tween SpriteFade(SpriteRenderer& sprite, float alpha, float duration);
Tween OrthoSize(Camera& camera, float end, float duration);
Tween FieldOfView(Camera& camera, float end, float duration);

}  // namespace tween
}  // namespace rt
