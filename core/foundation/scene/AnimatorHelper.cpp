/*
 * Drives an actor's animator through a reference taken once in Awake and looked up again on each
 * call, so the calls have no effect or return a default when it is gone. Awake also files the
 * controller's state scripts by name, builds the table of shared records and subscribes the
 * clip-event handlers. A clip event travels from its text through a PauseAE_* parser, which splits
 * and converts it, to the matching parameter setter. Until Awake has run there is no animator,
 * script or record to reach.
 */
#include "core/foundation/scene/AnimatorHelper.h"

#include "core/foundation/scene/RoleStateBehaviourBase.h"
#include "core/foundation/util/StringSplitHelper.h"
#include "core/foundation/util/UT_Helper.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Messages.h"

#include <algorithm>

namespace {

constexpr std::string_view kCloneSuffix = "(Clone)";

// Cuts every suffix it meets, searching on from the place of the last cut, so "Boss(Clone)(Clone)"
// becomes "Boss". This lets an instantiated controller be compared by name with the asset it came
// from.
std::string WithoutCloneSuffix(std::string name) {
    for (auto at = name.find(kCloneSuffix); at != std::string::npos; at = name.find(kCloneSuffix, at)) {
        name.erase(at, kCloneSuffix.size());
    }
    return name;
}

// "name$value": the name and the value text, or none with the routine's error logged.
std::optional<PublicLib::Pair<std::string, std::string_view>> SplitNameAndValue(std::string_view text,
                                                                                std::string_view routine) {
    // The number in each message tells which check failed: 1 for empty text, 2 for a wrong count
    // of parts, 4 for an empty name or value. ParseEventText adds 5 for a value that does not
    // convert.
    if (text.empty()) {
        engine::Log::Error("{} 错误1~", routine);
        return std::nullopt;
    }
    const auto parts = PublicLib::StringSplitHelper::SplitKeepingEmpty(text, '$');
    // Exactly one '$' is accepted: "Speed$1.5" gives "Speed" and "1.5", while "Speed" and "a$b$c"
    // stop here.
    if (parts.size() != 2) {
        engine::Log::Error("{} 错误2~", routine);
        return std::nullopt;
    }
    if (parts[0].empty() || parts[1].empty()) {
        engine::Log::Error("{} 错误4~", routine);
        return std::nullopt;
    }
    // The name is copied but the value stays a view into the caller's text, so it must be used
    // while that text is alive.
    return PublicLib::Pair<std::string, std::string_view>(std::string(parts[0]), parts[1]);
}

// Shared by the three typed parsers: the split comes first, then the given parse function fills a
// value of type T and reports success. The routine name is only used in the logged errors. A
// failed conversion discards whatever parse wrote, so callers get a complete pair or nothing.
template <class T, class Parse>
std::optional<PublicLib::Pair<std::string, T>> ParseEventText(std::string_view text, std::string_view routine,
                                                              Parse parse) {
    auto split = SplitNameAndValue(text, routine);
    if (!split) {
        return std::nullopt;
    }
    T value{};
    if (!parse(split->second, value)) {
        engine::Log::Error("{} 错误5~", routine);
        return std::nullopt;
    }
    return PublicLib::Pair<std::string, T>(std::move(split->first), value);
}

}  // namespace

// Only the near-attack click time has a record class; other types give null. A new type that must
// hold a value needs its own class and a branch here, or GetPublicDataStackDataByType will keep
// returning null for it.
std::unique_ptr<AnimatorHelper::cPublicDataStackBase> AnimatorHelper::cPublicDataStackBase::GenerateInstance(
    STATE_PUBLIC_DATA_TYPE _kType) {
    if (_kType == STATE_PUBLIC_DATA_TYPE::STATE_PUBLIC_DATA_TYPE_LAST_MAIN_NEAR_ATTACK_CLICKED_TIME) {
        return std::make_unique<cPublicDataStack_STATE_PUBLIC_DATA_TYPE_LAST_MAIN_NEAR_ATTACK_CLICKED_TIME>();
    }
    return nullptr;
}

// The animator is bound first because InitMyAllStateBehaviourScripts reads it. Its speed at this
// moment becomes the source speed that ChangeAnimatorSpeedByPer can use as a base; without an
// animator that stays 1.
void AnimatorHelper::Awake() {
    MyAnimator_ = GetComponent<engine::Animator>();
    if (engine::Animator* animator = MyAnimator_.Get()) {
        AnimatorSrcSpeed_ = animator->Speed();
    }
    InitMyAllStateBehaviourScripts();
    kPublicDataStackDic.clear();
    using Raw = std::underlying_type_t<STATE_PUBLIC_DATA_TYPE>;
    // BEGIN and END are markers outside the range, so the loop starts one past BEGIN and stops
    // before END. Types without a record class still get an entry, holding null.
    for (Raw t = static_cast<Raw>(STATE_PUBLIC_DATA_TYPE::STATE_PUBLIC_DATA_TYPE_BEGIN) + 1;
         t < static_cast<Raw>(STATE_PUBLIC_DATA_TYPE::STATE_PUBLIC_DATA_TYPE_END); ++t) {
        const auto type = static_cast<STATE_PUBLIC_DATA_TYPE>(t);
        kPublicDataStackDic[type] = cPublicDataStackBase::GenerateInstance(type);
    }

    // The registered names are the function names that clips carry in their events, so renaming
    // one here cuts off the clips that use it. Each handler receives just the event's text
    // argument.
    engine::Messages::Register(this, "AE_ChangeAPs_f",
                               [this](const engine::Message& m) { AE_ChangeAPs_f(m.stringParameter); });
    engine::Messages::Register(this, "AE_ChangeAPs_i",
                               [this](const engine::Message& m) { AE_ChangeAPs_i(m.stringParameter); });
    engine::Messages::Register(this, "AE_ChangeAPs_b",
                               [this](const engine::Message& m) { AE_ChangeAPs_b(m.stringParameter); });
    engine::Messages::Register(this, "AE_ChangeAPs_t",
                               [this](const engine::Message& m) { AE_ChangeAPs_t(m.stringParameter); });
}

void AnimatorHelper::OnEnable() {
    // A pooled actor may come back with its animator switched off.
    if (engine::Animator* animator = MyAnimator_.Get(); animator && !animator->Enabled()) {
        animator->SetEnabled(true);
    }
}

// The map is emptied even when there is no animator, so no entry of an earlier controller survives
// the call. If two scripts carry the same state name, the later one in the animator's list
// replaces the earlier.
void AnimatorHelper::InitMyAllStateBehaviourScripts() {
    kMyAllStateBehaviourScripts.clear();
    engine::Animator* animator = MyAnimator_.Get();
    if (!animator) {
        return;
    }
    for (RoleStateBehaviourBase* script : animator->GetBehaviours<RoleStateBehaviourBase>()) {
        kMyAllStateBehaviourScripts[script->kMyStateName] = script;
    }
}

RoleStateBehaviourBase* AnimatorHelper::FindRoleStateBehaviourBaseByName(std::string_view _kName) const {
    if (_kName.empty()) {
        return nullptr;
    }
    auto it = kMyAllStateBehaviourScripts.find(_kName);
    engine::Animator* animator = MyAnimator_.Get();
    if (it == kMyAllStateBehaviourScripts.end() || !animator) {
        return nullptr;
    }
    // A controller switch frees the old controller's scripts: hand out only one the animator still runs.
    const auto live = animator->GetBehaviours<RoleStateBehaviourBase>();
    // The stored pointer is compared by address only and is dereferenced after it has been found
    // among the live scripts. Keep that order, since the pointer may refer to a freed script. The
    // name is then checked again, because a live script at that address need not be the one that
    // was filed.
    const bool stillLive = std::find(live.begin(), live.end(), it->second) != live.end();
    return stillLive && it->second->kMyStateName == _kName ? it->second : nullptr;
}

void AnimatorHelper::SetAnimatorStateParemeter_b(std::string_view _kName, bool _bVal) {
    if (engine::Animator* animator = MyAnimator_.Get(); animator && !_kName.empty()) {
        animator->SetBool(_kName, _bVal);
    }
}

bool AnimatorHelper::GetAnimatorStateParemeter_b(std::string_view _kName) const {
    engine::Animator* animator = MyAnimator_.Get();
    return animator && !_kName.empty() ? animator->GetBool(_kName) : false;
}

void AnimatorHelper::SetAnimatorStateParemeter_i(std::string_view _kName, int _iVal) {
    if (engine::Animator* animator = MyAnimator_.Get(); animator && !_kName.empty()) {
        animator->SetInteger(_kName, _iVal);
    }
}

// Returns -1 when there is no animator or the name is empty, which a caller cannot tell from a
// parameter that really holds -1. The bool and float getters fall back to false and 0 in the same
// way.
int AnimatorHelper::GetAnimatorStateParemeter_i(std::string_view _kName) const {
    engine::Animator* animator = MyAnimator_.Get();
    return animator && !_kName.empty() ? animator->GetInteger(_kName) : -1;
}

void AnimatorHelper::SetAnimatorStateParemeter_f(std::string_view _kName, float _fVal) {
    if (engine::Animator* animator = MyAnimator_.Get(); animator && !_kName.empty()) {
        animator->SetFloat(_kName, _fVal);
    }
}

float AnimatorHelper::GetAnimatorStateParemeter_f(std::string_view _kName) const {
    engine::Animator* animator = MyAnimator_.Get();
    return animator && !_kName.empty() ? animator->GetFloat(_kName) : 0.0f;
}

void AnimatorHelper::SetAnimatorStateParemeter_t(std::string_view _kName, bool _bActivate) {
    engine::Animator* animator = MyAnimator_.Get();
    if (!animator || _kName.empty()) {
        return;
    }
    // Clearing first drops a trigger that is still waiting to be consumed, so passing false
    // cancels a pending one and passing true leaves it freshly set.
    animator->ResetTrigger(_kName);
    if (_bActivate) {
        animator->SetTrigger(_kName);
    }
}

void AnimatorHelper::SetLayerWeight(int _iLayerIndex, float _fWeight) {
    if (engine::Animator* animator = MyAnimator_.Get()) {
        animator->SetLayerWeight(_iLayerIndex, _fWeight);
    }
}

void AnimatorHelper::CrossFade2DstState(std::string_view _kDstName, float _fOffSet, float _fDuration,
                                        int _iDstLayer) {
    if (engine::Animator* animator = MyAnimator_.Get(); animator && !_kDstName.empty()) {
        // The argument order differs from this method's own: the engine call takes duration, layer
        // and then offset, while callers here pass offset before duration.
        animator->CrossFadeInFixedTime(_kDstName, _fDuration, _iDstLayer, _fOffSet);
    }
}

void AnimatorHelper::SetAnimatorSpeed(float _fSpeed) {
    if (engine::Animator* animator = MyAnimator_.Get()) {
        animator->SetSpeed(_fSpeed);
    }
}

// The fraction is a change, not a target. With a source speed of 1, a current speed of 1.5 and a
// fraction of -0.5, the source base gives 1.0 and the current base gives 0.75. A fraction of 0
// leaves a non-negative speed as it is, and a result below 0 is held at 0.
void AnimatorHelper::ChangeAnimatorSpeedByPer(float _fPerForChange, bool _bC2SrcSpeed) {
    engine::Animator* animator = MyAnimator_.Get();
    if (!animator) {
        return;
    }
    const float current = animator->Speed();
    const float base = _bC2SrcSpeed ? AnimatorSrcSpeed_ : current;
    animator->SetSpeed(std::max(0.0f, base * _fPerForChange + current));
}

// Returns 0 when there is no animator or it has no controller.
int AnimatorHelper::CurrentUsingRuntimeAnimatorControllerSID() const {
    engine::Animator* animator = MyAnimator_.Get();
    return animator && animator->Controller() ? animator->Controller()->Id() : 0;
}

std::string AnimatorHelper::CurrentUsingRuntimeAnimatorControllerName() const {
    engine::Animator* animator = MyAnimator_.Get();
    return animator && animator->Controller() ? WithoutCloneSuffix(animator->Controller()->Name())
                                              : std::string();
}

bool AnimatorHelper::ChangeRuntimeAnimatorController(int _iIndex) {
    engine::Animator* animator = MyAnimator_.Get();
    if (!animator) {
        return false;
    }
    // Asking for the index already recorded succeeds at once, without touching the animator or its
    // scripts.
    if (_iIndex == CurrentRunIndex) {
        return true;
    }
    const bool inList = _iIndex >= 0 && _iIndex < static_cast<int>(kAllCouldUseAnimatorController.size());
    // An index outside the list and an empty slot inside it both end up as a null target, so one
    // check below covers them.
    const std::shared_ptr<const engine::AnimatorController> target =
        inList ? kAllCouldUseAnimatorController[static_cast<std::size_t>(_iIndex)] : nullptr;
    if (!target) {
        engine::Log::Error("找不到目的ANIMATORCONTROLLER");
        return false;
    }
    // Names are compared without the clone suffix because the running controller may be an
    // instance of the listed asset, with a different address. On a match the controller stays in
    // place, and only the script map is rebuilt.
    if (animator->Controller() &&
        WithoutCloneSuffix(animator->Controller()->Name()) == WithoutCloneSuffix(target->Name())) {
        InitMyAllStateBehaviourScripts();
        return true;
    }
    // Recorded only once a target is known, so a failed request leaves the previous index
    // standing.
    CurrentRunIndex = _iIndex;
    animator->SetController(target);
    return true;
}

void AnimatorHelper::SetTriggerNearAttackTime(float _fTimeIn) {
    using Record = cPublicDataStack_STATE_PUBLIC_DATA_TYPE_LAST_MAIN_NEAR_ATTACK_CLICKED_TIME;
    // The record exists from Awake on; before that the lookup gives null and the time is dropped.
    if (auto* record = GetPublicDataStackDataByType<Record>(
            STATE_PUBLIC_DATA_TYPE::STATE_PUBLIC_DATA_TYPE_LAST_MAIN_NEAR_ATTACK_CLICKED_TIME)) {
        record->fLastClickTime = _fTimeIn;
    }
}

float AnimatorHelper::GetLastTriggerNearAttackTime() const {
    using Record = cPublicDataStack_STATE_PUBLIC_DATA_TYPE_LAST_MAIN_NEAR_ATTACK_CLICKED_TIME;
    const auto* record = GetPublicDataStackDataByType<Record>(
        STATE_PUBLIC_DATA_TYPE::STATE_PUBLIC_DATA_TYPE_LAST_MAIN_NEAR_ATTACK_CLICKED_TIME);
    // A result of 0 means either that no time has been stored yet or that there is no record.
    return record ? record->fLastClickTime : 0.0f;
}

std::optional<PublicLib::Pair<std::string, float>> AnimatorHelper::PauseAE_ChangeAPs_fInP(
    std::string_view _kVal) {
    return ParseEventText<float>(_kVal, "PauseAE_ChangeAPs_fInP", [](std::string_view s, float& v) {
        return UT_Helper::SafeParseString2Float(s, v);
    });
}

std::optional<PublicLib::Pair<std::string, int>> AnimatorHelper::PauseAE_ChangeAPs_iInP(
    std::string_view _kVal) {
    return ParseEventText<int>(_kVal, "PauseAE_ChangeAPs_iInP", [](std::string_view s, int& v) {
        return UT_Helper::SafeParseString2Int(s, v);
    });
}

std::optional<PublicLib::Pair<std::string, bool>> AnimatorHelper::PauseAE_ChangeAPs_bInP(
    std::string_view _kVal) {
    // The value is read as an integer and anything but 0 counts as true: "Run$0" gives false,
    // "Run$2" gives true.
    return ParseEventText<bool>(_kVal, "PauseAE_ChangeAPs_bInP", [](std::string_view s, bool& v) {
        int number = 0;
        const bool ok = UT_Helper::SafeParseString2Int(s, number);
        v = number != 0;
        return ok;
    });
}

void AnimatorHelper::AE_ChangeAPs_f(std::string_view _kVal) {
    if (auto pair = PauseAE_ChangeAPs_fInP(_kVal)) {
        SetAnimatorStateParemeter_f(pair->first, pair->second);
    } else {
        // Bad text leaves two log entries: the parser's, which names the failed check, and this
        // one, which names the handler. The integer and bool handlers do the same.
        engine::Log::Error("AE_ChangeAPs_f 1");
    }
}

void AnimatorHelper::AE_ChangeAPs_i(std::string_view _kVal) {
    if (auto pair = PauseAE_ChangeAPs_iInP(_kVal)) {
        SetAnimatorStateParemeter_i(pair->first, pair->second);
    } else {
        engine::Log::Error("AE_ChangeAPs_i 1");
    }
}

void AnimatorHelper::AE_ChangeAPs_b(std::string_view _kVal) {
    if (auto pair = PauseAE_ChangeAPs_bInP(_kVal)) {
        SetAnimatorStateParemeter_b(pair->first, pair->second);
    } else {
        engine::Log::Error("AE_ChangeAPs_b 1");
    }
}

// The whole text is the trigger's name; there is no "$value" part, and the event can only set a
// trigger, not clear one.
void AnimatorHelper::AE_ChangeAPs_t(std::string_view _kVal) {
    if (_kVal.empty()) {
        engine::Log::Error("AE_ChangeAPs_t 1");
        return;
    }
    SetAnimatorStateParemeter_t(_kVal, true);
}
