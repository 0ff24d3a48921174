/*
 * Plays one animation per showing of an element and undoes it on hiding. OnEnable picks a branch
 * by myName, notes the starting values where the role needs them and keeps its tweens in trTemp.
 * OnDisable kills whatever trTemp holds and then, for the roles that have a case there, writes
 * back the saved or fixed starting values from which the next OnEnable animates. A role that
 * changes something new therefore usually needs a branch in both methods. The loading bar also
 * starts a coroutine, which sets the game speed and hides the title view.
 */
#include "ui/ui_tween.h"

#include "audio/audio_manager.h"
#include "controls/ux_manager.h"
#include "core/view_controller.h"
#include "platform/engine.h"
#include "platform/render/renderers.h"
#include "platform/tween/tween_targets.h"
#include "platform/ui/ui_layout.h"
#include "platform/ui/ui_tweens.h"
#include "platform/ui/ui_widgets.h"

namespace {

using Name = UITween::MyName;

const rt::Color kDusk = rt::Color::FromBytes(159, 145, 0, 150);
const rt::Color kNight = rt::Color::FromBytes(95, 64, 135, 220);
constexpr rt::Color kBlack = rt::Color::Black();
constexpr rt::Color kClear = rt::Color::Clear();
constexpr rt::Color kWhite = rt::Color::White();
// Red, green and blue stay at 1, so a white text fading to this loses only its opacity and does
// not darken on the way.
constexpr rt::Color kClearWhite{1, 1, 1, 0};
constexpr rt::Vector2 kTruckRVBtnSpot{-114, 408};
constexpr float kTitleDrop = -600;
constexpr float kArrowTop = 110;
// The title's loading bar: a first part at once, the rest after 1 s, the title gone after 2 s.
constexpr float kLoadingFirst = 0.3f;
constexpr float kLoadingSeconds = 2;

}  // namespace

rt::Image* UITween::GetImage() const {
    return Object().GetComponent<rt::Image>();
}

rt::SpriteRenderer* UITween::GetSprite() const {
    return Object().GetComponent<rt::SpriteRenderer>();
}

rt::Text* UITween::GetText() const {
    return Object().GetComponent<rt::Text>();
}

void UITween::Awake() {
    // Taken once here and not in OnEnable, so OnDisable has a valid place to put back even when
    // the slide was never started.
    if (myName == Name::TruckRVBtn) startPos = Object().LocalPosition();
}

void UITween::Start() {
    // The fades keep their colour on an Image, the First role on a SpriteRenderer; if the
    // component is missing, startCol stays white.
    if (myName == Name::StartFade || myName == Name::InGameFade) {
        if (rt::Image* image = GetImage()) startCol = image->color;
    } else if (myName == Name::First) {
        if (rt::SpriteRenderer* sprite = GetSprite()) startCol = sprite->color;
    }
}

void UITween::OnEnable() {
    rt::GameObject& o = Object();
    rt::Image* image = GetImage();
    switch (myName) {
        case Name::First:
            if (rt::SpriteRenderer* sprite = GetSprite()) {
                startCol = sprite->color;
                // The sprite holds its colour for 10 s, reaches dusk at 25 s and night at 40 s.
                // The second tween is created only when the first ends, and it goes into trTemp as
                // well so that hiding stops it in either half.
                trTemp[0] = rt::tween::SpriteColor(*sprite, kDusk, 15)
                                .SetDelay(10)
                                .SetEase(rt::Ease::Linear)
                                .OnComplete([this, sprite] {
                                    trTemp[1] = rt::tween::SpriteColor(*sprite, kNight, 15)
                                                    .SetEase(rt::Ease::Linear);
                                });
            }
            break;
        case Name::Second:
            // OnDisable leaves the scale at 0.9, so from the second showing on the button swings
            // between 0.9 and 1.1.
            trTemp[0] = rt::tween::Scale(o, 1.1f, 0.3f)
                            .SetEase(testEase)
                            .SetLoops(-1, rt::LoopType::PingPong);
            break;
        case Name::StartFade:
            if (image)
                trTemp[0] = rt::tween::GraphicColor(*image, kBlack, 1.5f).OnComplete([&o] {
                    o.SetActive(false);
                });
            break;
        case Name::InGameFade:
            if (image)
                trTemp[0] = rt::tween::GraphicColor(*image, kClear, 0.5f).OnStart([this] {
                    // The clock hangs on the tween's start, so an element without an Image starts
                    // neither the fade nor the clock.
                    if (UXManager* ux = UXManager::instance.Require(*this, "the day clock"))
                        ux->StartStageTimer();
                });
            break;
        case Name::TitleText:
            trTemp[0] =
                rt::tween::Scale(o, 1, 0.1f).SetDelay(2.9f).SetEase(rt::Ease::Linear).SetRealTime();
            break;
        case Name::StartFade2:
            if (image)
                trTemp[0] = rt::tween::GraphicColor(*image, kClear, 1).OnComplete([&o] {
                    o.SetActive(false);
                });
            break;
        case Name::Calc:
            // Saved before the tween moves the element. Hiding puts this place back, so the next
            // showing saves the same one again.
            startPos = o.LocalPosition();
            trTemp[0] = rt::tween::LocalMoveY(o, 0, 0.5f).SetEase(rt::Ease::Linear);
            break;
        case Name::Order:
            if (AudioManager* audio = AudioManager::instance.Get())
                audio->OnUISound(AudioManager::kPopUp);
            // OnDisable sets the scale to 0, which gives this pop its starting point at the next
            // showing.
            trTemp[0] = rt::tween::Scale(o, 1, 0.3f).SetEase(rt::Ease::OutBack);
            break;
        case Name::MiniGame:
            if (image)
                trTemp[0] = rt::tween::GraphicColor(*image, kClear, 0.5f).OnComplete([&o, image] {
                    // OnDisable has no case for this role, so the black for the next fade is put
                    // back here, before the element is hidden.
                    image->color = kBlack;
                    o.SetActive(false);
                });
            break;
        case Name::MapArrow:
            startPos = o.LocalPosition();
            startScale = o.LocalScale();
            // Both tweens have the same length, easing and loop, so the stretch keeps in step with
            // the bounce.
            trTemp[0] = rt::tween::LocalMoveY(o, kArrowTop, 0.5f)
                            .SetEase(rt::Ease::InSine)
                            .SetLoops(-1, rt::LoopType::PingPong);
            trTemp[1] = rt::tween::ScaleY(o, 1, 0.5f)
                            .SetEase(rt::Ease::InSine)
                            .SetLoops(-1, rt::LoopType::PingPong);
            break;
        case Name::ReceiptRvBtn:
            trTemp[0] = rt::tween::Scale(o, 1, 0.3f).SetDelay(1).SetEase(rt::Ease::InSine);
            // Both tweens drive the scale, so they must not overlap: the pop runs from 1 s to 1.3
            // s, and the breathing starts at 1.31 s from the scale of 1 it left.
            trTemp[1] = rt::tween::Scale(o, 1.05f, 0.5f)
                            .SetDelay(1.31f)
                            .SetEase(rt::Ease::InSine)
                            .SetLoops(-1, rt::LoopType::PingPong);
            break;
        case Name::NoThanksBtn:
            trTemp[0] = rt::tween::Scale(o, 1, 0.1f).SetDelay(2).SetEase(rt::Ease::Linear);
            break;
        case Name::Title:
            trTemp[0] = rt::tween::LocalMoveY(o, kTitleDrop, 1)
                            .SetDelay(1)
                            .SetEase(rt::Ease::OutBounce)
                            .SetRealTime();
            break;
        case Name::TitleFill:
            if (image) {
                // The bar reaches 0.3 after 0.2 s and rests there; the second tween fills it from
                // 1 s to 1.8 s. It then stands full for 0.2 s until LoadingDelay ends. Changing
                // one of these times means checking the others.
                trTemp[0] = rt::tween::FillAmount(*image, kLoadingFirst, 0.2f)
                                .SetEase(rt::Ease::Linear)
                                .SetRealTime();
                trTemp[1] = rt::tween::FillAmount(*image, 1, 0.8f)
                                .SetDelay(1)
                                .SetEase(rt::Ease::Linear)
                                .SetRealTime();
            }
            StartCoroutine(LoadingDelay());
            break;
        case Name::BounceUI:
            trTemp[0] = rt::tween::Scale(o, 1.05f, 0.5f)
                            .SetEase(rt::Ease::InSine)
                            .SetLoops(-1, rt::LoopType::PingPong);
            break;
        case Name::TruckRVBtn: {
            const ViewController* views = ViewController::instance.Get();
            // When this test fails the button stays at its starting place for the whole showing.
            if (views && views->isFirst >= 1)
                trTemp[0] =
                    rt::tween::AnchorPos(rt::RectTransform::Of(o), kTruckRVBtnSpot, 1).SetDelay(1);
            break;
        }
        case Name::AddGuest:
            if (rt::Text* text = GetText())
                trTemp[0] =
                    rt::tween::GraphicColor(*text, kClearWhite, 1).SetEase(rt::Ease::Linear);
            break;
    }
}

rt::Task UITween::LoadingDelay() {
    // The wait counts real time because one in game time would never end while the game speed is
    // 0.
    co_await rt::WaitForSecondsRealtime{kLoadingSeconds};
    GetEngine().GetTime().SetTimeScale(1);
    rt::GameObject* parent = Object().Parent();
    // With no parent or grandparent nothing is hidden, but the speed has been set to 1 all the
    // same.
    if (rt::GameObject* titleView = parent ? parent->Parent() : nullptr)
        titleView->SetActive(false);
}

void UITween::OnDisable() {
    // The tweens go first; one still running could overwrite the values put back below.
    for (rt::Tween& t : trTemp)
        t.Kill();
    rt::GameObject& o = Object();
    switch (myName) {
        case Name::First:
            if (rt::SpriteRenderer* sprite = GetSprite()) sprite->color = startCol;
            break;
        case Name::Second:
            o.SetLocalScale(rt::Vector3::One() * 0.9f);
            break;
        case Name::StartFade:
        case Name::InGameFade:
            if (rt::Image* image = GetImage()) image->color = startCol;
            break;
        case Name::StartFade2:
            // Black is a fixed value here, not a saved one: whatever colour the scene gives the
            // image, later showings fade from black.
            if (rt::Image* image = GetImage()) image->color = kBlack;
            break;
        case Name::Calc:
        case Name::TruckRVBtn:
            o.SetLocalPosition(startPos);
            break;
        case Name::Order:
        case Name::ReceiptRvBtn:
        case Name::NoThanksBtn:
            // These roles grow to scale 1, so they must be left at 0, or the next showing would
            // have nothing to pop.
            o.SetLocalScale(rt::Vector3::Zero());
            break;
        case Name::MapArrow:
            o.SetLocalPosition(startPos);
            o.SetLocalScale(startScale);
            break;
        case Name::AddGuest:
            if (rt::Text* text = GetText()) text->color = kWhite;
            break;
        default:
            break;
    }
}
