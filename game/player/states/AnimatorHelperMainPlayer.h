// The main character's animator helper: it maps the character's state values to the names of the
// states in its controller (built from the player state scripts), keeps the state entered last and the
// state whose frame ran last, and offers one cross-fade per state, with the blend value a kind of state
// starts from.
#pragma once

#include "core/data/PublicConst.h"
#include "core/foundation/scene/AnimatorHelper.h"
#include "engine/core/Ref.h"

#include <map>
#include <string>
#include <string_view>

class AnimatorHelperMainPlayer : public AnimatorHelper {
public:
    using MAIN_ROLE_ANI_STATE = PublicConst::MAIN_ROLE_ANI_STATE;
    using MAIN_ROLE_RUN_KIND = PublicConst::MAIN_ROLE_RUN_KIND;
    using MAIN_ROLE_RUN_IN_WALL_KIND = PublicConst::MAIN_ROLE_RUN_IN_WALL_KIND;
    using MAIN_ROLE_SLASHROLL_KIND = PublicConst::MAIN_ROLE_SLASHROLL_KIND;

    // The fades the character's moves use: most states are entered this far into their clip over this
    // long; the run, the strike and the slash roll fade in faster, from their start.
    static constexpr float cfStateFadeOffSet = 0.1f;
    static constexpr float cfStateFadeDuration = 0.125f;
    static constexpr float cfRunFadeDuration = 0.05f;

    MAIN_ROLE_ANI_STATE MyCurrentMRAS = MAIN_ROLE_ANI_STATE::MAIN_ROLE_ANI_STATE_IDLE;  // entered last
    MAIN_ROLE_ANI_STATE MyLastMRAS = MAIN_ROLE_ANI_STATE::MAIN_ROLE_ANI_STATE_IDLE;     // updated last

    RoleBodyShellMain* kMainPlayerShell() const override;
    RoleBodyShellMain* kMyShellMain() const { return kMainPlayerShell(); }

    // The base's filing, then the two state tables: a value's name is that of the first state of the
    // controller that claims it (a second phase of a state, such as the climb's, is reached through
    // the controller's own transitions); every filed name maps to its value.
    void InitMyAllStateBehaviourScripts() override;
    const std::map<MAIN_ROLE_ANI_STATE, std::string>& kStateEnum2Name() const { return kStateEnum2Name_; }
    const std::map<std::string, MAIN_ROLE_ANI_STATE, std::less<>>& kStateName2Enum() const {
        return kStateName2Enum_;
    }
    // INVALID for an empty or unknown name; the empty name for INVALID or an unknown state.
    MAIN_ROLE_ANI_STATE GetMRASByName(std::string_view _kName) const;
    const std::string& GetNameByMRAS(MAIN_ROLE_ANI_STATE _kState) const;

    // "fRunBlend" -1, 0.5 or 1 for left, middle and right; 0 for any other value.
    void SetRunBlendVal(MAIN_ROLE_RUN_KIND _kKind);
    // "fRunInWallBlend" 1 for a wall on the right, else 0.
    void SetRunInWallBlendVal(MAIN_ROLE_RUN_IN_WALL_KIND _kKind);
    // "fSlashRoll" 1 for a roll to the right, else 0.
    void SetSlashRollBlendVal(MAIN_ROLE_SLASHROLL_KIND _kKind);
    void ChangeNearAttackUpParemter2(float _fValue);
    void ChangeNearAttackUpParemter2Default();

    // Cross-fades on layer 0 over _fDuration seconds, entering the state _fOffSet seconds into its
    // clip; nothing for a state no script declared.
    void CrossFade2IDLE(float _fOffSet, float _fDuration);
    void CrossFade2BELOWSLIDE(float _fOffSet, float _fDuration);
    void CrossFade2UPSLIDE(float _fOffSet, float _fDuration);
    void CrossFade2JUMP(float _fOffSet, float _fDuration);
    void CrossFade2CLIMB(float _fOffSet, float _fDuration);
    void CrossFade2RUNATTNEAR(float _fOffSet, float _fDuration);
    void CrossFade2RUNATTFAR(float _fOffSet, float _fDuration);
    void CrossFade2Fall(float _fOffSet, float _fDuration);
    void CrossFade2Death(float _fOffSet, float _fDuration);
    void CrossFade2Run(MAIN_ROLE_RUN_KIND _kKind, float _fOffSet, float _fDuration);
    void CrossFade2RunInWall(MAIN_ROLE_RUN_IN_WALL_KIND _kKind, float _fOffSet, float _fDuration);
    void CrossFade2SlashRoll(MAIN_ROLE_SLASHROLL_KIND _kKind, float _fOffSet, float _fDuration);

    [[maybe_unused]] static constexpr std::string_view kRecordName = "AnimatorHelperMainPlayer";

protected:
    // The base's creation, then the character on the same object.
    void Awake() override;

private:
    void CrossFade2(MAIN_ROLE_ANI_STATE _kState, float _fOffSet, float _fDuration);

    engine::Ref<RoleBodyShellMain> kMyShellMain_;
    std::map<MAIN_ROLE_ANI_STATE, std::string> kStateEnum2Name_;
    std::map<std::string, MAIN_ROLE_ANI_STATE, std::less<>> kStateName2Enum_;
};
