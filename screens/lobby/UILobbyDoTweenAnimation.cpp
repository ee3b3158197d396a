/*
 * Plays the play screen's entrance from references gathered once. Awake finds the parts by path
 * and stores each child beside its image under the same index; OnEnable then starts four
 * independent groups of tweens, each of which copes with missing parts. The groups are kept in
 * step only by their delays: arrows and the first two buttons start at 0.75 seconds, the other
 * buttons at 0.85, the enter button and badge at 1.0. Press feedback arrives separately as a
 * message with a number.
 */
#include "screens/lobby/UILobbyDoTweenAnimation.h"

#include "engine/core/GameObject.h"
#include "engine/core/Messages.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "screens/lobby/UILobbyDoTween.h"

namespace {

using engine::Color;
using engine::Ease;
using engine::LoopType;
using engine::Vec3;

// Zero alpha hides an image completely; fading from here to white raises the tint and the opacity
// together.
const Color kClear{0, 0, 0, 0};
const Color kPressed{1.0f, 0.58f, 1.0f, 0.57f};

// Null in gives null out, and a child without an image also gives null. The lists store that null
// to keep their indices aligned, and UIColor ignores it.
engine::Image* ImageOf(engine::Transform* _kTransform) {
    return _kTransform ? _kTransform->gameObject()->GetComponent<engine::Image>() : nullptr;
}

// The bounce of the enter button and its badge: grow past full size, settle under it, wobble twice, rest.
void Bounce(engine::Transform* _kTarget, const Vec3& _kPeak, const Vec3& _kDip, const Vec3& _kWobble) {
    if (!_kTarget) {
        return;
    }
    // Half size is set at once and held through the wait below.
    _kTarget->SetLocalScale({0.5f, 0.5f, 0.5f});
    engine::Sequence s = engine::Tweens::NewSequence();
    s.SetTarget(_kTarget);
    // The same second as the delay of the callers' fades, so the target starts to grow as it
    // starts to appear. The whole bounce takes 1.0 + 0.3 + 0.25 + 0.5 + 0.25 = 2.3 seconds.
    s.AppendInterval(1.0f);
    s.Append(engine::DOScale(_kTarget, _kPeak, 0.3f).SetEase(Ease::InOutCubic));
    s.Append(engine::DOScale(_kTarget, _kDip, 0.25f).SetEase(Ease::InOutCubic));
    // Two yoyo loops are one trip to the wobble size and one back to the dip, 0.25 seconds each.
    s.Append(
        engine::DOScale(_kTarget, _kWobble, 0.25f).SetLoops(2, LoopType::Yoyo).SetEase(Ease::InOutCubic));
    s.Append(engine::DOScale(_kTarget, Vec3{1, 1, 1}, 0.25f));
}

}  // namespace

void UILobbyDoTweenAnimation::Awake() {
    engine::Transform* self = transform();
    if (engine::Transform* a = self->Find(kArrowsPath)) {
        arrows = engine::Ref<engine::Transform>(a);
        // Both lists grow together, so index i means the same arrow in each; the animation relies
        // on that pairing.
        for (engine::Transform* c : a->Children()) {
            arrowsChild.emplace_back(c);
            arrowsImage.emplace_back(ImageOf(c));
        }
    }
    if (engine::Transform* b = self->Find(kButtonsPath)) {
        buttons = engine::Ref<engine::Transform>(b);
        for (engine::Transform* c : b->Children()) {
            buttonsChild.emplace_back(c);
            buttonsImage.emplace_back(ImageOf(c));
        }
    }
    if (engine::Transform* e = self->Find(kButtonEnterPath)) {
        buttonEnter = engine::Ref<engine::Transform>(e);
        buttonEnterImage = engine::Ref<engine::Image>(ImageOf(e));
        // The badge is looked up under the enter button and the text under the badge, so a missing
        // parent leaves those below it empty as well.
        if (engine::Transform* badge = e->Find(kPhysicalPowerName)) {
            PhysicalPower = engine::Ref<engine::Image>(ImageOf(badge));
            if (engine::Transform* text = badge->Find(kPhysicalPowerTextName)) {
                PhysicalPowerText = engine::Ref<engine::Transform>(text);
            }
        }
    }
    engine::Messages::Register(this, "ButtonEnterDownDoTween",
                               [this](const engine::Message& m) { ButtonEnterDownDoTween(m.intParameter); });
}

void UILobbyDoTweenAnimation::OnEnable() {
    ArrowsAnimation();
    ButtonsAnimation();
    ButtonEnterAnimation();
    PhysicalPowerAnimation();
}

void UILobbyDoTweenAnimation::ArrowsAnimation() {
    // The arrows are handled as a mirrored pair, so with fewer than two children nothing moves.
    if (!arrows || arrowsChild.size() < 2) {
        return;
    }
    const float sides[2] = {-1.0f, 1.0f};
    const Color starts[2] = {kClear, Color{0, 0, 100, 0}};
    for (std::size_t i = 0; i < 2; ++i) {
        engine::Transform* arrow = arrowsChild[i].Get();
        if (!arrow) {
            continue;
        }
        const float side = sides[i];
        // The side's sign mirrors the path. Arrow 0 starts at x -120, overshoots to -350 by 0.95
        // seconds and comes back to -300 by 1.05; arrow 1 does the same with positive x. With one
        // loop, Yoyo has no return trip.
        UILobbyDoTween::LocalMove(arrow, {120 * side, 0, 0}, {350 * side, 0, 0}, 0.2f, 0.75f, 1,
                                  LoopType::Yoyo, Ease::OutQuad)
            .Append(engine::DOLocalMove(arrow, {300 * side, 0, 0}, 0.1f));
        UILobbyDoTween::UIColor(arrowsImage[i].Get(), starts[i], Color::White(), 0.4f, 0.75f, 1,
                                LoopType::Yoyo, Ease::OutQuad);
    }
}

void UILobbyDoTweenAnimation::ButtonsAnimation() {
    for (std::size_t i = 0; i < buttonsChild.size(); ++i) {
        engine::Transform* button = buttonsChild[i].Get();
        if (!button) {
            continue;
        }
        // The index alone sets the timing and the direction. Button 0 starts at its place plus
        // (100, -50) and moves from 0.75 to 0.9 seconds; button 3 starts at plus (-100, 50) and
        // moves from 0.85 to 1.0.
        const bool front = i < 2;
        const float delay = front ? 0.75f : 0.85f;
        const float dy = front ? -50.0f : 50.0f;
        const float dx = (i == 0 || i == 2) ? 100.0f : -100.0f;
        // Scale, colour and position share one delay and duration, so they run as a single pop.
        // The zero end offset brings the button back to its own place.
        UILobbyDoTween::Scale(button, {0.5f, 0.5f, 0.5f}, {1, 1, 1}, 0.15f, delay, 1, LoopType::Yoyo,
                              Ease::OutQuad);
        UILobbyDoTween::UIColor(buttonsImage[i].Get(), kClear, Color::White(), 0.15f, delay, 1,
                                LoopType::Yoyo, Ease::OutQuad);
        UILobbyDoTween::LocalMoveSelfAsCenter(button, {dx, dy, 0}, {0, 0, 0}, 0.15f, delay, 1, LoopType::Yoyo,
                                              Ease::OutQuad);
    }
}

void UILobbyDoTweenAnimation::ButtonEnterAnimation() {
    UILobbyDoTween::UIColor(buttonEnterImage.Get(), kClear, Color::White(), 0.25f, 1.0f, 1, LoopType::Yoyo,
                            Ease::OutQuad);
    Bounce(buttonEnter.Get(), {1.15f, 1.15f, 1}, {0.95f, 0.95f, 1}, {1.05f, 1.05f, 1});
}

void UILobbyDoTweenAnimation::PhysicalPowerAnimation() {
    engine::Image* badge = PhysicalPower.Get();
    if (!badge) {
        return;
    }
    // The text has no fade of its own here, so it is hidden and switched on when the badge's fade
    // completes, at 1.25 seconds.
    if (engine::Transform* text = PhysicalPowerText.Get()) {
        text->gameObject()->SetActive(false);
    }
    UILobbyDoTween::UIColor(badge, kClear, Color::White(), 0.25f, 1.0f, 1, LoopType::Yoyo, Ease::OutQuad)
        .OnComplete([text = PhysicalPowerText] {
            if (engine::Transform* t = text.Get()) {
                t->gameObject()->SetActive(true);
            }
        });
    // The badge swells further than the button it sits on, to 1.3 against 1.15.
    Bounce(badge->transform(), {1.3f, 1.3f, 1}, {0.95f, 0.95f, 1}, {1.15f, 1.15f, 1});
}

void UILobbyDoTweenAnimation::ButtonEnterDownDoTween(std::int32_t num) {
    engine::Transform* picture = buttonEnter.Get();
    engine::Image* image = buttonEnterImage.Get();
    // Picture and image are tested separately because the enter button can exist without an image.
    // The scale answers in 0.1 seconds while the colour takes 0.5, and case 2 leaves the scale
    // alone.
    switch (num) {
        case 0:
            if (picture) {
                engine::DOScale(picture, 0.8f, 0.1f);
            }
            if (image) {
                UILobbyDoTween::ColorTo(image, kPressed, 0.5f);
            }
            break;
        case 1:
            if (picture) {
                engine::DOScale(picture, 1.0f, 0.1f);
            }
            if (image) {
                UILobbyDoTween::ColorTo(image, Color::White(), 0.5f);
            }
            break;
        case 2:
            if (image) {
                UILobbyDoTween::ColorTo(image, kPressed, 0.5f);
            }
            break;
        default:
            break;
    }
}
