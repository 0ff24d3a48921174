#pragma once
// The knife mini-game's cutting plane, a knife slot's child 1. Enabled, it sweeps 64 units
// along world +x in 12.8 s (the slot camera pans with it); when the sweep ends the game is
// won, whatever was cut. Each cut finds everything lying in the plane on the mask's layers:
// an obstacle (layer 20) is knocked away and blocks the knife; anything else counts as
// progress and is cut through the mesh slicer into two pooled pieces on layer 17, the part
// behind the plane thrown off with a burst, the rest held in its row for the next cut.
//
// The plane's child 0 is the knife model; children 1..120 are the burst effects. Disabled, it
// stops and goes back to where its sweep began; the day clear hides its object.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>

#include "platform/fwd.h"
#include "platform/math/math.h"
#include "platform/render/mesh_slicer.h"
#include "platform/scene/behaviour.h"
#include "platform/tween/tween.h"

class SlicerPlaneMiniGame : public rt::Behaviour {
public:
    static constexpr int kEffectCount = 120;
    static constexpr int kObstacleLayer = 20;
    static constexpr int kHullLayer = 17;
    static constexpr float kSweepX = 64;
    static constexpr float kSweepSeconds = 12.8f;
    // The burst strength for cut pieces once the plane is past local x 18.
    static constexpr float kLateForce = 1000;

    // --- scene -------------------------------------------------------------------------------
    // The cut-face material of the second look (slots 2, 6, 10, 14).
    std::shared_ptr<rt::Material> subMat;
    // The layers the plane finds.
    uint32_t mask = 0;
    // The x offset of the burst centres, and the burst strength for cut pieces.
    float forceValue = 0.2f;
    float forceX = 600;

    // --- state -------------------------------------------------------------------------------
    // The cut-face material, the plane renderer's, taken each time the plane is enabled.
    std::shared_ptr<rt::Material> mat;
    // The burst effects: child i + 1 in slot i, taken when the plane wakes.
    std::array<rt::GameObject*, kEffectCount> effects{};
    // World position when enabled, restored when disabled.
    rt::Vector3 startPos{};
    // The stored slot counter read when enabled: 2, 6, 10 or 14 is the second look.
    int themeCheck = 0;
    // The next effect slot; past the last it starts over at the first.
    int effectCnt = 0;

    // One cut of everything in the plane; called by the knife's chop rhythm.
    void CutSlice();
    // The two hulls of `obj`'s mesh cut by the plane, or nothing when the plane misses it.
    std::optional<rt::SlicedHull> Kes(const rt::GameObject& obj) const;
    // A new pooled piece's layer, collider and body; the upper one (isForce) is thrown off
    // with a burst, the lower one held in its row.
    void BilesenEkle(rt::GameObject& obj, bool isForce);
    // Whether the current sweep is the second look.
    bool IsSecondLook() const;

protected:
    void Awake() override;
    // Hides the plane's object at every day clear.
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    // The burst effect of one cut-off piece, under the plane's parent where the cut was.
    void ShowEffect();

    rt::Tween sweep_;
    // The burst strength the scene gave, put back for every new sweep.
    float startForceX_ = 0;
    bool started_ = false;
};
