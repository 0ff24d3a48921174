/*
 * Plays one liquid's part of the pouring, chosen by myType, and puts it back when it is hidden.
 * JuiceTween starts the tweens; the cup's tween ends in OnJuice, which is what turns the cup into
 * a juice. The stream needs a second tween for its texture, so StopTween has to kill both handles.
 */
#include "food/water_test.h"

#include "food/food_object.h"
#include "platform/render/mesh_renderer.h"
#include "platform/tween/tween_targets.h"

namespace {

constexpr float kTankDown = -0.7f;
constexpr float kTankDrain = 2.6f;
constexpr float kTankDropBack = 0.2f;
constexpr float kStreamNarrow = 0.1f;
constexpr float kStreamNarrowing = 2;
constexpr rt::Vector2 kStreamPouring{0, -0.25f};
constexpr rt::Vector2 kStreamRunOut{0, 3};
constexpr rt::Vector2 kStreamRest{0, -0.81f};
constexpr float kCupFill = 2.4f;

}  // namespace

void WaterTest::JuiceTween() {
    rt::GameObject& self = Object();
    switch (myType) {
        case MyType::Water: {
            if (auto* renderer = self.GetComponent<rt::MeshRenderer>();
                renderer && !renderer->materials.empty())
                mat = renderer->materials.front();
            tween_ =
                rt::tween::ScaleX(self, kStreamNarrow, kStreamNarrowing).SetEase(rt::Ease::Linear);
            // Without a material the stream still narrows, but there is no texture to scroll.
            if (!mat) break;
            offsetTween_ = rt::tween::TextureOffset(*this, mat, kStreamPouring, 0.1f)
                               .SetEase(rt::Ease::Linear)
                               .OnComplete([this] {
                                   // The stream reaches its pouring offset in 0.1 s, holds it for
                                   // 2 s and runs out in 1 s, 3.1 s in all; then offset and width
                                   // return to rest. This stage takes over offsetTween_, so
                                   // StopTween stops it as well.
                                   offsetTween_ =
                                       rt::tween::TextureOffset(*this, mat, kStreamRunOut, 1)
                                           .SetDelay(2)
                                           .OnComplete([this] {
                                               mat->SetTextureOffset("_MainTex", kStreamRest);
                                               Object().SetLocalScale(rt::Vector3::One());
                                           });
                               });
            break;
        }
        case MyType::First:
            tween_ = rt::tween::LocalMoveY(self, kTankDown, kTankDrain).SetEase(rt::Ease::Linear);
            break;
        case MyType::Last:
            tween_ = rt::tween::ScaleY(self, 1, kCupFill)
                         .SetEase(rt::Ease::Linear)
                         .OnStart([this] {
                             // The cup's juice is flattened to height 0 as the tween starts, then
                             // grows to full height in 2.4 s. Started together with the tank's 2.6
                             // s drain, the cup is full 0.2 s before the tank is down.
                             Object().SetLocalScale({1, 0, 1});
                         })
                         .OnComplete([this] { OnJuice(); });
            break;
    }
}

void WaterTest::OnJuice() {
    rt::GameObject* parent = Object().Parent();
    // A liquid with no parent, or whose parent is no FoodObject, changes no state.
    if (auto* cup = parent ? parent->GetComponent<FoodObject>() : nullptr)
        cup->state = FoodInfo::State::Juice;
}

void WaterTest::StopTween() {
    tween_.Kill();
    offsetTween_.Kill();
}

void WaterTest::OnDisable() {
    rt::GameObject& self = Object();
    switch (myType) {
        case MyType::First:
            // A tank hidden in the middle of its drain is brought down in 0.2 s, whatever height
            // it had reached.
            tween_ =
                rt::tween::LocalMoveY(self, kTankDown, kTankDropBack).SetEase(rt::Ease::Linear);
            break;
        case MyType::Water:
            // mat stays empty until the first pour unless it was set elsewhere, so a stream that
            // never poured only has its scale reset.
            if (mat) mat->SetTextureOffset("_MainTex", kStreamRest);
            self.SetLocalScale(rt::Vector3::One());
            break;
        // The cup's juice keeps its level when hidden.
        case MyType::Last:
            break;
    }
}
