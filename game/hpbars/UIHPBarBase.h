// The world HP bar that an enemy or a scene obstacle carries above itself, facing the camera: hidden
// while the owner is undamaged, following its HP with a short glide every tenth of a second once
// damaged, gone when the owner dies. This base holds the mechanics (attaching to the owner, the refresh
// period, facing the camera, the slider switches, loading the template); the subclasses read their
// owner's HP and decide when the slider shows. The owner creates its bar, attaches it, drives it each
// frame and re-attaches it after a rebirth; the bar never looks for its owner by itself and holds it by
// weak handle only.
#pragma once

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeName.h"
#include "engine/math/Math.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "game/hpbars/HPBarParts.h"
#include "game/hpbars/HpSliderGlide.h"

#include <string_view>
#include <typeinfo>

template <class T>
class UIHPBarBase : public engine::Behaviour {
public:
    engine::Ref<engine::Slider> HPSlider;         // the bar; the slider of the child "HPBar" when not set
    engine::Ref<engine::GameObject> fillArea;     // the child "HPBar/Fill Area"
    float Hpmax = 0.0f;                           // the owner's HP when the bar was attached: the full bar
    float loopTime = 0.1f;                        // refresh period and glide length, seconds
    float lastTime = 0.0f;                        // real time since start-up of the last refresh
    engine::Ref<engine::RectTransform> rectTran;  // the bar's own rectangle

    T* BusingObj() const { return BusingObj_.Get(); }
    void BusingObj(T* _kObj) { BusingObj_ = engine::Ref<T>(_kObj); }

    // Called by the owner once a frame. An owner gone or resting in its pool is never read: the bar
    // hides instead.
    virtual void OnUpdate() {
        const T* owner = BusingObj();
        if (hp_bar_parts::BeginBarFrame(*gameObject(), owner && owner->ValidInUpdate(), HPSlider.Get(),
                                        kGlide_)) {
            HPBarChange();
            SetEnemyHpBarActive();
        }
    }

    virtual void InitObjHPBar(T* _kObj, const engine::Vec3& _kOffset) {
        if (!_kObj) {
            return;
        }
        BusingObj(_kObj);
        gameObject()->SetActive(true);
        transform()->SetParent(_kObj->transform(), false);
        if (engine::RectTransform* rect = rectTran.Get()) {
            rect->SetAnchoredPosition3D(_kOffset);
        } else {
            transform()->SetLocalPosition(_kOffset);
        }
        kGlide_.Stop();
        ChengeHpSliderActive(false);
        if (engine::GameObject* fill = fillArea.Get()) {
            fill->SetActive(true);
        }
    }

    // Called by the owner when it is reborn: attached again where it sits, through the subclass.
    void OnReborn2ReInitHPBar() {
        const engine::RectTransform* rect = rectTran.Get();
        InitObjHPBar(BusingObj(), rect ? rect->AnchoredPosition3D() : transform()->LocalPosition());
    }

    virtual void HPBarChange() {}
    virtual void SetEnemyHpBarActive() {}

    // The bar takes the main camera's rotation, so it faces the screen.
    void SetHPBarRotation() {
        if (const engine::Camera* camera = hp_bar_parts::SceneMainCamera()) {
            transform()->SetRotation(camera->transform()->Rotation());
        }
    }

    void ChangeHpSliderState(bool _bActive) {
        engine::Slider* slider = HPSlider.Get();
        if (slider && slider->gameObject()->ActiveSelf() != _bActive) {
            slider->gameObject()->SetActive(_bActive);
        }
    }
    void ChengeHpSliderActive(bool _isOpen) {
        if (engine::Slider* slider = HPSlider.Get()) {
            slider->gameObject()->SetActive(_isOpen);
        }
    }

    void RecoveryThisHpbar() {
        BusingObj_.Reset();
        gameObject()->SetActive(false);
    }

    static engine::GameObject* HpBarResoulseLoud(std::string_view _strPath) {
        return hp_bar_parts::LoadBarObject(_strPath, engine::ShortTypeName(typeid(T)));
    }

protected:
    void Awake() override {
        if (!HPSlider) {
            engine::Transform* child = transform()->Find("HPBar");
            HPSlider = engine::Ref<engine::Slider>(child ? child->gameObject()->GetComponent<engine::Slider>()
                                                         : nullptr);
        }
        if (!HPSlider) {
            engine::Log::Error("血条缺少滑条 HPBar：" + gameObject()->Name());
        }
        engine::Transform* fill = transform()->Find("HPBar/Fill Area");
        fillArea = engine::Ref<engine::GameObject>(fill ? fill->gameObject() : nullptr);
        rectTran = engine::Ref<engine::RectTransform>(GetComponent<engine::RectTransform>());
    }

    void Start() override {
        auto* canvas = GetComponent<engine::Canvas>();
        if (canvas) {
            canvas->SetWorldCamera(hp_bar_parts::SceneMainCamera());
        }
    }

    // The attach's tail: a live owner's HP becomes the full bar; a dead one leaves the last full bar.
    void TakeFullBar(bool _bDead, float _fHP) {
        if (!_bDead) {
            Hpmax = _fHP;
            kGlide_.Stop();
            if (engine::Slider* slider = HPSlider.Get()) {
                slider->SetValue(ShareOfFull(_fHP));
            }
        }
    }
    // The refresh: a dead owner hides the bar at once; otherwise at most once per `loopTime` of real
    // time the slider glides to the owner's share of the full bar and the bar turns to the camera.
    void RefreshFor(bool _bDead, float _fHP) {
        if (_bDead) {
            gameObject()->SetActive(false);
            return;
        }
        const float now = engine::Time::RealtimeSinceStartup();
        if (now - lastTime < loopTime) {
            return;
        }
        lastTime = now;
        if (const engine::Slider* slider = HPSlider.Get()) {
            kGlide_.Start(*slider, ShareOfFull(_fHP), loopTime);
        }
        SetHPBarRotation();
    }
    // The dead owner's look: the fill area off, or the whole bar when it has none.
    void HideFillOfDeadOwner() {
        if (engine::GameObject* fill = fillArea.Get()) {
            fill->SetActive(false);
        } else {
            gameObject()->SetActive(false);
        }
    }
    // HP as a share of the full bar (nothing while the full bar is unknown).
    float ShareOfFull(float _fHP) const { return Hpmax > 0.0f ? _fHP / Hpmax : 0.0f; }

private:
    engine::Ref<T> BusingObj_;  // the owner; empty while detached
    HpSliderGlide kGlide_;
};
