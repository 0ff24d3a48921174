#pragma once
// The pool of ready-made objects that show the pieces of cut food, shared by the chopping
// boards' knives and the knife mini-game, and the reset of a pooled piece each time it hides.
//
// The pool holder's children are the pieces, each with a mesh filter, a renderer, a convex
// mesh collider, a body and a SliceObjectReset; the first kInUse of them are handed out, in
// turn from the shared counter poolingCnt. A piece that is shown (lying in a pile on a board,
// flying to a plate or resting on it) is never handed out again while shown: its turn passes
// to the next hidden piece, and a cut that would find fewer than two hidden pieces takes none
// and cuts nothing, so that a piece is never pulled out of a pile, however fast the mini-game
// cuts. The day clear hides every piece.

#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "platform/fwd.h"
#include "platform/math/math.h"
#include "platform/render/mesh_slicer.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/instance_slot.h"

// The two hulls of `obj`'s mesh cut by the plane through `knife` facing its up direction, or
// nothing when the plane misses it (or it has no mesh). Both knives cut this way.
std::optional<rt::SlicedHull> CutByKnife(const rt::GameObject& obj, const rt::GameObject& knife);

class SlicePoolingManager : public rt::Behaviour {
public:
    // Pieces under the pool holder, and how many of them are handed out.
    static constexpr int kPoolSize = 400;
    static constexpr int kInUse = 199;

    // Global instance slot, taken at wake if empty.
    static rt::InstanceSlot<SlicePoolingManager> instance;
    // The piece whose turn it is next (shared by every cut).
    static int poolingCnt;

    // The holder's children 0..399, in order, taken at wake.
    std::vector<rt::GameObject*> poolingObj;

    // The two pieces that show the upper and lower hull of a cut of `cut`: each placed where
    // `cut` lies, as it is turned and scaled, shown with its hull mesh and drawn with `cut`'s
    // materials and `cutFace` for the cut face. Nothing when fewer than two pieces are hidden
    // (then nothing is shown). Called by a knife for each object its stroke cuts.
    std::optional<std::pair<rt::GameObject*, rt::GameObject*>> ShowHulls(
        const rt::GameObject& cut, const rt::SlicedHull& hulls,
        const std::shared_ptr<rt::Material>& cutFace);
    // Hides every piece. Called when a mini-game is cleared, and at the day clear.
    void OffAllObjects();

protected:
    void Awake() override;
    void Start() override;

private:
    // The index of the first hidden piece at or after `from` in turn (wrapping within
    // kInUse), other than `skip`, or -1.
    int NextHidden(int from, int skip) const;
    void ShowHull(rt::GameObject& piece, const rt::GameObject& cut, std::shared_ptr<rt::Mesh> mesh,
                  const std::shared_ptr<rt::Material>& cutFace) const;
};

// On each pooled piece: every time the piece hides it forgets the food it stood for, stops
// moving and returns to its rest pose, so that it is handed out again as new.
class SliceObjectReset : public rt::Behaviour {
public:
    // The local pose restored when hidden (scene).
    rt::Vector3 startPos{};
    rt::Vector3 startScale = rt::Vector3::One();
    rt::Quaternion startRot = rt::Quaternion::Identity();
    // The piece's body, taken at wake.
    rt::Rigidbody* rb = nullptr;

protected:
    void Awake() override;
    void OnDisable() override;
};
