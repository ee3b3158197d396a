// The enemy's animator helper: it knows the enemy it serves, keeps the kind of the state entered last
// and of the state whose frame ran last, maps state kinds to state names for cross-fades, switches
// between the enemy's four controllers (show time, ranged, near, angry) and counts the game time the
// enemy has been alive outside its death and hide states, which the angry switch reads.
#pragma once

#include "core/data/PublicConst.h"
#include "core/foundation/scene/AnimatorHelper.h"
#include "engine/core/Ref.h"

#include <map>
#include <string>
#include <string_view>

class AnimatorHelperEnemyRoleBase : public AnimatorHelper {
public:
    using ENEMY_STATE_TYPE = PublicConst::ENEMY_STATE_TYPE;
    using ENEMY_ANIMATORCONTROLLER_TYPE = PublicConst::ENEMY_ANIMATORCONTROLLER_TYPE;

    static constexpr const char* cStrParemeter_MOVE_ANI = "MOVE_ANI";

    ENEMY_STATE_TYPE MyCurrentS = ENEMY_STATE_TYPE::ENEMY_STATE_TYPE_E_HIDE;  // entered last
    ENEMY_STATE_TYPE MyLastS = ENEMY_STATE_TYPE::ENEMY_STATE_TYPE_E_HIDE;     // updated last
    float AliveTime = 0.0f;  // game time outside E_DEATH and E_HIDE since the last reset

    EnemyRoleBase* kEnemyRoleBaseShell() const override;

    // The base's filing, then the kind/name tables of the enemy state scripts of the controller in use.
    void InitMyAllStateBehaviourScripts() override;
    // Rebuilds the tables once the animator runs another controller than the one they describe, so
    // nothing of a controller that no longer runs is handed out; true when it rebuilt them.
    bool RefreshStateTablesIfControllerChanged();
    const std::map<ENEMY_STATE_TYPE, std::string>& kStateEnum2Name() const { return kStateEnum2Name_; }
    const std::map<std::string, ENEMY_STATE_TYPE, std::less<>>& kStateName2Enum() const {
        return kStateName2Enum_;
    }
    // -1 for an empty or unknown name; the empty name for -1 or an unknown kind.
    ENEMY_STATE_TYPE GetPESNByName(std::string_view _kName) const;
    const std::string& GetNameByPESN(ENEMY_STATE_TYPE _kKind) const;

    // Back to the show-time controller, no alive time, the base speed 1, and E_HIDE; the enemy calls it
    // when it returns to its pool.
    void Reset2NormalStatus();

    // Fixed-time cross-fades on layer 0 to the state of that kind; nothing when no state has the kind.
    void CrossFade2IDLE(float _fOffSet, float _fDuration);
    void CrossFade2Move(float _fOffSet, float _fDuration);
    void CrossFade2Attack(float _fOffSet, float _fDuration);
    void CrossFade2Death(float _fOffSet, float _fDuration);
    void CrossFade2Hide(float _fOffSet, float _fDuration);
    void CrossFade2Show(float _fOffSet, float _fDuration);

    void ChangeRunTimeAnimatorController2_ShowTime();
    void ChangeRunTimeAnimatorController2_Ranged();
    void ChangeRunTimeAnimatorController2_Near();
    void ChangeRunTimeAnimatorController2_Angry();
    // By the name of the controller in use, copy suffix dropped; Invalid for none or another name.
    ENEMY_ANIMATORCONTROLLER_TYPE GetCurrentRunTimeAnimatorControllerType() const;
    static ENEMY_ANIMATORCONTROLLER_TYPE ControllerTypeByName(std::string_view _kName);

    // Clip event: "MOVE_ANI" = the value.
    void AE_ChangeMOVE_ANI(float _fVal);
    // The frame's alive time: the step, × the bullet-time factor while bullet time runs.
    void OnLoopCaculateAliveTime(float _fDlt);

    [[maybe_unused]] static constexpr std::string_view kRecordName = "AnimatorHelperEnemyRoleBase";

protected:
    // The base's creation, then the enemy on the same object and the index of the controller the
    // animator was authored with, so a first life counts as show time too.
    void Awake() override;
    void Update() override;

private:
    void CrossFade2(ENEMY_STATE_TYPE _kKind, float _fOffSet, float _fDuration);

    engine::Ref<EnemyRoleBase> kMyEnemyRoleBaseShell;
    std::map<ENEMY_STATE_TYPE, std::string> kStateEnum2Name_;
    std::map<std::string, ENEMY_STATE_TYPE, std::less<>> kStateName2Enum_;
    int iTablesControllerSID = 0;  // the controller the tables were built from
};
