// The developer message bar: a scrolling, colour-tagged log of slash gestures, bullet time, scene
// entries, map loading, stamina spent and device messages, kept to iLimit lines. Shows, changes nothing,
// and masks the credentials' values.
#pragma once

#include "core/events/EventIDDestroierAndRecorder.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"

#include <cstdint>
#include <string>
#include <vector>

class UIDebugWindowInfo : public EventIDDestroierAndRecorder {
public:
    static constexpr const char* kFirstLine = "This is MessageBar\n";
    static inline UIDebugWindowInfo* kInstance = nullptr;  // cleared when it goes

    engine::Ref<engine::Text> kWindowDebug;
    engine::Ref<engine::ScrollRect> scrollRect;
    engine::Ref<engine::Toggle> locktoggle;
    std::int32_t iLimit = 30;
    std::vector<std::string> messageList{kFirstLine};

    SB_COMPONENT(UIDebugWindowInfo, kWindowDebug, scrollRect, locktoggle, iLimit)
    std::string TypeName() const override { return "UIDebugWindowInfo"; }

    ~UIDebugWindowInfo() override;

    // Called when the message bar opens: the whole log, unlocked and scrolled to the newest line.
    void OPenDebugMessage();
    void ClearSurplusMessage();
    void SetScrollbarValue();
    void AddMessage(const std::string& _kLine);

protected:
    void Awake() override;
    void OnDestroy() override;

    // The line with every known credential's value masked: the log is shown on screen.
    std::string WithoutSecrets(std::string _kLine) const;

private:
    void RebuildText();
    void UpdateLayout();

    std::vector<std::string> secrets_;  // values read once when made, never shown
};
