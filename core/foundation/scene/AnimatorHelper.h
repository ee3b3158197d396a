// Sits beside an actor's animator and gives the game one narrow, forgiving way to drive it: parameter
// setters and getters that tolerate a missing animator or an empty name, cross-fades, speed changes,
// switching between alternative controllers, the state scripts by state name, a small typed store of
// values the states share, and the "AE_ChangeAPs_*" clip-event handlers ("name$value").
#pragma once

#include "core/data/PublicConst.h"
#include "core/events/EventIDDestroierAndRecorder.h"
#include "core/foundation/util/PublicLibTuples.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/ControllerField.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/core/Ref.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class RoleStateBehaviourBase;
class RolePositionLocks;
class RoleBodyShellMain;
class EnemyRoleBase;

class AnimatorHelper : public EventIDDestroierAndRecorder {
public:
    using STATE_PUBLIC_DATA_TYPE = PublicConst::STATE_PUBLIC_DATA_TYPE;

    class cPublicDataStackBase {
    public:
        virtual ~cPublicDataStackBase() = default;
        // The record of a type; none for a type that keeps no value.
        static std::unique_ptr<cPublicDataStackBase> GenerateInstance(STATE_PUBLIC_DATA_TYPE _kType);
    };
    class cPublicDataStack_STATE_PUBLIC_DATA_TYPE_LAST_MAIN_NEAR_ATTACK_CLICKED_TIME
        : public cPublicDataStackBase {
    public:
        float fLastClickTime = 0.0f;
    };

    // The owning main character and enemy; the derived helpers answer them.
    virtual RoleBodyShellMain* kMainPlayerShell() const { return nullptr; }
    virtual EnemyRoleBase* kEnemyRoleBaseShell() const { return nullptr; }
    // The physics helper of the owning role (the main character or an enemy), which the role's body
    // hands over when it is created; empty for an actor without one. Held as the lock switches its
    // state scripts use, which is all this layer knows of it.
    const engine::Ref<RolePositionLocks>& MyPhyHelper() const { return kOwnerPhyHelper; }
    void SetOwnerPhyHelper(const engine::Ref<RolePositionLocks>& _kHelper) { kOwnerPhyHelper = _kHelper; }

    engine::Animator* MyAnimator() const { return MyAnimator_.Get(); }
    float AnimatorSrcSpeed() const { return AnimatorSrcSpeed_; }

    // Empties the state-script map and files every script of the controller in use by its state name.
    virtual void InitMyAllStateBehaviourScripts();
    void RefreshMyAllStateBehaviourScripts() { InitMyAllStateBehaviourScripts(); }
    RoleStateBehaviourBase* FindRoleStateBehaviourBaseByName(std::string_view _kName) const;

    void SetAnimatorStateParemeter_b(std::string_view _kName, bool _bVal);
    bool GetAnimatorStateParemeter_b(std::string_view _kName) const;
    void SetAnimatorStateParemeter_i(std::string_view _kName, int _iVal);
    int GetAnimatorStateParemeter_i(std::string_view _kName) const;
    void SetAnimatorStateParemeter_f(std::string_view _kName, float _fVal);
    float GetAnimatorStateParemeter_f(std::string_view _kName) const;
    // Resets the trigger, then sets it again when asked to.
    void SetAnimatorStateParemeter_t(std::string_view _kName, bool _bActivate);

    void SetLayerWeight(int _iLayerIndex, float _fWeight);
    void CrossFade2DstState(std::string_view _kDstName, float _fOffSet, float _fDuration, int _iDstLayer);
    void SetAnimatorSpeed(float _fSpeed);
    // Speed += base × fraction, never below 0; the base is the speed at creation or the current one.
    void ChangeAnimatorSpeedByPer(float _fPerForChange, bool _bC2SrcSpeed);

    int CurrentUsingRuntimeAnimatorControllerSID() const;
    std::string CurrentUsingRuntimeAnimatorControllerName() const;
    // Switches to kAllCouldUseAnimatorController[_iIndex]; false without an animator or for an index
    // outside the list.
    bool ChangeRuntimeAnimatorController(int _iIndex);

    void SetTriggerNearAttackTime(float _fTimeIn);
    float GetLastTriggerNearAttackTime() const;

    template <class T>
    T* GetPublicDataStackDataByType(STATE_PUBLIC_DATA_TYPE _kTypeIn) const {
        auto it = kPublicDataStackDic.find(_kTypeIn);
        return it == kPublicDataStackDic.end() ? nullptr : dynamic_cast<T*>(it->second.get());
    }

    // Clip-event handlers; each takes the event's text argument.
    void AE_ChangeAPs_f(std::string_view _kVal);
    void AE_ChangeAPs_i(std::string_view _kVal);
    void AE_ChangeAPs_b(std::string_view _kVal);
    void AE_ChangeAPs_t(std::string_view _kVal);

    static std::optional<PublicLib::Pair<std::string, float>> PauseAE_ChangeAPs_fInP(std::string_view _kVal);
    static std::optional<PublicLib::Pair<std::string, int>> PauseAE_ChangeAPs_iInP(std::string_view _kVal);
    static std::optional<PublicLib::Pair<std::string, bool>> PauseAE_ChangeAPs_bInP(std::string_view _kVal);

    // The controllers this actor may switch between, set in the scene.
    std::vector<std::shared_ptr<const engine::AnimatorController>> kAllCouldUseAnimatorController;
    int CurrentRunIndex = -1;

    SB_COMPONENT(AnimatorHelper, kAllCouldUseAnimatorController)

protected:
    void Awake() override;
    void Start() override {}
    void OnEnable() override;
    void Update() override {}

    // The speed a derived helper's reset brings the animator's base speed back to.
    void SetAnimatorSrcSpeed(float _fSpeed) { AnimatorSrcSpeed_ = _fSpeed; }

    // The scripts filed by state name, for a derived helper's own tables.
    const std::map<std::string, RoleStateBehaviourBase*, std::less<>>& MyAllStateBehaviourScripts() const {
        return kMyAllStateBehaviourScripts;
    }

private:
    engine::Ref<engine::Animator> MyAnimator_;
    engine::Ref<RolePositionLocks> kOwnerPhyHelper;
    float AnimatorSrcSpeed_ = 1.0f;
    // Scripts belong to the animator: an entry is only handed out while the animator still holds it.
    std::map<std::string, RoleStateBehaviourBase*, std::less<>> kMyAllStateBehaviourScripts;
    std::map<STATE_PUBLIC_DATA_TYPE, std::unique_ptr<cPublicDataStackBase>> kPublicDataStackDic;
};
