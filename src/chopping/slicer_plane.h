#pragma once
// The knife of one chopping board. Shown, it runs a cut: the resting knife hides and the board
// is busy; 1.5 s later it makes eight strokes, 0.24 s apart, each 0.175 further along the board
// (world +x) and turned a little differently. Each stroke plays its effect and cuts every
// object its plane goes through on the knife's layers into two closed pieces from the slice
// pool, the cut faces drawn in the run's cross-section material (a copy of the knife's own,
// coloured for the ingredient): the part on the plane normal's side (towards -x) is knocked
// off onto layer 19, the rest stays on layer 9 for the next stroke, and the first piece cut
// off in a run carries the ingredient's food information and lies on layer 8. After the last
// stroke the board collects its pile and the knife hides; hidden (also by the day clear), it
// is back where it was shown, with its effects under it and the resting knife shown.
//
// The cutting plane passes through the knife's world position with the knife's world up as
// its normal. The effects are the knife's children 1..20; a run uses the first eight.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>

#include "platform/fwd.h"
#include "platform/math/math.h"
#include "platform/render/mesh_slicer.h"
#include "platform/scene/behaviour.h"

namespace FoodInfo {
class AllFoodInfo;
}
class SliceObjMove;

class SlicerPlane : public rt::Behaviour {
public:
    // Stroke effects under the knife, and how many strokes a run makes.
    static constexpr int kEffectCount = 20;
    static constexpr int kStrokes = 8;
    // Layers of a piece cut off with the food information, of what the next stroke cuts, and
    // of every other piece cut off.
    static constexpr int kFoodSliceLayer = 8;
    static constexpr int kLowerLayer = 9;
    static constexpr int kSliceLayer = 19;

    // --- scene -------------------------------------------------------------------------------
    // The board this knife cuts on.
    SliceObjMove* sliceObj = nullptr;
    // The resting knife model, hidden while a cut runs.
    rt::GameObject* idleKnife = nullptr;
    // The knife's own material (its renderer's, taken again each time it is shown), coloured
    // for the ingredient.
    std::shared_ptr<rt::Material> mat;
    // The layers the knife cuts.
    uint32_t mask = 0;

    // --- state -------------------------------------------------------------------------------
    // The stroke effects: child i + 1 in slot i, taken when the knife wakes.
    std::array<rt::GameObject*, kEffectCount> effects{};
    // World position when the knife was shown, restored when it hides.
    rt::Vector3 startPos{};
    // The current run has given the food information to a piece.
    bool isFirst = false;
    // The ingredient being cut.
    rt::Ref<FoodInfo::AllFoodInfo> sliceFood;

    // Remembers the ingredient and colours `mat` for its kind. Called by the controls before
    // they show the knife.
    void SetSliceFoodInfo(FoodInfo::AllFoodInfo& foodTemp);
    // The two hulls of `obj`'s mesh cut by the knife's plane, or nothing when the plane misses
    // it (or it has no mesh).
    std::optional<rt::SlicedHull> Kes(const rt::GameObject& obj) const;
    // A new piece's collider and body; the upper one is knocked off onto layer 19.
    void BilesenEkle(rt::GameObject& obj, bool isUpper);
    // Makes `temp` a cut piece of the ingredient (its own food item, added if it has none).
    void AddSliceFoodInfo(rt::GameObject& temp);

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    rt::Task SliceStart();
    // Stroke `i`: its effect, then every object in the plane cut.
    void Stroke(int i, const std::shared_ptr<rt::Material>& cutFace);
};
