// One row of the "you received" popup: a background, an icon, a name and a count; and the row data
// callers build for it.
#pragma once

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"

#include <string>

// What one row shows; sprites are sprite names.
struct UIPopupMassege {
    std::string BackSprite;
    std::string IconSprite;
    std::string NameText;
    int num = 0;

    UIPopupMassege(std::string _kBackSprite, std::string _kIconSprite, std::string _kNameText, int _iNum)
        : BackSprite(std::move(_kBackSprite)),
          IconSprite(std::move(_kIconSprite)),
          NameText(std::move(_kNameText)),
          num(_iNum) {}
};

// The two icon names of the lookup form of SetUIPopupShow (sprites are names too, so this form is told
// apart by its own argument type).
struct UIPopupIconNames {
    std::string kBackIconName;
    std::string kIconName;
};

class UIPopupItem : public engine::Behaviour {
public:
    engine::Ref<engine::Image> BackImage;
    engine::Ref<engine::Image> IconImage;
    engine::Ref<engine::Text> NameText;
    engine::Ref<engine::Text> NumText;
    SB_COMPONENT(UIPopupItem, BackImage, IconImage, NameText, NumText)

    std::string TypeName() const override { return "UIPopupItem"; }

    // Shows the row with a count text as given.
    void SetUIPopupShow(const std::string& _kBackSprite, const std::string& _kIconSprite,
                        const std::string& _kName, const std::string& _kNumText);
    // Count 0 leaves the row as it is; a negative count shows no count, else "x" and the count.
    void SetUIPopupShow(const std::string& _kBackSprite, const std::string& _kIconSprite,
                        const std::string& _kName, int _iNum);
    // Icons looked up by name in the UI root's icon set; a count of 0 or less leaves the row as it is.
    void SetUIPopupShow(const UIPopupIconNames& _kIcons, const std::string& _kName, int _iNum);

private:
    void Show(const std::string& _kBackSprite, const std::string& _kIconSprite, const std::string& _kName,
              const std::string& _kNumText);
};
