/*
 * Turns a target and an end value into a tween: each factory supplies a getter and a setter, and
 * Make wraps them to work on the four-number value the tween core uses, then hands the recipe to
 * the engine of the owner. Transform factories reach Make through Whole or Axis, while material,
 * sprite and camera factories write their own accessors. Accessors hold objects and components by
 * plain reference, which works because the same object is passed as the tween's owner and ends it;
 * materials are held by shared pointer instead, since their owner is separate.
 */
#include "platform/tween/tween_targets.h"

#include <type_traits>

#include "platform/engine.h"
#include "platform/render/camera.h"
#include "platform/render/material.h"
#include "platform/render/renderers.h"

namespace rt::tween {
namespace {

// How many slots of a TweenValue the type fills. Any type not named here counts as 4, so
// supporting another type means changing this, Pack and Unpack together.
template <class T>
constexpr int kComponents = std::is_same_v<T, float>     ? 1
                            : std::is_same_v<T, Vector2> ? 2
                            : std::is_same_v<T, Vector3> ? 3
                                                         : 4;

// Slots a type does not use are zero: 5 becomes {5, 0, 0, 0}. Unpack reads the slots in this same
// order.
TweenValue Pack(float v) {
    return {v, 0, 0, 0};
}
TweenValue Pack(Vector2 v) {
    return {v.x, v.y, 0, 0};
}
TweenValue Pack(const Vector3& v) {
    return {v.x, v.y, v.z, 0};
}
TweenValue Pack(const Color& c) {
    return {c.r, c.g, c.b, c.a};
}

template <class T>
T Unpack(const TweenValue& v) {
    // The branches must be chosen at compile time, because each returns a different type and only
    // the one matching T would compile.
    if constexpr (std::is_same_v<T, float>)
        return v[0];
    else if constexpr (std::is_same_v<T, Vector2>)
        return {v[0], v[1]};
    else if constexpr (std::is_same_v<T, Vector3>)
        return {v[0], v[1], v[2]};
    else
        return Color{v[0], v[1], v[2], v[3]};
}

// False for an empty std::function (or null pointer); lambdas are always callable.
template <class F>
bool Callable(const F& f) {
    // Tests constructible rather than convertible because std::function's conversion to bool is
    // explicit, and an implicit test would take an empty one for callable.
    if constexpr (std::is_constructible_v<bool, const F&>)
        return static_cast<bool>(f);
    else
        return true;
}

// The one way every factory builds a tween: typed accessors packed for the core. An empty
// accessor stays empty, so the engine refuses the tween instead of calling it.
template <class T, class Get, class Set>
Tween Make(const TweenOwner& owner, Get get, Set set, const T& end, float duration,
           TweenKind kind = TweenKind::Plain, std::vector<Vector3> path = {}) {
    TweenRecipe recipe;
    // The test has to come before wrapping: a lambda around an empty function would itself look
    // callable, and fail only when the core ran it.
    if (Callable(get)) recipe.get = [get = std::move(get)] { return Pack(get()); };
    if (Callable(set))
        recipe.set = [set = std::move(set)](const TweenValue& v) { set(Unpack<T>(v)); };
    recipe.end = Pack(end);
    recipe.components = kComponents<T>;
    recipe.kind = kind;
    recipe.path = std::move(path);
    // Passed on as given; no factory checks the range of a duration.
    recipe.duration = duration;
    return owner.GetEngine().Tweens().Create(owner, std::move(recipe));
}

// A vector property of an object's transform.
struct Property {
    // Plain function pointers, so a Property is a constant that accessors can copy. The lambdas
    // below convert to them only because they capture nothing.
    Vector3 (*get)(const GameObject&);
    void (*set)(GameObject&, const Vector3&);
};
constexpr Property kPosition{[](const GameObject& o) { return o.Position(); },
                             [](GameObject& o, const Vector3& v) { o.SetPosition(v); }};
constexpr Property kLocalPosition{[](const GameObject& o) { return o.LocalPosition(); },
                                  [](GameObject& o, const Vector3& v) { o.SetLocalPosition(v); }};
// The angle properties are tweened only whole, through Rotate and LocalRotate; no factory drives a
// single angle.
constexpr Property kEuler{[](const GameObject& o) { return o.EulerAngles(); },
                          [](GameObject& o, const Vector3& v) { o.SetEulerAngles(v); }};
constexpr Property kLocalEuler{[](const GameObject& o) { return o.LocalEulerAngles(); },
                               [](GameObject& o, const Vector3& v) { o.SetLocalEulerAngles(v); }};
constexpr Property kLocalScale{[](const GameObject& o) { return o.LocalScale(); },
                               [](GameObject& o, const Vector3& v) { o.SetLocalScale(v); }};

// The object is both owner and target. Each set writes all three axes, so it overwrites what an
// Axis tween of the same property wrote before it in that frame.
Tween Whole(GameObject& o, Property p, const Vector3& end, float duration,
            TweenKind kind = TweenKind::Plain, std::vector<Vector3> path = {}) {
    return Make<Vector3>(
        o, [&o, p] { return p.get(o); }, [&o, p](const Vector3& v) { p.set(o, v); }, end, duration,
        kind, std::move(path));
}

// One axis; the others are read fresh on every set, so other tweens may move them meanwhile.
Tween Axis(GameObject& o, Property p, int axis, float end, float duration) {
    return Make<float>(
        o, [&o, p, axis] { return p.get(o)[axis]; },
        [&o, p, axis](float v) {
            // With the position at (1, 2, 3), axis 1 and v = 5 this writes (1, 5, 3); if another
            // tween has just moved x to 4, it writes (4, 5, 3).
            Vector3 current = p.get(o);
            current[axis] = v;
            p.set(o, current);
        },
        end, duration);
}

// A missing material is a scene fault: say so once and make no tween.
bool HasMaterial(const TweenOwner& owner, const Material* material, const char* factory) {
    // Returns false after logging, and the caller then returns an empty Tween handle without
    // reaching the core.
    if (!material)
        owner.GetEngine().Log(std::string(factory) +
                              " ignored: no material; give the renderer one");
    return material != nullptr;
}

}  // namespace

Tween FloatTo(const TweenOwner& owner, std::function<float()> get, std::function<void(float)> set,
              float end, float duration) {
    return Make<float>(owner, std::move(get), std::move(set), end, duration);
}

Tween Vector2To(const TweenOwner& owner, std::function<Vector2()> get,
                std::function<void(Vector2)> set, Vector2 end, float duration) {
    return Make<Vector2>(owner, std::move(get), std::move(set), end, duration);
}

Tween Vector3To(const TweenOwner& owner, std::function<Vector3()> get,
                std::function<void(const Vector3&)> set, const Vector3& end, float duration) {
    return Make<Vector3>(owner, std::move(get), std::move(set), end, duration);
}

Tween ColorTo(const TweenOwner& owner, std::function<Color()> get,
              std::function<void(const Color&)> set, const Color& end, float duration) {
    return Make<Color>(owner, std::move(get), std::move(set), end, duration);
}

Tween PathTo(const TweenOwner& owner, std::function<Vector3()> get,
             std::function<void(const Vector3&)> set, std::vector<Vector3> points, float duration) {
    // Copied out before the points are moved away below. back() on an empty vector is undefined,
    // so an empty path gets zero as its end.
    const Vector3 end = points.empty() ? Vector3::Zero() : points.back();
    return Make<Vector3>(owner, std::move(get), std::move(set), end, duration, TweenKind::Path,
                         std::move(points));
}

// Skips Make, since a sequence has no value of its own to read or write.
Sequence NewSequence(const TweenOwner& owner) {
    return owner.GetEngine().Tweens().CreateSequence(owner);
}

Tween Move(GameObject& o, const Vector3& end, float d) {
    return Whole(o, kPosition, end, d);
}
// The axis number indexes the vector: 0 is x, 1 is y, 2 is z.
Tween MoveX(GameObject& o, float end, float d) {
    return Axis(o, kPosition, 0, end, d);
}
Tween MoveY(GameObject& o, float end, float d) {
    return Axis(o, kPosition, 1, end, d);
}
Tween MoveZ(GameObject& o, float end, float d) {
    return Axis(o, kPosition, 2, end, d);
}

Tween LocalMove(GameObject& o, const Vector3& end, float d) {
    return Whole(o, kLocalPosition, end, d);
}
Tween LocalMoveX(GameObject& o, float end, float d) {
    return Axis(o, kLocalPosition, 0, end, d);
}
Tween LocalMoveY(GameObject& o, float end, float d) {
    return Axis(o, kLocalPosition, 1, end, d);
}
Tween LocalMoveZ(GameObject& o, float end, float d) {
    return Axis(o, kLocalPosition, 2, end, d);
}

Tween Path(GameObject& o, std::vector<Vector3> points, float d) {
    // A copy, not a reference, because the vector it comes from is moved in the next statement.
    const Vector3 end = points.empty() ? Vector3::Zero() : points.back();
    return Whole(o, kPosition, end, d, TweenKind::Path, std::move(points));
}
Tween LocalPath(GameObject& o, std::vector<Vector3> points, float d) {
    const Vector3 end = points.empty() ? Vector3::Zero() : points.back();
    return Whole(o, kLocalPosition, end, d, TweenKind::Path, std::move(points));
}

// The angles go in unwrapped; the Euler kind makes the core wrap the change. From 350 to 10 the
// change of -340 becomes +20, so the object turns through 360 rather than back.
Tween Rotate(GameObject& o, const Vector3& euler, float d) {
    return Whole(o, kEuler, euler, d, TweenKind::Euler);
}
Tween LocalRotate(GameObject& o, const Vector3& euler, float d) {
    return Whole(o, kLocalEuler, euler, d, TweenKind::Euler);
}

Tween Scale(GameObject& o, const Vector3& end, float d) {
    return Whole(o, kLocalScale, end, d);
}
// Each axis starts from its own scale, so proportions shift on the way: (1, 2, 1) to 3 is (2, 2.5,
// 2) at half progress.
Tween Scale(GameObject& o, float end, float d) {
    return Scale(o, Vector3{end, end, end}, d);
}
Tween ScaleX(GameObject& o, float end, float d) {
    return Axis(o, kLocalScale, 0, end, d);
}
Tween ScaleY(GameObject& o, float end, float d) {
    return Axis(o, kLocalScale, 1, end, d);
}
Tween ScaleZ(GameObject& o, float end, float d) {
    return Axis(o, kLocalScale, 2, end, d);
}

// Both accessors copy the pointer and the property name, so neither depends on the caller's
// arguments after this returns.
Tween MaterialColor(const TweenOwner& owner, std::shared_ptr<Material> material, const Color& end,
                    float duration, std::string property) {
    if (!HasMaterial(owner, material.get(), "MaterialColor")) return {};
    return Make<Color>(
        owner, [material, property] { return material->GetColor(property); },
        [material, property](const Color& c) { material->SetColor(property, c); }, end, duration);
}

Tween MaterialFade(const TweenOwner& owner, std::shared_ptr<Material> material, float alpha,
                   float duration, std::string property) {
    if (!HasMaterial(owner, material.get(), "MaterialFade")) return {};
    return Make<float>(
        owner, [material, property] { return material->GetColor(property).a; },
        [material, property](float a) {
            // Reads the colour again on each set so that changes to red, green and blue survive:
            // (1, 0.5, 0, 1) with a = 0.25 becomes (1, 0.5, 0, 0.25).
            Color c = material->GetColor(property);
            c.a = a;
            material->SetColor(property, c);
        },
        alpha, duration);
}

// Drives both axes; to scroll along one, pass the current offset of the other as its end.
Tween TextureOffset(const TweenOwner& owner, std::shared_ptr<Material> material, Vector2 end,
                    float duration, std::string property) {
    if (!HasMaterial(owner, material.get(), "TextureOffset")) return {};
    return Make<Vector2>(
        owner, [material, property] { return material->GetTextureOffset(property); },
        [material, property](Vector2 v) { material->SetTextureOffset(property, v); }, end,
        duration);
}

Tween SpriteColor(SpriteRenderer& sprite, const Color& end, float duration) {
    return Make<Color>(
        sprite, [&sprite] { return sprite.color; }, [&sprite](const Color& c) { sprite.color = c; },
        end, duration);
}

// Writes the alpha field in place, so no colour has to be read back first. A SpriteColor tween on
// the same sprite also writes alpha, and the later write in a frame wins.
Tween SpriteFade(SpriteRenderer& sprite, float alpha, float duration) {
    return Make<float>(
        sprite, [&sprite] { return sprite.color.a; }, [&sprite](float a) { sprite.color.a = a; },
        alpha, duration);
}

Tween OrthoSize(Camera& camera, float end, float duration) {
    return Make<float>(
        camera, [&camera] { return camera.orthographicSize; },
        [&camera](float v) { camera.orthographicSize = v; }, end, duration);
}

// Written straight to the field, with no clamping of the end or of values an easing carries past
// it.
Tween FieldOfView(Camera& camera, float end, float duration) {
    return Make<float>(
        camera, [&camera] { return camera.fieldOfView; },
        [&camera](float v) { camera.fieldOfView = v; }, end, duration);
}

}  // namespace rt::tween
