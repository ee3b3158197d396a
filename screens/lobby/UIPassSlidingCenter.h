// The lobby's chapter carousel: a row of chapter cards steered with a left and a right arrow. It
// announces the card steered to (the lobby enters that chapter), shows each chapter's progress and the
// selected one's stamina cost, darkens locked chapters, and eases the row and the cards into place.
#pragma once

#include "core/events/EventIDDestroierAndRecorder.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/ui/Graphic.h"

#include <cstdint>
#include <string>
#include <vector>

class UIPassSlidingCenter : public EventIDDestroierAndRecorder {
public:
    static constexpr const char* kGroupName = "Group";
    static constexpr const char* kProgressName = "CheckpointProgress";
    static constexpr const char* kMaskName = "Blackmask";

    static inline std::int32_t Chapter = 0;       // card the row is steered to; 0 when a carousel is made
    static inline std::int32_t CallChapter = -1;  // chapter last announced

    engine::Ref<engine::Transform> tra;                       // the carousel's centre (its own object)
    engine::Ref<engine::Transform> tra2;                      // "Group": the row of cards
    std::vector<engine::Ref<engine::Transform>> pass;         // the cards; card i shows chapter i
    std::vector<engine::Ref<engine::Text>> LevelProgres;      // each card's "CheckpointProgress"
    std::vector<engine::Ref<engine::GameObject>> Blackmasks;  // each card's "Blackmask"
    std::vector<std::int32_t> ChapterIDList;
    engine::Ref<engine::Text> NeedPhysicalPower;  // the selected chapter's stamina cost (scene)
    float left = 0.0f;
    float spacing = 0.0f;
    float width = 0.0f;
    float centerwidth = 0.0f;
    float y = -28.0f;     // local height of the cards out of focus
    float speed = 10.0f;  // easing rate of the row
    // How near the centre, along the row and in canvas units, a card counts as in focus: half a world
    // unit on a phone's camera canvas, where a card's lowered height is a fraction of it.
    float focusDistance = 50.0f;

    SB_COMPONENT(UIPassSlidingCenter, NeedPhysicalPower, y, speed, focusDistance)

    void LeftKeyOpen() { --Chapter; }
    void RightKeyOpen() { ++Chapter; }
    static void ForPassUI() { Chapter = CallChapter; }
    static void ForRecordChapter() { Chapter = CallChapter; }
    void EnoughPhysicalPower() {}

    // The row's local x that centres card c counted from the right end.
    float RowX(std::int32_t _iFromRight) const;
    // "进度 " + finished + "/" + levels.
    static std::string ProgressText(std::int32_t _iFinished, std::int32_t _iLevels);

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void Update() override;

private:
    void ShowChapters();
    void EaseCards(float _fStep);
    std::int32_t CardCount() const { return static_cast<std::int32_t>(pass.size()); }
};
