/*
 * Runs one guide at a time, with CurrentGuidIniID and CurrentGuidStepIndex as its whole position.
 * StartNewBegginerGuide sets them, OpenCurrentGuidAndStep shows the step they name, and StepFinish
 * moves on or records the guide. Story steps are finished by the dialog-end event, prefab steps by
 * the BeginnerStepFinishHelper on the made object, which hands back the ids it was given.
 * StepFinish accepts a report only if those ids match the current position.
 */
#include "meta/guide/BeginnerGuideSystem.h"

#include "core/data/SaveLoadData.h"
#include "core/data/save/cGameSaveData.h"
#include "core/events/EventDefine.h"
#include "core/foundation/ui/UIFunctionManager.h"
#include "core/foundation/util/RandomEx.h"
#include "core/foundation/util/TimeSystemHelper.h"
#include "engine/content/Instantiate.h"
#include "engine/content/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Messages.h"
#include "meta/guide/BeginnerStepFinishHelper.h"
#include "meta/guide/UIStoryPad.h"

#include <memory>

using namespace EventDefine;

namespace {

constexpr const char* kCloneSuffix = "(Clone)";

cGameSaveData* Save() {
    SaveLoadData* save = SaveLoadData::kInstance;
    return save ? save->MyGameSaveData().get() : nullptr;
}

// Without a save or its guide section a guide counts as not finished, so it can still be started.
bool Finished(std::int32_t _iIniID) {
    const cGameSaveData* save = Save();
    return save && save->kMyBeginnerGuideData && save->kMyBeginnerGuideData->IfExistPointedGuideUnit(_iIniID);
}

}  // namespace

void BeginnerGuideSystem::Awake() {
    Instance = this;
    engine::Messages::Register(this, "StartNewBegginerGuide",
                               [this](const engine::Message& m) { StartNewBegginerGuide(m.intParameter); });
    // A story step has no finisher of its own: its story's end finishes it.
    AddRegeistID<E_ChangeDialogShowFinish>([this](E_ChangeDialogShowFinish) {
        // The dialog-end event also comes from stories that no guide opened, so it counts only
        // while the current step is a story step.
        const cGuidStepDetail* step = CurrentStep();
        if (step && step->kType == E_GUID_STEP_TYPES::E_GUID_STEP_TYPES_StoryPad) {
            StepFinish(CurrentGuidIniID, CurrentGuidStepIndex);
        }
    });
}

void BeginnerGuideSystem::OnDestroy() {
    if (Instance == this) {
        Instance = nullptr;
    }
    EventRegeisterWrapMono::OnDestroy();
}

// The first guide with the id wins. The pointer refers into kAllGuideIni and holds only as long as
// that vector is not changed.
const cBeginnerGuideIniData* BeginnerGuideSystem::FindGuideByIni(std::int32_t iIniID) const {
    for (const cBeginnerGuideIniData& guide : kAllGuideIni) {
        if (guide.iIniID == iIniID) {
            return &guide;
        }
    }
    return nullptr;
}

const cGuidStepDetail* BeginnerGuideSystem::CurrentStep() const {
    const cBeginnerGuideIniData* guide = FindGuideByIni(CurrentGuidIniID);
    return guide ? guide->FindStep(CurrentGuidStepIndex) : nullptr;
}

// A finished, unknown or empty guide is refused before the running one is touched. Asking again
// for the running guide is ignored too, so it does not fall back to its first step.
void BeginnerGuideSystem::StartNewBegginerGuide(std::int32_t iIniID) {
    if (Finished(iIniID) || iIniID == CurrentGuidIniID) {
        return;
    }
    const cBeginnerGuideIniData* guide = FindGuideByIni(iIniID);
    if (!guide || !guide->HasSteps()) {
        return;
    }
    // The cancel event must go out before the new step opens: the new guide object listens for the
    // same event once enabled and would be cancelled with the old one.
    ClearCurrentGoingGuid(true);
    CurrentGuidIniID = iIniID;
    CurrentGuidStepIndex = 0;
    StartGuidTimeStamp = TimeSystemHelper::GetCurrentNowDateTime().Ticks();
    OpenCurrentGuidAndStep();
}

void BeginnerGuideSystem::ClearCurrentGoingGuid(bool _bAnnounce2Clear) {
    // The ids are reset before the event goes out, so a handler that looks at the runner finds no
    // guide running.
    CurrentGuidIniID = -1;
    CurrentGuidStepIndex = -1;
    if (_bAnnounce2Clear) {
        EventManager::Call(E_BegginnerGuidingCanncleSelf());
    }
}

void BeginnerGuideSystem::OpenCurrentGuidAndStep() {
    const cBeginnerGuideIniData* guide = FindGuideByIni(CurrentGuidIniID);
    if (!guide) {
        engine::Log::Error("OpenCurrentGuidAndStep :{}", CurrentGuidIniID);
        return;
    }
    const cGuidStepDetail* step = guide->FindStep(CurrentGuidStepIndex);
    if (!step) {
        engine::Log::Error("OpenCurrentGuidAndStep :{}", CurrentGuidStepIndex);
        return;
    }
    switch (step->kType) {
        case E_GUID_STEP_TYPES::E_GUID_STEP_TYPES_StoryPad:
            if (UIStoryPad* pad = UIStoryPad::Instance()) {
                // An open pad answers a story request by closing and announcing the end instead of
                // showing the story, so it is closed first.
                pad->CloseStoryPan(true);
                pad->DoChangeDialogShowByIniID(step->iStoryIDForStoryPrefab);
            }
            break;
        case E_GUID_STEP_TYPES::E_GUID_STEP_TYPES_POINTED_SinglePrefab:
            if (engine::GameObject* made = OpenPointedSinglePrefab(step->kPrefabName)) {
                // The template cannot know which guide and step it serves.
                if (auto* finisher = made->GetComponent<BeginnerStepFinishHelper>()) {
                    // This also starts the step's clock. Until then the finisher's ids are -1,
                    // which name no step, and a finisher without a step counts as out of time.
                    finisher->InitSelf(CurrentGuidIniID, CurrentGuidStepIndex);
                }
            }
            break;
    }
}

// Gives null for an empty name, a missing template or a failed copy. A missing UI root is no
// failure: the object is then shown without being moved under it.
engine::GameObject* BeginnerGuideSystem::OpenPointedSinglePrefab(const std::string& kPrefabName) {
    if (kPrefabName.empty()) {
        return nullptr;
    }
    // The resource loader refuses a name that leaves the resource folder.
    engine::GameObject* original = engine::Resources::LoadTemplate(cStrPrePathForPrefabName + kPrefabName);
    if (!original) {
        return nullptr;
    }
    engine::GameObject* made = engine::Instantiate(original);
    if (!made) {
        return nullptr;
    }
    std::string name = made->Name();
    if (const auto at = name.find(kCloneSuffix); at != std::string::npos) {
        // Swaps the copy suffix for a random number, so "Arrow(Clone)" may become "Arrow4821". The
        // numbers can repeat, so the name is no unique key.
        name.replace(at, std::string(kCloneSuffix).size(),
                     std::to_string(PublicLib::RandomEx::RandomRangeInt(0, 10000)));
        made->SetName(name);
    }
    const UIFunctionManager* ui = UIFunctionManager::kInstance();
    if (engine::Transform* root = ui ? ui->UISectionRoot() : nullptr) {
        made->transform()->SetParent(root, false);
    }
    made->SetActive(true);
    return made;
}

// A report for any other position cancels the running guide. With guide 7 at step 1, a late report
// for guide 7, step 0 is logged and ends the guide.
void BeginnerGuideSystem::StepFinish(std::int32_t iIniID, std::int32_t iIndex) {
    if (iIniID != CurrentGuidIniID || iIndex != CurrentGuidStepIndex) {
        engine::Log::Error("StepFinish error:{} {} {} {}", iIniID, iIndex, CurrentGuidIniID,
                           CurrentGuidStepIndex);
        ClearCurrentGoingGuid(true);
        return;
    }
    const cBeginnerGuideIniData* guide = FindGuideByIni(CurrentGuidIniID);
    if (!guide) {
        ClearCurrentGoingGuid(true);
        return;
    }
    // Only the last step writes to the save, with the guide's start and end ticks; a guide
    // cancelled earlier leaves no record and can be started again.
    if (guide->IfMaxStepIndex(iIndex)) {
        if (cGameSaveData* save = Save()) {
            save->AddBeginnerGuideSaveDataUnit(std::make_shared<cBeginnerGuideUnit>(
                CurrentGuidIniID, StartGuidTimeStamp, TimeSystemHelper::GetCurrentNowDateTime().Ticks()));
        }
        return;
    }
    // Steps must be numbered without gaps: after step 0 only step 1 is looked for, and if it is
    // missing the guide is cancelled. The index moves only once the next step is known to exist.
    if (guide->FindStep(iIndex + 1)) {
        CurrentGuidStepIndex = iIndex + 1;
        OpenCurrentGuidAndStep();
        return;
    }
    engine::Log::Error("NO NEXT$%^&*()_+|");
    ClearCurrentGoingGuid(true);
}
