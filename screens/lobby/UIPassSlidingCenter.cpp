/*
 * Runs a row of chapter cards as a carousel. Awake collects the cards and their labels and masks,
 * Start measures the row and hands its placement over from the layout, and ShowChapters fills in
 * progress and locks from the save and the level tables. After that Chapter is the one value that
 * steers it: each Update clamps it, announces a change, slides the group towards that card and
 * eases each card's size and height by its distance from the centre. RowX depends on the sizes
 * read in Awake and Start, so those must come before the placement.
 */
#include "screens/lobby/UIPassSlidingCenter.h"

#include "core/data/SaveLoadData.h"
#include "core/data/save/CBreakThroughModeData.h"
#include "core/events/EventDefine.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Messages.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "game/level/LevelSettingManager.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

using namespace EventDefine;

namespace {

// Keeps easing factors in range; above 1, a long frame would carry the value past its target.
float Clamp01(float _f) {
    return std::clamp(_f, 0.0f, 1.0f);
}

// Covers a share of the remaining gap, so repeated calls slow down near the target: 0.8 towards
// 1.0 with factor 0.2 gives 0.84, and the next call 0.872.
float Toward(float _fFrom, float _fTo, float _fFactor) {
    return _fFrom + (_fTo - _fFrom) * _fFactor;
}

// The chapter at that list index, or none (logged) past the list.
LevelSettingManager::ChapterPtr ChapterAt(const LevelSettingManager& _kTables, std::int32_t _iIndex) {
    const auto& list = _kTables.kChapterUnitList;
    // The negative test has to come before the cast to size_t below, which would turn -1 into a
    // huge index.
    if (!list || _iIndex < 0 || _iIndex >= static_cast<std::int32_t>(list->size())) {
        return nullptr;
    }
    return (*list)[static_cast<std::size_t>(_iIndex)];
}

}  // namespace

void UIPassSlidingCenter::Awake() {
    Chapter = 0;
    tra = engine::Ref<engine::Transform>(transform());
    engine::Transform* group = transform()->Find(kGroupName);
    if (!group) {
        engine::Log::Error("UIPassSlidingCenter: no \"{}\" under {}", kGroupName, Name());
        return;
    }
    tra2 = engine::Ref<engine::Transform>(group);
    if (auto* layout = group->gameObject()->GetComponent<engine::HorizontalLayoutGroup>()) {
        left = layout->GetPadding().left;
        spacing = layout->Spacing();
    }
    for (engine::Transform* card : group->Children()) {
        pass.emplace_back(card);
        engine::Transform* progress = card->Find(kProgressName);
        engine::Transform* mask = card->Find(kMaskName);
        if (!progress || !mask) {
            engine::Log::Error("UIPassSlidingCenter: card {} lacks \"{}\" or \"{}\"",
                               card->gameObject()->Name(), kProgressName, kMaskName);
        }
        // An entry is added even when the part is missing, so that index i stays the same card in
        // pass, LevelProgres and Blackmasks.
        LevelProgres.emplace_back(progress ? progress->gameObject()->GetComponent<engine::Text>() : nullptr);
        Blackmasks.emplace_back(mask ? mask->gameObject() : nullptr);
    }
    // The first card's width stands for every card in RowX, so the row is expected to hold cards
    // of equal width.
    if (!pass.empty()) {
        if (const auto* rect = pass.front()->gameObject()->GetComponent<engine::RectTransform>()) {
            width = rect->Size().x;
        }
    }
    engine::Messages::Register(this, "LeftKeyOpen", [this](const engine::Message&) { LeftKeyOpen(); });
    engine::Messages::Register(this, "RightKeyOpen", [this](const engine::Message&) { RightKeyOpen(); });
}

void UIPassSlidingCenter::Start() {
    engine::Transform* group = tra2.Get();
    if (!group) {
        return;
    }
    if (auto* rect = group->gameObject()->GetComponent<engine::RectTransform>()) {
        centerwidth = rect->Size().x;
    }
    // The layout places the cards once; from then on the carousel owns their heights and sizes, which a
    // layout run every frame would put back.
    if (auto* layout = group->gameObject()->GetComponent<engine::HorizontalLayoutGroup>()) {
        layout->Arrange();
        layout->SetEnabled(false);
    }
    // Has to follow the measuring above, because ShowChapters places the group with RowX, which
    // uses centerwidth.
    ShowChapters();
}

void UIPassSlidingCenter::OnEnable() {
    ShowChapters();
}

// Three finished levels out of ten read "进度 3/10".
std::string UIPassSlidingCenter::ProgressText(std::int32_t _iFinished, std::int32_t _iLevels) {
    return "进度 " + std::to_string(_iFinished) + "/" + std::to_string(_iLevels);
}

// Gives the offset from the row's middle to the centre of the card at that count. With left 100,
// spacing 20, width 200 and centerwidth 840, counts 0, 1 and 2 give -220, 0 and 220. In such a
// symmetric row, moving the group by the mirrored card's offset centres the wanted one: card 0
// sits at -220, so the group goes to 220.
float UIPassSlidingCenter::RowX(std::int32_t _iFromRight) const {
    const auto c = static_cast<float>(_iFromRight);
    return left + spacing * c + width * (c + 0.5f) - centerwidth * 0.5f;
}

void UIPassSlidingCenter::ShowChapters() {
    const SaveLoadData* save = SaveLoadData::kInstance;
    const LevelSettingManager* tables = LevelSettingManager::KInstance;
    // Without a loaded save or the tables, the labels, masks and position are left as they are;
    // the next OnEnable tries again.
    if (!save || !save->LoadFinished() || !tables || !tables->kChapterUnitList) {
        return;
    }
    ChapterIDList = tables->ChapterIdList();
    const auto chapters = static_cast<std::int32_t>(tables->kChapterUnitList->size());
    // Chapters and cards may differ in number, so only the indices present in both lists are
    // visited.
    const std::int32_t masked = std::min(chapters, static_cast<std::int32_t>(Blackmasks.size()));
    for (std::int32_t i = 0; i < masked; ++i) {
        const LevelSettingManager::ChapterPtr chapter = ChapterAt(*tables, i);
        // The mask covers a chapter while it is locked.
        if (engine::GameObject* mask = Blackmasks[static_cast<std::size_t>(i)].Get(); mask && chapter) {
            mask->SetActive(!chapter->UnLock);
        }
    }
    for (std::size_t i = 0; i < ChapterIDList.size(); ++i) {
        if (i >= LevelProgres.size()) {
            engine::Log::Error("UIPassSlidingCenter: no card for chapter {} (list index {})",
                               ChapterIDList[i], i);
            continue;
        }
        engine::Text* label = LevelProgres[i].Get();
        if (!label) {
            continue;
        }
        const auto record = CChapterUnit::SavedChapterRecord(ChapterIDList[i]);
        // A chapter without a record, or with a negative count in it, shows 0 finished levels.
        const std::int32_t finished = record ? std::max(record->iFinishedLevel, 0) : 0;
        label->SetText(ProgressText(finished, tables->GetChapterLevelMaxCountById(ChapterIDList[i])));
    }
    // Puts the row straight at the first card, without easing. If another chapter is selected,
    // Update slides on from there.
    if (engine::Transform* group = tra2.Get(); group && CardCount() > 0) {
        const engine::Vec3 p = group->LocalPosition();
        group->SetLocalPosition({RowX(CardCount() - 1), p.y, p.z});
    }
}

void UIPassSlidingCenter::Update() {
    const std::int32_t n = CardCount();
    engine::Transform* group = tra2.Get();
    if (n == 0 || !group) {
        return;
    }
    // Chapter may have been moved past either end; it is corrected before it is announced or used
    // as an index.
    Chapter = std::clamp(Chapter, 0, n - 1);
    if (Chapter != CallChapter) {
        EventManager::Call(E_CheckpointChoice(Chapter));
        const LevelSettingManager* tables = LevelSettingManager::KInstance;
        const LevelSettingManager::ChapterPtr chapter = tables ? ChapterAt(*tables, Chapter) : nullptr;
        if (chapter && NeedPhysicalPower) {
            NeedPhysicalPower->SetText(fmt::format("-{}", chapter->enterChapterUsedPower));
        }
        // Marks the chapter as announced. Without this the event would go out every frame.
        CallChapter = Chapter;
    }
    const float step = engine::Time::DeltaTime();
    const engine::Vec3 p = group->LocalPosition();
    // The count is mirrored, as RowX explains: with three cards, chapter 0 uses RowX(2). Only x
    // changes, and the group moves before the cards are eased so that their focus follows its new
    // place.
    group->SetLocalPosition({Toward(p.x, RowX(n - 1 - Chapter), Clamp01(speed * step)), p.y, p.z});
    EaseCards(step);
}

// Focus is judged in the centre's own space, so focusDistance is in its local units. Cards near
// the centre grow to full size at height 6; the others shrink to 0.8 at height y.
void UIPassSlidingCenter::EaseCards(float _fStep) {
    const engine::Transform* centre = tra ? tra.Get() : transform();
    // At 0.02 seconds a frame covers a fifth of the gap; from 0.1 seconds on it covers all of it.
    const float f = Clamp01(10.0f * _fStep);
    for (const engine::Ref<engine::Transform>& ref : pass) {
        engine::Transform* card = ref.Get();
        if (!card) {
            continue;
        }
        const engine::Vec3 scale = card->LocalScale();
        const engine::Vec3 local = card->LocalPosition();
        // Along the row only: the lowered height of a card out of focus must not keep it out.
        const bool inFocus = std::fabs(centre->InverseTransformPoint(card->Position()).x) < focusDistance;
        const float toScale = inFocus ? 1.0f : 0.8f;
        const float toY = inFocus ? 6.0f : y;
        const bool there = inFocus ? scale.x == 1.0f : (scale.x == 0.8f && local.y == y);
        // A card at rest is skipped, which saves writing its transform every frame.
        if (there) {
            continue;
        }
        // The x scale drives all three axes, so the card keeps its proportions.
        const float s = Toward(scale.x, toScale, f);
        card->SetLocalScale({s, s, s});
        card->SetLocalPosition({local.x, Toward(local.y, toY, f), local.z});
    }
}
