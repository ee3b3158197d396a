// One badge widget: the component on the root of a badge template. It hangs on the rectangle that asked
// for it, anchored at one of nine points, drawn above its siblings, and is shown or hidden by the badge
// manager as its badge is raised and achieved.
#pragma once

#include "core/events/EventDefineProgress.h"
#include "core/events/EventRegeisterWrapMono.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"
#include "engine/ui/RectTransform.h"

#include <cstdint>
#include <string>

class UISingleRedPoint : public EventRegeisterWrapMono<UISingleRedPoint> {
public:
    static constexpr const char* kPrefabFolder = "Prefabs/UI/UIRedPoint/";

    std::int32_t MyIniID = 0;  // the badge id it shows

    SB_COMPONENT_EMPTY(UISingleRedPoint)

    // Makes a widget from the template of that name under kPrefabFolder and hangs it on the parent;
    // none (logged) when the template or its widget component is missing.
    static UISingleRedPoint* CreateSingleRedPoint(std::int32_t iIniID, engine::RectTransform* _kParent,
                                                  EventDefine::SetSingelRedPoint2Hoster_POS kPos,
                                                  const engine::Vec2& _kDlt, const std::string& kPrefabName);
    void InitMyself(std::int32_t iIniID, engine::RectTransform* _kParent,
                    EventDefine::SetSingelRedPoint2Hoster_POS kPos, const engine::Vec2& _kDlt);
    void SetMyAnchoredPosition(EventDefine::SetSingelRedPoint2Hoster_POS kPos, const engine::Vec2& _kDlt);
    // Shows (true) or hides (false) the widget.
    void ChengeRedPointAchieved(bool _bShow);
    // Hides the widget when the achievement covers its id. Not on the bus: the manager decides.
    void OnRedPointAchieved(const EventDefine::E_AchieveRedPoint& e);

    engine::RectTransform* MyRect();

private:
    engine::Ref<engine::RectTransform> myRect_;  // cached on first use
};
