/*
 * Builds a tween from the component's settings and keeps its handle in tween_, which the other
 * methods steer. Play() builds only when no tween is active, so a paused one goes on from where it
 * stopped.
 */
#include "engine/tween/TweenAnimation.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"

namespace engine {

Tween TweenAnimation::Build() {
    Transform* t = transform();
    Tween made;
    switch (kind) {
        case Kind::Scale:
            if (useFrom) {
                // Written at once, not when the tween starts, so the object already shows the from
                // value during the delay.
                t->SetLocalScale(from);
            }
            made = DOScale(t, to, duration);
            break;
        case Kind::LocalMove:
            if (useFrom) {
                t->SetLocalPosition(from);
            }
            made = DOLocalMove(t, to, duration);
            break;
        case Kind::Fade: {
            auto* group = GetComponent<CanvasGroup>();
            if (!group) {
                Log::Warning("TweenAnimation on {}: a fade needs a CanvasGroup", Name());
                return {};
            }
            if (useFrom) {
                group->SetAlpha(from.x);
            }
            // The lambdas outlive this call and the group may be destroyed before they run, so
            // they hold a Ref and test it.
            Ref<CanvasGroup> ref(group);
            made = Tweens::To(
                group, [ref] { return ref ? ref->Alpha() : 0.0f; },
                [ref](float a) {
                    if (CanvasGroup* g = ref.Get()) {
                        g->SetAlpha(a);
                    }
                },
                to.x, duration);
            break;
        }
    }
    made.SetEase(ease).SetDelay(delay).SetLoops(loops, loopType).SetUpdate(unscaled);
    return made;
}

void TweenAnimation::Play() {
    if (tween_.IsActive()) {
        tween_.Play();
        return;
    }
    tween_ = Build();
}

void TweenAnimation::Pause() {
    tween_.Pause();
}

void TweenAnimation::Start() {
    // Without the IsActive() test, a tween paused before Start would be resumed by Play().
    if (autoPlay && !tween_.IsActive()) {
        Play();
    }
}

void TweenAnimation::OnDestroy() {
    tween_.Kill();
}

}  // namespace engine
