/*
 * Finds the joystick, its mask and its background under this panel, then keeps the mask switch and
 * the background width in step with the stored tuning. Awake does the lookups first and subscribes
 * last, so a panel with a missing part logs an error and never reacts to events. The save-loaded
 * event triggers the first setup, and later changes arrive through SetJoyMask, which needs the
 * link installed at the end of Awake.
 */
#include "screens/inlevel/UIJoyPart.h"

#include "core/data/PublicConst.h"
#include "core/data/SaveLoadData.h"
#include "core/data/save/cGameSaveData.h"
#include "core/events/EventDefine.h"
#include "core/foundation/util/UpwardLink.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "game/player/TestManager.h"

using namespace EventDefine;

namespace {
// Width used when no PublicConst instance exists and the save record gives none.
constexpr float kDefaultJoyWidth = 700.0f;
}

void UIJoyPart::Awake() {
    UISystemBase<UIJoyPart>::Awake();
    const engine::Transform* detail = transform()->Find("JoyStickDetail");
    if (!detail) {
        engine::Log::Error("MyJoy == NULL 0");
        return;
    }
    MyJoy_ = engine::Ref<Joystick>(detail->gameObject()->GetComponent<Joystick>());
    if (!MyJoy_) {
        engine::Log::Error("MyJoy == NULL 1");
        return;
    }
    MyJoyMask_ = engine::Ref<engine::Mask>(detail->gameObject()->GetComponent<engine::Mask>());
    if (!MyJoyMask_) {
        engine::Log::Error("MyJoyMask == NULL");
        return;
    }
    const engine::Transform* background = transform()->Find("JoyStickDetail/Background");
    BackGround_ = engine::Ref<engine::RectTransform>(
        background ? background->gameObject()->GetComponent<engine::RectTransform>() : nullptr);
    if (!BackGround_) {
        engine::Log::Error("BackGround == NULL");
        return;
    }
    AddRegeistID<E_LoadDataFinished>([this](E_LoadDataFinished) { OnSaveDataLoadFinish2Init(); });
    AddRegeistID<E_GameFinishDisplayEvent>([this](E_GameFinishDisplayEvent) { HideJoystick(); });
    AddRegeistID<E_ChapterFinish>([this](E_ChapterFinish) { HideJoystick(); });
    UpwardLink<JoystickTuningTarget>::Install(this);
}

void UIJoyPart::OnDestroy() {
    // Taken out before the base teardown, so the link no longer leads to a panel that is being
    // destroyed.
    UpwardLink<JoystickTuningTarget>::Uninstall(this);
    UISystemBase<UIJoyPart>::OnDestroy();
}

void UIJoyPart::SetMyJoyMaskWidth(float fWidth) {
    if (engine::RectTransform* background = BackGround_.Get()) {
        // Axis 0 is the horizontal one.
        background->SetSizeWithCurrentAnchors(0, fWidth);
    }
}

void UIJoyPart::SetJoyMask(bool _bUseMask, float _fWidth) {
    if (engine::Mask* mask = MyJoyMask_.Get()) {
        mask->SetEnabled(_bUseMask);
    }
    SetMyJoyMaskWidth(_fWidth);
}

void UIJoyPart::OnSaveDataLoadFinish2Init() {
    const SaveLoadData* save = SaveLoadData::kInstance;
    // The event alone is not enough: the save must also report itself loaded and the three parts
    // must still exist, otherwise nothing is changed.
    if (!save || !save->LoadFinished() || !MyJoy_ || !MyJoyMask_ || !BackGround_) {
        return;
    }
    const PublicConst* tuning = PublicConst::kInstance;
    bool useMask = tuning ? tuning->bUseJoyControlerMask : false;
    float width = tuning ? tuning->fUseDynamicJoyWidth : kDefaultJoyWidth;
    // The tuning stored in the save comes back with it; a record from before the joystick tuning
    // existed carries no width, and keeps the tuning's.
    if (const cGameSaveData* record = save->MyGameSaveData().get();
        record && record->fUseDynamicJoyWidth > 0.0f) {
        // Switch and width are taken from the same source. A record with width 0 has its mask
        // switch ignored too, while one with 500 replaces both values.
        useMask = record->bUseJoyControlerMask;
        width = record->fUseDynamicJoyWidth;
    }
    // The pointer-follow test mode (a developer script, so only in development runs) always masks.
    MyJoyMask_->SetEnabled(TestManager::TESTKEY || useMask);
    SetMyJoyMaskWidth(width);
}

void UIJoyPart::HideJoystick() {
    if (Joystick* joy = MyJoy_.Get()) {
        joy->gameObject()->SetActive(false);
    }
}
