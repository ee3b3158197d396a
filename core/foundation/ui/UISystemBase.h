// Base of every screen panel; T is the panel class itself. It binds the panel's canvas to the shared UI
// camera, can put a solid background (optionally masked) behind the panel, plays and pauses the panel's
// authored tweens when it is shown and hidden, plays a sound on show and hide, and keeps two status flags
// in step with OpenSelf/CloseSelf. Panels marked as singletons are reached through Instance().
#pragma once

#include "core/events/EventIDDestroierAndRecorder.h"
#include "core/foundation/ui/UIFunctionManager.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeName.h"
#include "engine/math/Math.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/tween/TweenAnimation.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

#include <string>
#include <vector>

// A panel P must derive from UISystemBase<P>, because this is cast to T without a check. A panel
// that overrides Awake, Start, OnEnable, OnDisable or OnDestroy has to call the version here as
// well: Awake finds the canvas that Start binds to the camera and collects the tweens that
// OnEnable and OnDisable play and pause, and OnDestroy releases the singleton reference.
template <class T>
class UISystemBase : public EventIDDestroierAndRecorder {
public:
    bool bAwakeThenShut = false;
    // Awake shuts the panel while this is 0 and then sets it to 1. It is part of the recorded
    // fields, so an authored value other than 0 turns bAwakeThenShut off.
    int iCounterFirstTimeAwakeNeed2Shut = 0;
    bool bSingletonThis = false;
    bool bNeedPureColorBG = false;
    engine::Vec2 kPureColorBGSize{20000.0f, 20000.0f};
    engine::Color kPureColorBGColor{0, 0, 0, 1};
    bool bPureColorBGNeedBeMasked = false;
    bool bAutoAddjustRefrenceResolution = false;
    bool bForce2Set2ScreenSpaceCamera = true;
    // This flag and the next are run-time state and not in the field list below. Both start false,
    // so before the first OpenSelf or CloseSelf the getters rely on the object's active state.
    bool bOpeningOrOpen = false;
    bool bClosingOrClosed = false;
    bool bTweenAutoPlayWhenOnEnable = true;
    bool bTweenAutoStopWhenOnDisable = true;
    bool bTweenAutoStopWhenAwaked = true;
    // Rebuilt by Awake from the panel's children, so entries added before that are lost.
    std::vector<engine::Ref<engine::TweenAnimation>> kAllTweenAnimaions;
    std::string kSoundEffectWhenOnEnable;
    std::string kSoundEffectWhenOnDisable;

    // Field list for the panels' own SB_COMPONENT_DERIVED.
    SB_RECORD(UISystemBase, bAwakeThenShut, iCounterFirstTimeAwakeNeed2Shut, bSingletonThis, bNeedPureColorBG,
              kPureColorBGSize, kPureColorBGColor, bPureColorBGNeedBeMasked, bAutoAddjustRefrenceResolution,
              bForce2Set2ScreenSpaceCamera, bTweenAutoPlayWhenOnEnable, bTweenAutoStopWhenOnDisable,
              bTweenAutoStopWhenAwaked, kSoundEffectWhenOnEnable, kSoundEffectWhenOnDisable)

    static T* Instance() { return _instance.Get(); }
    // Replaces the current instance without a check; Awake looks for an existing one before
    // calling it.
    static void SetInstance(T* panel) { _instance = engine::Ref<T>(panel); }

    void OpenSelf() {
        // SetActive is called just on a real change, but the flags are written regardless, so
        // opening an open panel still corrects them.
        if (!gameObject()->ActiveSelf()) {
            gameObject()->SetActive(true);
        }
        bOpeningOrOpen = true;
        bClosingOrClosed = false;
    }
    void CloseSelf() {
        if (gameObject()->ActiveSelf()) {
            gameObject()->SetActive(false);
        }
        bOpeningOrOpen = false;
        bClosingOrClosed = true;
    }
    void OpenOrCloseSelf(bool bOpen) { bOpen ? OpenSelf() : CloseSelf(); }

    bool SelfActived() const { return gameObject()->ActiveSelf(); }
    // Reading these brings the stored flag in step with the object when that says yes.
    bool OpeningOrOpen() {
        if (SelfActived()) {
            bOpeningOrOpen = true;
            return true;
        }
        // An inactive object answers with the stored flag, which SetOpeningOrOpen can set ahead of
        // the actual opening.
        return bOpeningOrOpen;
    }
    void SetOpeningOrOpen(bool b) { bOpeningOrOpen = b; }
    bool ClosingOrClosed() {
        if (!SelfActived()) {
            bClosingOrClosed = true;
            return true;
        }
        return bClosingOrClosed;
    }
    void SetClosingOrClosed(bool b) { bClosingOrClosed = b; }

    engine::RectTransform* MyRectTransform() {
        // Looked up on first use and kept; while none is found, the next call searches again.
        if (!kMyRectTransform) {
            kMyRectTransform = engine::Ref<engine::RectTransform>(GetComponent<engine::RectTransform>());
        }
        return kMyRectTransform.Get();
    }
    engine::Image* MyPureColorBackGround() const { return MyPureColorBackGround_.Get(); }
    engine::CanvasScaler* MyCanvasScaler() const { return MyCanvasScaler_.Get(); }
    engine::Canvas* MyCanvas() const { return MyCanvas_.Get(); }

    void ChargePlayPauseTweenAnimations(bool bOpen) {
        for (auto& ref : kAllTweenAnimaions) {
            // Animations destroyed since Awake collected them leave empty references, which are
            // skipped.
            if (engine::TweenAnimation* a = ref.Get()) {
                bOpen ? a->Play() : a->Pause();
            }
        }
    }
    void ChargeOnEnableSoundEffect() { PlayNamedSound(kSoundEffectWhenOnEnable); }
    void ChargeOnDisableSoundEffect() { PlayNamedSound(kSoundEffectWhenOnDisable); }

protected:
    UISystemBase() = default;

    void Awake() override {
        // Rectangles are placed by the UI layout, which skips hidden panels: place them now, so positions
        // read while the panel is hidden (or before its first frame) are the authored ones.
        for (engine::RectTransform* r :
             gameObject()->template GetComponentsInChildren<engine::RectTransform>(true)) {
            r->Apply();
        }
        MyCanvasScaler_ = engine::Ref<engine::CanvasScaler>(GetComponent<engine::CanvasScaler>());
        MyCanvas_ = engine::Ref<engine::Canvas>(GetComponent<engine::Canvas>());
        // Takes the screen size at this moment, for example 1920 by 1080; a later change of the
        // screen is not followed here.
        if (bAutoAddjustRefrenceResolution && MyCanvasScaler_) {
            MyCanvasScaler_->SetReferenceResolution(
                {static_cast<float>(engine::Screen::Width()), static_cast<float>(engine::Screen::Height())});
        }
        // The rest of Awake still runs after the panel is hidden, so a panel that starts shut is
        // registered and has its background and tweens ready.
        if (bAwakeThenShut && iCounterFirstTimeAwakeNeed2Shut == 0) {
            gameObject()->SetActive(false);
            iCounterFirstTimeAwakeNeed2Shut = 1;
        }
        if (bSingletonThis) {
            // A second panel of the same class is reported and leaves here: the first stays the
            // instance, and this one gets no background, no mask and no tween list.
            if (Instance()) {
                engine::Log::Error("repeat T:{}", engine::ShortTypeName(typeid(T)));
                return;
            }
            SetInstance(static_cast<T*>(this));
            // Applied to the topmost object above the panel, so whatever else hangs under that
            // root is kept along with it.
            engine::DontDestroyOnLoad(transform()->Root()->gameObject());
        }
        if (bNeedPureColorBG) {
            AddPureColorBackGround();
        }
        // Must follow the background step, since the mask takes the background as its child.
        if (bPureColorBGNeedBeMasked) {
            AddPureColorBackGroundMask();
        }
        kAllTweenAnimaions.clear();
        for (engine::TweenAnimation* a :
             gameObject()->template GetComponentsInChildren<engine::TweenAnimation>(true)) {
            kAllTweenAnimaions.emplace_back(a);
        }
        // Pauses the animations just collected; OnEnable is what plays them when
        // bTweenAutoPlayWhenOnEnable is set.
        if (bTweenAutoStopWhenAwaked) {
            ChargePlayPauseTweenAnimations(false);
        }
    }

    void Start() override {
        engine::Canvas* canvas = MyCanvas();
        if (!canvas) {
            engine::Log::Error("MyCanvas 空:{}", Name());
            return;
        }
        // A canvas in another mode is reported, and switched just when
        // bForce2Set2ScreenSpaceCamera is set. The camera is assigned further down in both cases.
        if (canvas->Mode() != engine::RenderMode::ScreenSpaceCamera) {
            const char* mode =
                canvas->Mode() == engine::RenderMode::WorldSpace ? "WorldSpace" : "ScreenSpaceOverlay";
            engine::Log::Warning("canvas render mode {} is not ScreenSpaceCamera: {}", mode, Name());
            if (bForce2Set2ScreenSpaceCamera) {
                engine::Log::Warning("canvas switched to screen-space camera: {}", Name());
                canvas->SetMode(engine::RenderMode::ScreenSpaceCamera);
            }
        }
        // The manager sets its instance and kUICamera in its own Awake, which has to be done by
        // now. If either is missing, the error is logged and the canvas keeps the camera it had.
        UIFunctionManager* manager = UIFunctionManager::kInstance();
        if (!manager) {
            engine::Log::Error("UIFunctionManager.kInstance 空:{}", Name());
        } else if (!manager->kUICamera) {
            engine::Log::Error("UIFunctionManager.kInstance camera空:{}", Name());
        } else {
            canvas->SetWorldCamera(manager->kUICamera.Get());
        }
    }

    void OnEnable() override {
        if (bTweenAutoPlayWhenOnEnable) {
            ChargePlayPauseTweenAnimations(true);
        }
        ChargeOnEnableSoundEffect();
    }

    void OnDisable() override {
        if (bTweenAutoStopWhenOnDisable) {
            ChargePlayPauseTweenAnimations(false);
        }
        ChargeOnDisableSoundEffect();
    }

    void OnDestroy() override {
        // A repeated panel that Awake turned away is destroyed through here too, and must not
        // clear the reference to the first one.
        if (_instance.Get() == static_cast<T*>(this)) {
            _instance.Reset();
        }
        EventIDDestroierAndRecorder::OnDestroy();
    }

private:
    static void PlayNamedSound(const std::string& name) {
        if (!name.empty()) {
            // Panels can be shown or hidden while no manager exists, for instance after it was
            // destroyed; the sound is then dropped.
            if (UIFunctionManager* manager = UIFunctionManager::kInstance()) {
                manager->PlayPointedSoundEffect(name);
            }
        }
    }

    void AddPureColorBackGround() {
        engine::RectTransform* parent = MyRectTransform();
        if (!parent) {
            engine::Log::Error("PureColorBackGround needs a rect transform: {}", Name());
            return;
        }
        engine::GameObject* bg = engine::GameObject::Create("PureColorBackGround", parent->transform());
        bg->SetLayer(gameObject()->Layer());
        auto* rect = bg->AddComponent<engine::RectTransform>();
        rect->SetSizeDelta(kPureColorBGSize);
        rect->SetAnchoredPosition({0, 0});
        engine::Vec3 local = bg->transform()->LocalPosition();
        // Just the depth is replaced; x and y stay as the rect transform placed them.
        bg->transform()->SetLocalPosition({local.x, local.y, 816.0f});
        bg->transform()->SetLocalScale({1, 1, 1});
        auto* image = bg->AddComponent<engine::Image>();
        image->SetColor(kPureColorBGColor);
        // Makes the background a target for pointer hits across its whole area, 20000 by 20000 by
        // default.
        image->SetRaycastTarget(true);
        // As first sibling it comes before the panel's own content and so lies behind it.
        bg->transform()->SetAsFirstSibling();
        MyPureColorBackGround_ = engine::Ref<engine::Image>(image);
    }

    void AddPureColorBackGroundMask() {
        // The background exists just when the panel has a rect transform, so past this check
        // MyRectTransform below is not null.
        engine::Image* bg = MyPureColorBackGround();
        if (!bg) {
            engine::Log::Error("当有MASK的时候，必须存在COLORBG：{}", Name());
            return;
        }
        engine::GameObject* mask = engine::GameObject::Create("PureBGMask", MyRectTransform()->transform());
        mask->SetLayer(gameObject()->Layer());
        auto* rect = mask->AddComponent<engine::RectTransform>();
        // Twice the default background size in both directions, so a background of 20000 by 20000
        // fits inside the mask.
        rect->SetSizeDelta({40000.0f, 40000.0f});
        mask->transform()->SetLocalScale({1, 1, 1});
        auto* image = mask->AddComponent<engine::Image>();
        // The mask component needs a graphic to take its shape from; alpha 0 and the hidden mask
        // graphic keep that shape from being seen.
        image->SetColor({1, 1, 1, 0});
        mask->AddComponent<engine::Mask>()->SetShowMaskGraphic(false);
        // Moves the background under the mask with its world placement kept. The mask then becomes
        // first sibling, taking over the place behind the content.
        bg->transform()->SetParent(mask->transform(), true);
        mask->transform()->SetAsFirstSibling();
    }

    // A static of a class template, so there is one slot for each panel class and singletons of
    // different classes do not meet.
    static inline engine::Ref<T> _instance;

    engine::Ref<engine::RectTransform> kMyRectTransform;
    engine::Ref<engine::Image> MyPureColorBackGround_;
    engine::Ref<engine::CanvasScaler> MyCanvasScaler_;
    engine::Ref<engine::Canvas> MyCanvas_;
};
