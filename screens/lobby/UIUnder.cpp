/*
 * Awake collects the tabs' parts into lists that share one index, the tab number. A click marks a
 * tab by setting its size and showing its selected picture, then names the screen to open; nothing
 * moves until Update, which eases the pictures and the highlight and runs the switch effect frame
 * by frame. The selected tab is not stored: SelectedTab reads it back from the rectangles' sizes.
 * Events unlock tabs and ask for badges, whose ids come from the lobby's list.
 */
#include "screens/lobby/UIUnder.h"

#include "core/data/SaveLoadData.h"
#include "core/data/save/cGameSaveData.h"
#include "core/events/EventDefine.h"
#include "core/foundation/util/UT_Helper.h"
#include "engine/core/Log.h"
#include "engine/core/Messages.h"
#include "engine/core/Time.h"
#include "game/level/LevelSettingManager.h"
#include "screens/UILobby.h"
#include "screens/backpack/UIBackpackInterface.h"

#include <algorithm>
#include <cmath>

using namespace EventDefine;
using SYSTEM_FUN_TYPE = PublicConstTypes::SYSTEM_FUN_TYPE;

namespace {

constexpr float kRetryDelay = 0.1f;

// The share of the remaining distance to cover this frame. A rate of 5 and a step of 0.02 s give
// 0.1; a long step of 0.5 s would give 2.5, and the clamp to 1 makes it land on the target instead
// of overshooting.
float Factor(float _fRate, float _fStep) {
    return std::clamp(_fRate * _fStep, 0.0f, 1.0f);
}

engine::Vec3 Toward(const engine::Vec3& _kFrom, const engine::Vec3& _kTo, float _fFactor) {
    return _kFrom + (_kTo - _kFrom) * _fFactor;
}

float Toward(float _fFrom, float _fTo, float _fFactor) {
    return _fFrom + (_fTo - _fFrom) * _fFactor;
}

}  // namespace

UIUnder::~UIUnder() {
    // materialKey is static and outlives the bar, so a bar that goes in mid-switch would leave it
    // true. After OnDestroy has run, ownsSwitch_ is already false and this does nothing.
    if (ownsSwitch_) {
        materialKey = false;
    }
}

void UIUnder::Awake() {
    // Each child adds one entry to each list, even a null one, so an index means the same tab in
    // all of them. Skipping a missing part would shift the tabs after it.
    for (engine::Transform* tab : transform()->Children()) {
        objs.emplace_back(tab->gameObject());
        objsRectTransforms.emplace_back(tab->gameObject()->GetComponent<engine::RectTransform>());
        picSelectedParts.emplace_back(tab->Find(kPicSelectedPartName));
        engine::Transform* src = tab->Find(kButtonSrcName);
        buttonSrc.emplace_back(src);
        buttons.emplace_back(src ? src->gameObject()->GetComponent<engine::Button>() : nullptr);
        // There is one highlight for the whole bar. The first one found is kept, and EaseHighlight
        // moves it from tab to tab.
        if (!picSelectedBac) {
            if (engine::Transform* bac = tab->Find(kPicSelectedBacName)) {
                picSelectedBac = engine::Ref<engine::Transform>(bac);
            }
        }
    }
    if (!picSelectedBac) {
        engine::Log::Error("UIUnder: no \"{}\" under the tabs of {}", kPicSelectedBacName, Name());
    }
    if (engine::GameObject* effect = switchInterfaceobj.Get()) {
        switchInterface = engine::Ref<engine::Renderer>(effect->GetComponent<engine::Renderer>());
    }
    // Makes the play screen the open one before any click. RunSwitch needs an active openInterface
    // before it turns the effect off, and num starts at 0, so an effect left on in the scene goes
    // off in the first updates.
    for (const engine::Ref<engine::GameObject>& screen : interfaces) {
        if (screen && screen->Name() == kPlayInterfaceName) {
            openInterface = screen;
        }
    }
    engine::Messages::Register(this, "OnTabClicked", [this](const engine::Message& m) {
        if (m.arg == engine::Message::Arg::Int) {
            OnTabClicked(m.intParameter);
        } else {
            engine::Log::Error("UIUnder: OnTabClicked needs the tab index");
        }
    });
    AddRegeistID<E_NewSystemFunUnLock>([this](E_NewSystemFunUnLock e) {
        if (e.systemTypeList) {
            Unlock(*e.systemTypeList);
        }
    });
    AddRegeistID<E_AnnounceActivatedButNotAchievedRedPoint>(
        [this](E_AnnounceActivatedButNotAchievedRedPoint e) {
            if (e.kAllActivatedButNotAchievedRedPoints) {
                OnAnnounceActivatedButNotAchievedRedPoint(*e.kAllActivatedButNotAchievedRedPoints);
            }
        });
    AddRegeistID<E_SystemFunRedPiontActive>(
        [this](E_SystemFunRedPiontActive e) { OnSystemFunRedPiontActive(e.systemType); });
    AddRegeistID<E_SysTemFunRedPiontClearUp>(
        [this](E_SysTemFunRedPiontClearUp e) { OnSysTemFunRedPiontClearUp(e.systemType); });
}

void UIUnder::OnDestroy() {
    // The pending retry calls back into this object, so it is stopped before the bar goes.
    retry_.Kill(false);
    if (ownsSwitch_) {
        materialKey = false;
        ownsSwitch_ = false;
    }
    EventIDDestroierAndRecorder::OnDestroy();
}

void UIUnder::Start() {
    // The rectangles list grows together with objs, so this check covers the index below as well.
    if (ValidTab(kPlayTab, "select")) {
        // The size is what marks a tab as selected. Without this call SelectedTab would return -1
        // and EaseButtons would do nothing until the first click.
        SetButtonSizeDelta(objsRectTransforms[kPlayTab].Get());
    }
}

void UIUnder::OnEnable() {
    RefreshTabAvailability();
}

bool UIUnder::ValidTab(std::int32_t _iTab, const char* _strWhat) const {
    if (_iTab < 0 || _iTab >= static_cast<std::int32_t>(objs.size())) {
        engine::Log::Error("UIUnder: tab {} to {} is not one of its {} tabs", _iTab, _strWhat, objs.size());
        return false;
    }
    return true;
}

// An index outside the list is ignored without a log, unlike in ValidTab, so a bar with fewer tabs
// can still go through RefreshTabAvailability.
void UIUnder::SetTabInteractable(std::int32_t _iTab, bool _bOn) {
    if (_iTab >= 0 && _iTab < static_cast<std::int32_t>(buttons.size())) {
        if (engine::Button* button = buttons[static_cast<std::size_t>(_iTab)].Get()) {
            button->SetInteractable(_bOn);
        }
    }
}

// A save that is missing or not yet there counts as locked.
bool UIUnder::TrainingUnlocked() {
    const SaveLoadData* save = SaveLoadData::kInstance;
    return save && save->MyGameSaveData() && save->MyGameSaveData()->TrainingSystemUnLock();
}

bool UIUnder::WorkUnlocked() {
    const SaveLoadData* save = SaveLoadData::kInstance;
    const std::shared_ptr<cGameSaveData> data = save ? save->MyGameSaveData() : nullptr;
    return data && data->kWorkSaveLoadData && data->kWorkSaveLoadData->workSystemUnLock;
}

void UIUnder::RefreshTabAvailability() {
    // Drops a retry still waiting, so enabling the bar during the delay does not leave two checks
    // running.
    retry_.Kill(false);
    // Everything is closed first, so while the level tables are missing the play tab alone can be
    // pressed.
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        SetTabInteractable(static_cast<std::int32_t>(i), false);
    }
    SetTabInteractable(kPlayTab, true);
    const LevelSettingManager* tables = LevelSettingManager::KInstance;
    if (!tables) {
        // The retry runs this whole method again and repeats until the tables exist.
        retry_ = UT_Helper::SequenceSingleOP([this] { RefreshTabAvailability(); }, kRetryDelay, this);
        return;
    }
    // The training and work flags are the save's; their managers add nothing to the check.
    SetTabInteractable(kTrainingTab, TrainingUnlocked());
    const auto& chapters = tables->kChapterUnitList;
    // Equipment opens with the second chapter, index 1, so the list needs at least two entries and
    // a non-null second one.
    const bool secondUnlocked = chapters && chapters->size() > 1 && (*chapters)[1] && (*chapters)[1]->UnLock;
    SetTabInteractable(kEquipTab, secondUnlocked);
    SetTabInteractable(kWorkTab, WorkUnlocked());
}

void UIUnder::Unlock(const std::vector<SYSTEM_FUN_TYPE>& _kTypes) {
    for (SYSTEM_FUN_TYPE type : _kTypes) {
        if (type == SYSTEM_FUN_TYPE::SYSTEM_FUN_WORK) {
            SetTabInteractable(kWorkTab, true);
        } else if (type == SYSTEM_FUN_TYPE::SYSTEM_FUN_EQUIP) {
            // The announcement opens the tab at once, not only the next time the bar is shown.
            SetTabInteractable(kEquipTab, true);
        } else if (type == SYSTEM_FUN_TYPE::SYSTEM_FUN_TRAINING) {
            // Training reads the save's flag again instead of taking the event's word, so the tab
            // opens only if the flag is already set when the event arrives.
            SetTabInteractable(kTrainingTab, TrainingUnlocked());
        }
    }
}

// Resets all tabs before enlarging one, so at most one rectangle has the selected size that
// SelectedTab looks for. A null rectangle leaves no tab selected.
void UIUnder::SetButtonSizeDelta(engine::RectTransform* _kRect) {
    for (std::size_t i = 0; i < objsRectTransforms.size(); ++i) {
        if (engine::RectTransform* rect = objsRectTransforms[i].Get()) {
            rect->SetSizeDelta(kNormalSize);
        }
        if (engine::Transform* src = buttonSrc[i].Get()) {
            src->gameObject()->SetActive(true);
        }
    }
    if (!_kRect) {
        return;
    }
    _kRect->SetSizeDelta(kSelectedSize);
    // The selected tab hides its plain button picture; the loop above has shown it again on the
    // tab selected before.
    if (engine::Transform* own = _kRect->transform()->Find(kButtonSrcName)) {
        own->gameObject()->SetActive(false);
    }
}

void UIUnder::SetScale(engine::Transform* _kObj) {
    for (const engine::Ref<engine::Transform>& ref : picSelectedParts) {
        if (engine::Transform* part = ref.Get()) {
            part->gameObject()->SetActive(false);
            part->SetLocalPosition({0, 0, 0});
        }
    }
    if (_kObj) {
        _kObj->gameObject()->SetActive(true);
        _kObj->SetLocalScale({0.7f, 0.7f, 0.7f});
    }
}

// Only records the request; RunSwitch carries it out over the next updates. A second call during a
// switch replaces the target, so the last click wins, and the effect's power goes on from where it
// is.
void UIUnder::materialKeyOpen(engine::GameObject* _kObj) {
    materialKey = true;
    ownsSwitch_ = true;
    openInterface = engine::Ref<engine::GameObject>(_kObj);
}

void UIUnder::OnTabClicked(std::int32_t _iTab) {
    if (!ValidTab(_iTab, "click")) {
        return;
    }
    const auto tab = static_cast<std::size_t>(_iTab);
    SetButtonSizeDelta(objsRectTransforms[tab].Get());
    SetScale(picSelectedParts[tab].Get());
    // The scene fills the screens list, so its length need not match the tabs found in Awake.
    if (tab >= interfaces.size() || !interfaces[tab]) {
        engine::Log::Error("UIUnder: no screen for tab {}", _iTab);
        return;
    }
    materialKeyOpen(interfaces[tab].Get());
}

std::int32_t UIUnder::SelectedTab() const {
    for (std::size_t i = 0; i < objsRectTransforms.size(); ++i) {
        // Exact comparison of floats works here because SetButtonSizeDelta writes this same
        // constant and nothing in the bar eases the size.
        if (const engine::RectTransform* rect = objsRectTransforms[i].Get();
            rect && rect->SizeDelta() == kSelectedSize) {
            return static_cast<std::int32_t>(i);
        }
    }
    return -1;
}

void UIUnder::Update() {
    const float step = engine::Time::DeltaTime();
    EaseButtons(step);
    EaseHighlight(step);
    RunSwitch(step);
}

// Spreads the button pictures away from the selected tab. With the play tab (2) selected, the
// pictures of tabs 0 and 1 go to x = -50, that of tab 3 to x = 50, and its own to 0.
void UIUnder::EaseButtons(float _fStep) {
    const std::int32_t selected = SelectedTab();
    if (selected < 0) {
        return;
    }
    for (std::size_t j = 0; j < buttonSrc.size(); ++j) {
        engine::Transform* src = buttonSrc[j].Get();
        if (!src) {
            continue;
        }
        const auto i = static_cast<std::int32_t>(j);
        const engine::Vec3 to{i < selected ? -50.0f : (i > selected ? 50.0f : 0.0f), 0.0f, 0.0f};
        if (src->LocalPosition() != to) {
            src->SetLocalPosition(Toward(src->LocalPosition(), to, Factor(5.0f, _fStep)));
        }
    }
}

void UIUnder::EaseHighlight(float _fStep) {
    engine::Transform* bac = picSelectedBac.Get();
    for (std::size_t i = 0; i < picSelectedParts.size(); ++i) {
        engine::Transform* part = picSelectedParts[i].Get();
        engine::GameObject* tab = objs[i].Get();
        // Only the tab whose selected picture SetScale has switched on gets past this test.
        if (!part || !tab || !part->gameObject()->ActiveSelf()) {
            continue;
        }
        if (bac) {
            // The highlight becomes a child of the selected tab, so easing its local x to 0 brings
            // it to that tab. The test keeps this to the first frame after a change of tab.
            if (bac->Parent() != tab->transform()) {
                bac->SetParent(tab->transform(), true);
                bac->SetAsFirstSibling();
            }
            const engine::Vec3 local = bac->LocalPosition();
            const float x = Toward(local.x, 0.0f, Factor(10.0f, _fStep));
            bac->SetLocalPosition({x, local.y, local.z});
            // The highlight shrinks while it is far away and grows back as it arrives. From x =
            // 200 with a step of 0.02 s it moves to 160, which is beyond 50, so its scale heads
            // for 0.5 and goes from 1 to 0.8 in that frame.
            const float to = std::fabs(x) > 50.0f ? 0.5f : 1.0f;
            const float s = Toward(bac->LocalScale().x, to, Factor(20.0f, _fStep));
            bac->SetLocalScale({s, s, s});
        }
        const float s = Toward(part->LocalScale().x, 1.0f, Factor(5.0f, _fStep));
        part->SetLocalScale({s, s, s});
        part->SetLocalPosition(Toward(part->LocalPosition(), {0.0f, 47.0f, 0.0f}, Factor(5.0f, _fStep)));
    }
}

void UIUnder::WritePower() {
    // Without a renderer only the picture is missing: num still advances in RunSwitch, and the
    // screens still change.
    if (engine::Renderer* effect = switchInterface.Get()) {
        effect->GetMaterial().SetFloat(kPowerParameter, num);
    }
}

// Raises the power towards 3, swaps the screens near the top, then lets the power fall and turns
// the effect off.
void UIUnder::RunSwitch(float _fStep) {
    engine::GameObject* effect = switchInterfaceobj.Get();
    if (materialKey) {
        if (effect && !effect->ActiveSelf()) {
            effect->SetActive(true);
        }
        num = Toward(num, 3.0f, Factor(4.0f, _fStep));
        WritePower();
        // Easing only creeps up on 3, so the switch counts as complete at 2.9. From 0 with steps
        // of 0.02 s the gap shrinks by 8% a frame and falls below 0.1 after 41 frames.
        if (num > 2.9f) {
            // The target is normally in this list too, so it is switched on only after the loop
            // has switched all screens off.
            for (const engine::Ref<engine::GameObject>& screen : interfaces) {
                if (screen) {
                    screen->SetActive(false);
                }
            }
            if (openInterface) {
                openInterface->SetActive(true);
            }
            materialKey = false;
            ownsSwitch_ = false;
        }
    } else if (num > 0.4f) {
        // The fall ends once num is at or below 0.4, not at 0, and the next switch climbs from
        // that value.
        num = Toward(num, 0.0f, Factor(4.0f, _fStep));
        WritePower();
    }
    // The limit of 0.5 lies above the 0.4 where the fall ends, so num is sure to pass it. During
    // the climb of a new switch the low power alone does not end the effect: a target screen that
    // is still inactive keeps it on.
    if (num <= 0.5f && openInterface && openInterface->ActiveSelf() && effect && effect->ActiveSelf()) {
        effect->SetActive(false);
    }
}

std::int32_t UIUnder::BadgeIdOfTab(std::int32_t _iTab) {
    const UILobby* lobby = UILobby::Instance();
    // The lobby's list runs parallel to the tabs: entry i holds the badge id of tab i.
    if (!lobby || _iTab < 0 || _iTab >= static_cast<std::int32_t>(lobby->redPointIdList.size())) {
        engine::Log::Error("主界面红点配置错误。。。。。未配置红点");
        return -1;
    }
    return lobby->redPointIdList[static_cast<std::size_t>(_iTab)];
}

void UIUnder::RequestBadge(std::int32_t _iTab) {
    const std::int32_t id = BadgeIdOfTab(_iTab);
    // The id list may be longer than the bar, so the tab is checked against the bar's own list
    // too. A negative id has been logged already.
    if (id < 0 || _iTab >= static_cast<std::int32_t>(buttonSrc.size())) {
        return;
    }
    engine::Transform* src = buttonSrc[static_cast<std::size_t>(_iTab)].Get();
    engine::Ref<engine::RectTransform> parent(src ? src->gameObject()->GetComponent<engine::RectTransform>()
                                                  : nullptr);
    EventManager::Call(E_SetSingelRedPoint2Hoster(
        id, parent, SetSingelRedPoint2Hoster_POS::SetSingelRedPoint2Hoster_POS_UPRIGHT,
        engine::Vec2{0.0f, 0.0f}, true, RED_POINT_TYPE::RED_POINT_DEFFULTE));
}

void UIUnder::OnAnnounceActivatedButNotAchievedRedPoint(const std::vector<std::int32_t>& _kIds) {
    if (_kIds.empty()) {
        return;
    }
    const UILobby* lobby = UILobby::Instance();
    if (!lobby || lobby->redPointIdList.empty()) {
        engine::Log::Error("主界面红点配置错误。。。。。未配置红点");
        return;
    }
    const std::vector<std::int32_t> tabs = lobby->redPointIdList;  // a badge handler may change the lobby
    for (std::int32_t id : _kIds) {
        for (std::size_t j = 0; j < tabs.size(); ++j) {
            // An id is matched by its position in the list: with the list {11, 12, 13, 14}, an
            // announced 13 badges tab 2. Ids not listed are passed over, and an id listed twice
            // badges both tabs.
            if (tabs[j] == id) {
                RequestBadge(static_cast<std::int32_t>(j));
            }
        }
    }
}

namespace {

// The tab of a lobby system; -1 for the others.
std::int32_t TabOfSystem(SYSTEM_FUN_TYPE _eType) {
    switch (_eType) {
        case SYSTEM_FUN_TYPE::SYSTEM_FUN_WORK:
            return UIUnder::kWorkTab;
        case SYSTEM_FUN_TYPE::SYSTEM_FUN_EQUIP:
            return UIUnder::kEquipTab;
        case SYSTEM_FUN_TYPE::SYSTEM_FUN_TRAINING:
            return UIUnder::kTrainingTab;
        default:
            return -1;
    }
}

}  // namespace

void UIUnder::OnSystemFunRedPiontActive(SYSTEM_FUN_TYPE _eType) {
    // Systems without a tab in this bar give -1 and are ignored.
    if (const std::int32_t tab = TabOfSystem(_eType); tab >= 0) {
        RequestBadge(tab);
    }
}

void UIUnder::OnSysTemFunRedPiontClearUp(SYSTEM_FUN_TYPE _eType) {
    const std::int32_t tab = TabOfSystem(_eType);
    if (tab < 0) {
        return;
    }
    const std::int32_t id = BadgeIdOfTab(tab);
    if (id < 0) {
        return;
    }
    // The parentheses of make_shared build a vector of one element equal to id, not the two
    // elements 1 and id.
    EventManager::Call(E_AchieveRedPoint(std::make_shared<std::vector<std::int32_t>>(1, id), false));
    // The backpack screen shows equipment badges of its own, so it is refreshed as well when it
    // exists.
    if (_eType == SYSTEM_FUN_TYPE::SYSTEM_FUN_EQUIP) {
        if (UIBackpackInterface* backpack = UIBackpackInterface::KInstance) {
            backpack->RefreshRedPiont();
        }
    }
}
