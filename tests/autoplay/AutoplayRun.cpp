/*
 * Plays the game through its own screens, frame by frame, as a player would. PlayUntil is the loop
 * under the waits: it calls Frame until a condition holds, and fails on a time bound or when
 * ProgressMark stops changing. Frame answers a panel that is due, else lets the policy play the
 * level, else just steps. Event listeners set up in SetUp add to finishes and trace, which the
 * chapter loop and the failure reports read. Chapters run as EnterFromTheLobby followed by
 * PlayTheChapter, and ForgetTheRun must come between two runs that are to be compared.
 */
#include "tests/autoplay/AutoplayRun.h"

#include "core/data/ChapterRecords.h"
#include "core/foundation/pools/BaseObject.h"
#include "core/foundation/pools/SimpleGameObjPool.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "game/enemies/EnemyRoleBase.h"
#include "game/level/SceneGenEnemyStateRunningBase.h"
#include "screens/UILoading.h"
#include "screens/inlevel/UIGameFinishSettlemetPanal.h"
#include "screens/inlevel/UIGameInsideManager.h"
#include "screens/lobby/UIPassSlidingCenter.h"

#include <fmt/format.h>

#include <unistd.h>
#include <algorithm>
#include <array>
#include <cstdio>
#include <fstream>

namespace autoplay {

namespace {

using namespace EventDefine;

constexpr int kReactFrames = 6;  // frames a panel is on screen before the player presses it
constexpr const char* kDialogContinue = "UIRoot/UIStoryPad/Root/DialogButtonSure";
constexpr const char* kStoryPadOpen = "UIRoot/UIStoryPad/Root/DialogBG";
constexpr const char* kSettlementReturn = "UIGameInside/UIGameFinish/Panel/ReturnButton";
constexpr const char* kSettlementAgain = "UIGameInside/UIGameFinish/Panel/AgainButton";
constexpr const char* kPlayInterface = "UIRoot/UILobby/VariableInterface/PlayInterface";
constexpr const char* kPlayTab = "UIRoot/UILobby/UIUnder/Tab2/ButtonSrc";
constexpr double kStaminaInterval = 400.0;  // wall-clock seconds per stamina point regained
constexpr std::int32_t kStaminaLimit = 20;

// A panel the player answers whenever it shows: what shows, and what the player presses on it.
struct PanelKey {
    // Also the name under which waiting_ counts the panel's frames.
    const char* shown;
    const char* press;
};
// In the order a player reads them: a story line first, then the choice panels of a level, the end of
// a run, and the lobby's first-pass and unlock pages.
constexpr PanelKey kPanelKeys[] = {
    {kDialogContinue, kDialogContinue},
    {"UIGameInside/UISkillSelect/SkillSelectPanel/SkillItem0",
     "UIGameInside/UISkillSelect/SkillSelectPanel/SkillItem0"},
    {"UIGameInside/UIPairWeaponsSelect/WeaponPanel/WeaponItem0",
     "UIGameInside/UIPairWeaponsSelect/WeaponPanel/WeaponItem0"},
    {"UIGameInside/UIWeaponsSelect/WeaponPanel/WeaponItem0",
     "UIGameInside/UIWeaponsSelect/WeaponPanel/WeaponItem0"},
    {"UIGameInside/UICheckStartLevel/SelectPanel/CloseButton",
     "UIGameInside/UICheckStartLevel/SelectPanel/CloseButton"},
    {"UIGameInside/UIGameOpenBlindBox/DefineButton", "UIGameInside/UIGameOpenBlindBox/DefineButton"},
    {"UIRoot/UIFristRewardPanel/BlackBG/OkButton", "UIRoot/UIFristRewardPanel/BlackBG/OkButton"},
    {lobby_test::kUnlockPageOk, lobby_test::kUnlockPageOk},
    {lobby_test::kUnlockItemsOk, lobby_test::kUnlockItemsOk},
    {"UIRoot/UIGetPopup/Close", "UIRoot/UIGetPopup/Close"},
};

// Error lines the game logs by design in a run, each with its reason. A played-through game logs none
// today; a line the game must log on the way (a refused input, a missing optional part) goes here.
struct ExpectedError {
    // Matched anywhere in the log line's text.
    const char* fragment;
    const char* reason;
};
// While this is empty, a single error line in the log fails ExpectOnlyExpectedErrors.
constexpr std::array<ExpectedError, 0> kExpectedErrors{};

// Hexadecimal floats keep the exact value, 0.5 being 0x1p-1, so two traces match only if the
// positions are equal to the last bit. Rounded decimals would hide a small drift.
std::string Hex(float _f) {
    return fmt::format("{:a}", _f);
}

}  // namespace

void AutoplayRun::SetUp() {
    LobbyBoot::SetUp();
    // Captures nothing and is copied into the listeners, so it stays usable after SetUp returns.
    // It gives a dash when there is no character.
    auto hero = [] {
        const RoleBodyShellMain* h = CurrentCharacter();
        return h ? fmt::format("{},{}", Hex(h->MyLogicPostion().x), Hex(h->MyLogicPostion().z))
                 : std::string("-");
    };
    // The listeners hold this fixture's pointer, so their ids are kept for TearDown to remove.
    // PlayTheChapter recognises the end of a run by the growth of finishes.
    listeners_.push_back(EventManager::Register<E_GameFinishDisplayEvent>([this](E_GameFinishDisplayEvent e) {
        finishes.push_back(e.isSucorFail);
        Note(fmt::format("finish {}", e.isSucorFail));
    }));
    listeners_.push_back(
        EventManager::Register<E_MainRoleSkillChooseEvent>([this, hero](E_MainRoleSkillChooseEvent e) {
            ++skillsPicked;
            Note(fmt::format("skill {} at {}", static_cast<int>(e.skillType), hero()));
        }));
    listeners_.push_back(EventManager::Register<E_LevelUpInStage>([this, hero](E_LevelUpInStage e) {
        Note(fmt::format("level-up {} {} at {}", e.lExpCurrent, e.iCurrentLevel, hero()));
    }));
    listeners_.push_back(EventManager::Register<E_MainPlayerStartSelectWeapon>(
        [this](E_MainPlayerStartSelectWeapon e) { Note(fmt::format("gun {}", e.iWeaponIniID)); }));
    listeners_.push_back(EventManager::Register<E_PairWeaponSelectEvent>(
        [this, hero](E_PairWeaponSelectEvent) { Note("pair weapon offer at " + hero()); }));
    listeners_.push_back(EventManager::Register<E_MainRoleArriveLevelFinishEvent>(
        [this, hero](E_MainRoleArriveLevelFinishEvent) { Note("level end at " + hero()); }));
    listeners_.push_back(EventManager::Register<E_EnemyEnter2Death>([this](E_EnemyEnter2Death e) {
        // The reference may be empty by the time the event is handled; the death is then noted
        // without a place.
        const EnemyRoleBase* enemy = e.kThisEnemy.Get();
        Note(enemy
                 ? fmt::format("enemy down at {},{}", Hex(enemy->MyLogicPos().x), Hex(enemy->MyLogicPos().z))
                 : std::string("enemy down"));
    }));
    listeners_.push_back(EventManager::Register<E_JoySlashScreen>([this](E_JoySlashScreen) { ++slashes; }));
}

// The listeners go before the base tears down, so that no event raised on the way out reaches this
// fixture.
void AutoplayRun::TearDown() {
    for (const std::uint64_t id : listeners_) {
        EventManager::Remove(id);
    }
    LobbyBoot::TearDown();
}

// frames_ grows only at the end of Frame, so whatever is noted during a frame carries the count
// from before it.
void AutoplayRun::Note(const std::string& _kLine) {
    trace.push_back(fmt::format("{} {}", frames_, _kLine));
}

void AutoplayRun::BootFresh() {
    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_TRUE(
        PlayUntil("the fresh save's own entry into the first chapter", 10.0, [] { return InTheChapter(); }));
}

bool AutoplayRun::Shown(const std::string& _kPath) {
    const engine::GameObject* g = engine::GameObject::Find(_kPath);
    return g && g->ActiveInHierarchy();
}

// The loading screen must exist and be closed as well: the lobby can be active underneath it
// before the player could press anything.
bool AutoplayRun::LobbyShown() {
    return UILobby::Instance() && UILobby::Instance()->SelfActived() && GameSceneManager::kInstance &&
           GameSceneManager::kInstance->CurrentInLobbyScene() && UILoading::Instance() &&
           !UILoading::Instance()->SelfActived();
}

bool AutoplayRun::InTheChapter() {
    return GameSceneManager::kInstance && GameSceneManager::kInstance->CurrentInGameScene() &&
           UIGameInsideManager::kInstance;
}

bool AutoplayRun::SettlementShown() {
    const UIGameFinishSettlemetPanal* settlement = UIGameFinishSettlemetPanal::Instance();
    return settlement && settlement->SelfActived();
}

// Works in two passes: the first brings the waiting times of all the panels up to date, the second
// presses at most one that is due. Returns true only when a press was taken by the UI, which tells
// Frame not to play the level in this frame.
bool AutoplayRun::PressADuePanel() {
    // Counts how long each answerable panel has been up; forgets those that went.
    for (const PanelKey& key : kPanelKeys) {
        auto it = std::find_if(waiting_.begin(), waiting_.end(),
                               [&key](const Waiting& w) { return w.path == key.shown; });
        if (!Shown(key.shown)) {
            if (it != waiting_.end()) {
                // A panel that closes loses its count, so it waits the full time again when it
                // comes back.
                waiting_.erase(it);
            }
            continue;
        }
        if (it == waiting_.end()) {
            waiting_.push_back({key.shown, 0});
        } else {
            ++it->frames;
        }
    }
    for (const PanelKey& key : kPanelKeys) {
        auto it = std::find_if(waiting_.begin(), waiting_.end(),
                               [&key](const Waiting& w) { return w.path == key.shown; });
        // The first sight counts as 0, so with kReactFrames at 6 a panel is pressed at the seventh
        // look in a row at the earliest.
        if (it == waiting_.end() || it->frames < kReactFrames) {
            continue;
        }
        // The story pad takes a press every other frame, as a finger can give them.
        if (key.press == std::string(kDialogContinue) && frames_ % 2 != 0) {
            // Returns instead of trying the next panel, so a story line that is due also holds
            // back the panels after it in the table.
            return false;
        }
        // When the click finds nothing to press, the count stays and the next due panel gets its
        // chance; this one is tried again in the next frame.
        if (engine::UiSystem::Get().Click(key.press)) {
            waiting_.erase(it);  // a next page under the same path waits its own moment
            ++presses_;
            Note(std::string("press ") + key.press);
            return true;
        }
    }
    // The start key of a level whose character stands ready and has not set off.
    const RoleBodyShellMain* hero = CurrentCharacter();
    // Tried only when frames_ is a multiple of 30, so a press that has no effect is not repeated
    // in every frame.
    if (hero && hero->MainPlayerReallyStarted && !hero->RunStarted && !hero->Dead() && Shown(kStartKeyPath) &&
        !Loading() && frames_ % 30 == 0 && engine::UiSystem::Get().Click(kStartKeyPath)) {
        ++presses_;
        Note("press the start key");
        return true;
    }
    return false;
}

void AutoplayRun::Frame() {
    // The engine's own counter measures the frames that the policy's gestures used. At least one
    // is added below, so that the frame bounds of PlayUntil are reached in any case.
    const long before = engine::Time::FrameCount();
    // PressADuePanel has to run first, as it refreshes waiting_. The level is played only when
    // that list is empty, so a panel still in its reaction time already stops the character's
    // steering.
    if (PressADuePanel()) {
        policy.LetGo(*rt_);
        rt_->Step();
    } else if (const std::optional<LevelView> view = AutoplayPolicy::Look();
               view && waiting_.empty() && !SettlementShown() && !Shown(kStoryPadOpen)) {
        policy.Play(*rt_, *view);
    } else {
        policy.LetGo(*rt_);
        rt_->Step();
    }
    // A tap, a flick or a lifted finger takes frames of its own.
    frames_ += std::max(1L, engine::Time::FrameCount() - before);
}

// A text that changes whenever the run gets anywhere: scene, level, place, presses, finishes and
// noted events. The place is cut to whole units, so going from z 12.3 to 12.9 is no progress. The
// negative numbers stand in for a manager or character that does not exist at the moment.
std::string AutoplayRun::ProgressMark() const {
    const RoleBodyShellMain* hero = CurrentCharacter();
    const SceneGenEnemyStateRunningBase* waves = SceneGenEnemyStateRunningBase::Instance();
    return fmt::format("{}/{}/{}/{}/{}/{}",
                       GameSceneManager::kInstance ? GameSceneManager::kInstance->CurrentSceneIndex : -9,
                       waves ? waves->iCurrentIndex : -1,
                       hero ? static_cast<int>(hero->MyLogicPostion().z) : -1, presses_, finishes.size(),
                       trace.size());
}

bool AutoplayRun::PlayUntil(const std::string& _kWhat, double _fBound, const std::function<bool()>& _kDone) {
    // Bounds are given in seconds at 60 frames each, so 10.0 allows 600 frames.
    const std::int64_t until = frames_ + static_cast<std::int64_t>(_fBound * 60.0);
    const std::int64_t stallFrames = static_cast<std::int64_t>(kStallSeconds * 60.0);
    std::string mark = ProgressMark();
    std::int64_t movedAt = frames_;
    while (!_kDone()) {
        // The condition is tested before the bound, so a wait fulfilled by its very last frame
        // still succeeds.
        if (frames_ >= until) {
            ADD_FAILURE() << "no " << _kWhat << " within " << _fBound << " s: " << State();
            return false;
        }
        Frame();
        // Any difference counts, not just a move forward: a restart that puts the character back
        // also resets the stall clock.
        if (std::string now = ProgressMark(); now != mark) {
            mark = std::move(now);
            movedAt = frames_;
        } else if (frames_ - movedAt > stallFrames) {
            ADD_FAILURE() << "stalled for " << kStallSeconds << " s waiting for " << _kWhat << ": "
                          << State();
            return false;
        }
    }
    return true;
}

bool AutoplayRun::Loading() {
    return UILoading::Instance() && UILoading::Instance()->SelfActived();
}

// Presses up to ten times and gives each press 30 calls of Frame to take effect. Fails at once if
// the control cannot be clicked, so the condition must become true no later than the control's
// disappearance allows.
bool AutoplayRun::PressUntil(const char* _kPath, const std::function<bool()>& _kTaken) {
    // A press that lands while its panel still grows in is lost, and the player presses again.
    for (int attempt = 0; attempt < 10; ++attempt) {
        if (!engine::UiSystem::Get().Click(_kPath)) {
            ADD_FAILURE() << "no " << _kPath << " to press: " << State();
            return false;
        }
        ++presses_;
        Note(std::string("press ") + _kPath);
        for (int f = 0; f < 30; ++f) {
            // A full Frame rather than a bare step, so other panels that come up meanwhile are
            // answered too.
            Frame();
            if (_kTaken()) {
                return true;
            }
        }
    }
    ADD_FAILURE() << "presses on " << _kPath << " were not taken: " << State();
    return false;
}

void AutoplayRun::SettleInTheLobby() {
    // The return opens its panels a moment after the lobby shows; the lobby is settled once none has been
    // up for two seconds.
    std::int64_t quietSince = frames_;
    // The lambda restarts the quiet time on each frame that is not quiet. A failure in here is not
    // fatal and does not stop the caller, which is why callers that go on to press something check
    // HasFailure afterwards.
    PlayUntil("a quiet lobby", 60.0, [this, &quietSince] {
        if (!LobbyShown() || !waiting_.empty() || Shown(kStoryPadOpen)) {
            quietSince = frames_;
        }
        // 120 frames are the two seconds at 60 frames each.
        return frames_ - quietSince > 120;
    });
}

void AutoplayRun::EnterFromTheLobby(std::int32_t _iChapterIndex) {
    SettleInTheLobby();
    ASSERT_FALSE(HasFailure());
    // Stamina for the entry and every retry, from the wall clock moved on while the lobby is open.
    const std::int32_t cost = ChapterAt(static_cast<std::size_t>(_iChapterIndex)).enterChapterUsedPower;
    // Retries are not preceded by another wait for stamina, so the first entry and all retries
    // must fit one full bar. With 3 retries, a cost of 5 would need 20 and just fit.
    ASSERT_LE(cost * (kRetriesPerChapter + 1), kStaminaLimit)
        << "the chapter's entries fit the stamina limit";
    if (Stamina() < kStaminaLimit) {
        // From 17 points this moves the clock on by 400 * 3 + 1 = 1201 seconds; the extra second
        // puts it past the last point's moment instead of exactly on it.
        clock_.Advance(kStaminaInterval * (kStaminaLimit - Stamina()) + 1.0);
        ASSERT_TRUE(
            PlayUntil("stamina regained in the lobby", 5.0, [] { return Stamina() == kStaminaLimit; }));
    }
    // An unlock page may have left another tab open: the bottom bar's play tab brings the carousel back.
    if (!Shown(kPlayInterface)) {
        ASSERT_TRUE(engine::UiSystem::Get().Click(kPlayTab));
        ++presses_;
        Note("press the play tab");
        ASSERT_TRUE(PlayUntil("the play screen", 5.0, [] { return Shown(kPlayInterface); }));
        // RunFor bypasses Frame: these frames are not in frames_, and no panel is answered while
        // they pass.
        rt_->RunFor(1.0);  // the arrows slide in
    }
    // The carousel turned card by card; the first arrow press starts the lobby's guide, which the
    // panel presses read through.
    while (UIPassSlidingCenter::Chapter != _iChapterIndex) {
        // The direction is chosen anew on each round from the chapter the carousel shows. Settling
        // between presses lets the panels opened by an arrow be read before the next one.
        const char* arrow =
            UIPassSlidingCenter::Chapter < _iChapterIndex ? lobby_test::kRightPath : lobby_test::kLeftPath;
        ASSERT_TRUE(engine::UiSystem::Get().Click(arrow)) << arrow << ": " << State();
        ++presses_;
        Note(std::string("press ") + arrow);
        rt_->RunFor(0.5);
        SettleInTheLobby();
        ASSERT_FALSE(HasFailure());
    }
    // The loading screen is the sign that the press was taken; the chapter itself is awaited next.
    ASSERT_TRUE(PressUntil(lobby_test::kEnterPath, [] { return Loading(); }));
    ASSERT_TRUE(PlayUntil("the chapter entered", 10.0, [] { return InTheChapter(); }));
}

// Expects the chapter to be entered already. On a pass it returns with the lobby showing and the
// result stored; on a defeat it enters again from the settlement until the retries are used up.
void AutoplayRun::PlayTheChapter(std::int32_t _iChapterIndex) {
    ChapterResult result;
    result.chapterIndex = _iChapterIndex;
    for (std::int32_t entry = 0; entry <= kRetriesPerChapter; ++entry) {
        result.entries = entry + 1;
        // Each entry loads the scene anew, and a stick found in the old one must not be used
        // again.
        policy.Forget();
        // Finishes of earlier runs stay in the list, so the end of this one shows as growth beyond
        // this size.
        const std::size_t before = finishes.size();
        ASSERT_TRUE(PlayUntil("the run's end", 900.0, [this, before] { return finishes.size() > before; }));
        ASSERT_TRUE(PlayUntil("the settlement", 30.0, [] { return SettlementShown(); }));
        rt_->RunFor(0.2);
        // The last element is the run that has just ended.
        if (finishes.back()) {
            result.passed = true;
            const LevelSettingManager* tables = LevelSettingManager::KInstance;
            result.levels = tables->GetCurrentChapterLevelCount();
            const auto record = CChapterUnit::SavedChapterRecord(tables->CurrentChapter()->kChapterId);
            // -1 marks a chapter without a saved record.
            result.recordedLevel = record ? record->iFinishedLevel : -1;
            ASSERT_TRUE(PressUntil(kSettlementReturn, [] { return !SettlementShown(); }));
            ASSERT_TRUE(PlayUntil("the lobby after the settlement", 10.0, [] { return LobbyShown(); }));
            results.push_back(result);
            return;
        }
        // After the last defeat the settlement is left open, as nothing may enter again.
        if (entry == kRetriesPerChapter) {
            break;
        }
        ASSERT_TRUE(PressUntil(kSettlementAgain, [] { return !SettlementShown(); }));
        ASSERT_TRUE(PlayUntil("the chapter entered again", 10.0,
                              [] { return !SettlementShown() && InTheChapter(); }));
    }
    // Stored before FAIL, which returns from the function, so a failed chapter shows up in results
    // as well.
    results.push_back(result);
    FAIL() << "chapter " << _iChapterIndex << " not passed in " << kRetriesPerChapter + 1 << " entries";
}

void AutoplayRun::PlayAllChapters(bool _bFirstEnteredByItself) {
    for (std::int32_t chapter = 0; chapter < kChapters; ++chapter) {
        SCOPED_TRACE(fmt::format("chapter {}", chapter));
        // A fresh save goes into the first chapter on its own, as BootFresh awaits, so there is no
        // lobby to enter from.
        if (chapter > 0 || !_bFirstEnteredByItself) {
            // A fatal assertion only leaves the function it stands in; without this wrapper the
            // loop would go on to play a chapter that was never entered.
            ASSERT_NO_FATAL_FAILURE(EnterFromTheLobby(chapter));
        }
        ASSERT_NO_FATAL_FAILURE(PlayTheChapter(chapter));
    }
    SettleInTheLobby();
}

// Puts back everything that influences later decisions, not just the logs. The frame count decides
// on which frames the story pad and the start key are pressed, and the new policy starts its
// strike and roll intervals afresh. Left over from a first run, either could make a second one
// differ. The listeners stay registered.
void AutoplayRun::ForgetTheRun() {
    results.clear();
    finishes.clear();
    trace.clear();
    skillsPicked = 0;
    slashes = 0;
    policy = AutoplayPolicy();
    waiting_.clear();
    frames_ = 0;
    presses_ = 0;
}

void AutoplayRun::ExpectOnlyExpectedErrors() {
    for (const engine::LogLine& l : log_.Lines()) {
        if (l.level != engine::LogLevel::Error) {
            continue;
        }
        const bool expected = std::any_of(
            std::begin(kExpectedErrors), std::end(kExpectedErrors),
            [&l](const ExpectedError& e) { return l.text.find(e.fragment) != std::string::npos; });
        EXPECT_TRUE(expected) << "an unexpected error: " << l.text;
    }
}

// Empty when the counts by name agree. A name found on one side only counts as 0 on the other, so
// three new objects named Coin read as " Coin: 0 -> 3;". The map keeps the names in alphabetical
// order.
std::string CountDifferences(const ObjectCounts& _kBefore, const ObjectCounts& _kAfter) {
    std::string out;
    std::map<std::string, std::pair<std::size_t, std::size_t>> both;
    for (const auto& [name, n] : _kBefore.objectsByName) {
        both[name].first = n;
    }
    for (const auto& [name, n] : _kAfter.objectsByName) {
        both[name].second = n;
    }
    for (const auto& [name, n] : both) {
        if (n.first != n.second) {
            out += fmt::format(" {}: {} -> {};", name, n.first, n.second);
        }
    }
    return out;
}

// A snapshot to compare with a later one through CountDifferences, which looks at the names only.
// Pooled objects are still live objects, so they are counted in live too.
ObjectCounts AutoplayRun::Count() const {
    ObjectCounts counts;
    rt_->GetEngine().Objects().ForEach([&counts](engine::Object* o) {
        ++counts.live;
        if (const auto* g = dynamic_cast<const engine::GameObject*>(o)) {
            ++counts.objectsByName[g->Name()];
        }
        if (const auto* pooled = dynamic_cast<const BaseObject*>(o);
            pooled && pooled->PoolUseFlag && pooled->InPool) {
            ++counts.pooled;
        } else if (const auto* pool = dynamic_cast<const SimpleGameObjPool*>(o)) {
            // This kind of pool holds its parked objects in lists by id, so the list sizes are
            // added up.
            for (const auto& [id, parked] : pool->kPoolEffects) {
                counts.pooled += parked.size();
            }
        }
    });
    long pages = 0;
    // The first field is the total size and the second the resident pages, so the second read
    // overwrites the first on purpose. 50000 pages of 4096 bytes give 200000 KB. If the file
    // cannot be read, rssKb keeps its initial value.
    if (std::ifstream statm("/proc/self/statm"); statm >> pages >> pages) {
        counts.rssKb =
            static_cast<std::size_t>(pages) * static_cast<std::size_t>(::sysconf(_SC_PAGESIZE)) / 1024;
    }
    return counts;
}

// Built for failure messages, which can come at any moment, so each part is left out or replaced
// when its object does not exist.
std::string AutoplayRun::State() const {
    const RoleBodyShellMain* hero = CurrentCharacter();
    const SceneGenEnemyStateRunningBase* waves = SceneGenEnemyStateRunningBase::Instance();
    std::string s =
        fmt::format("frame {}, scene {}", frames_,
                    GameSceneManager::kInstance ? GameSceneManager::kInstance->CurrentSceneIndex : -1);
    if (waves) {
        s += fmt::format(", level {}, waves queued {} of {}", waves->iCurrentIndex,
                         waves->iCurrentLevelGeneratedTotalTimes, waves->CurrentLevelMaxWaves);
    }
    if (hero) {
        s += fmt::format(", character at {} {} hp {}{}", hero->MyLogicPostion().x, hero->MyLogicPostion().z,
                         hero->fCurrentHP, hero->RunStarted ? " running" : " standing");
    }
    for (const Waiting& w : waiting_) {
        s += ", panel up: " + w.path;
    }
    if (Shown(kStoryPadOpen)) {
        s += ", the story pad open";
    }
    for (const char* parent : {"UIRoot", "UIRoot/UILobby/VariableInterface", "UIGameInside"}) {
        if (const engine::GameObject* g = engine::GameObject::Find(parent)) {
            s += fmt::format("\n  shown under {}:", parent);
            for (const engine::Transform* c : g->transform()->Children()) {
                // Tests the child's own switch, so a child is listed even when a parent above it
                // is off.
                if (c->gameObject()->ActiveSelf()) {
                    s += " " + c->gameObject()->Name();
                }
            }
        }
    }
    // Only the last five notes are shown. The size is compared first because it is unsigned: with
    // three lines, subtracting 5 would wrap to a huge index and show nothing.
    for (std::size_t i = trace.size() > 5 ? trace.size() - 5 : 0; i < trace.size(); ++i) {
        s += "\n  " + trace[i];
    }
    return s;
}

}  // namespace autoplay
