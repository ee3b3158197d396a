// The list of things the player received: a title and up to as many rows as the panel has, each with a
// background, an icon, a name and a count. It stays until its close control is used.
#pragma once

#include "core/foundation/ui/UIPopupItem.h"
#include "core/foundation/ui/UISystemBase.h"

#include <memory>
#include <string>
#include <vector>

class UIGetPopup : public UISystemBase<UIGetPopup> {
public:
    engine::Ref<engine::Text> TopText;
    engine::Ref<engine::Transform> Gets;
    std::vector<engine::Ref<UIPopupItem>> UIPopupItems;
    SB_COMPONENT_DERIVED(UIGetPopup, UISystemBase<UIGetPopup>, TopText, Gets)

    std::string TypeName() const override { return "UIGetPopup"; }

    using Messages = std::vector<std::shared_ptr<UIPopupMassege>>;
    // No list or an empty one does nothing. The list is emptied once every message has a row; with more
    // messages than rows the caller's list is left as it was.
    void OpenGetPopup(const std::string& _kTitle, Messages* _kMessages);
    void OnClickClose();

protected:
    void Awake() override;

private:
    void HideRows();
};
