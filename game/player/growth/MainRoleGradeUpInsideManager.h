// The character's in-level experience in a chapter: one point per gold pick-up, the chapter's
// thresholds that raise the in-level level, and the one level-up that may be pending until the level
// ends and the player takes it. Everything is forgotten when a game scene is left.
#pragma once

#include "core/data/RewardRecords.h"
#include "core/data/types/IniList.h"
#include "core/events/EventIDDestroierAndRecorder.h"
#include "engine/content/ComponentRegistry.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class MainRoleGradeUpInsideManager : public EventIDDestroierAndRecorder {
public:
    static inline MainRoleGradeUpInsideManager* KInstance = nullptr;  // cleared when it goes

    static constexpr const char* kNoExpListText = "没有经验值列表";
    static constexpr const char* kNoChapterExpText = "没找到当前章节的经验配置列表";
    static constexpr const char* kCheckLevelTooHighText = "跳关角色等级设置错误，超出经验值列表上限：";
    static constexpr const char* kLevelUpText = "进行角色升级";
    static constexpr const char* kNoLevelTablesText = "没有关卡配置表，本章不计经验";

    // The threshold table of every chapter, authored on the chapter scene.
    IniList<std::shared_ptr<MainRoleLVUpUnit>> McLvExpForChapter =
        EmptyIniList<std::shared_ptr<MainRoleLVUpUnit>>();

    // In-chapter state.
    bool level_up = false;  // a level-up is pending
    float mcExp = 0.0f;     // experience gathered in this chapter
    std::int32_t McLv = 1;  // in-level level
    // The current chapter's thresholds: entry k is the experience at which level k is left.
    std::vector<float> McLvExp;

    SB_COMPONENT(MainRoleGradeUpInsideManager, McLvExpForChapter)

    ~MainRoleGradeUpInsideManager() override;

    bool McLevelUp() const { return level_up; }
    bool LvMax() const { return LvMax_; }
    // Whether the experience has reached the threshold of the current level (false past the table).
    bool McLevel_Up() const;

    // Experience from pick-ups. Only one level-up is ever pending; while it is, experience still grows
    // and the next level comes with the first pick-up after it was taken. The top level (also a table
    // of fewer than two thresholds, whose level 1 is already the top) takes no more experience.
    void AddMcExp(float _fAdd);
    // Copies the thresholds of the chapter of that id; none for an unknown chapter, with an error.
    void LoadChapterExp(std::optional<std::int32_t> _iChapterId);
    // A run begun at a later checkpoint: the level given (held to the table, and to at least 1) and
    // the experience at which that level begins.
    void OnChoiceStartCheckLevel(std::int32_t _iMainRoleLV);
    // Asks the skill choice for the pending level-up; the level-up stays pending until it is taken.
    void OnStartLevelUP();
    void InitExpData();

    // The id of the chapter being played, as the level tables keep it; none while there are no level
    // tables or no chapter has been started.
    static std::optional<std::int32_t> CurrentChapterId();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    // Fires the experience bar's fill.
    static void NoticeExp(float _fPer);
    // The fill of the current level's bar; full for a level whose two thresholds meet.
    float CurrentLevelFill() const;

    bool LvMax_ = false;  // the top level is reached; experience stops
};
