/*
 * Fills a fixed set of row objects from a list of messages. Awake hides the children of Gets and
 * collects their UIPopupItem components in child order, so message i goes to item i. OpenGetPopup
 * shows the panel and fills the rows, and OnClickClose hides both, so the next opening starts
 * without old rows.
 */
#include "core/foundation/ui/UIGetPopup.h"

#include "engine/core/Messages.h"

void UIGetPopup::Awake() {
    UISystemBase::Awake();
    // The close control calls it by name.
    engine::Messages::Register(this, "OnClickClose", [this](const engine::Message&) { OnClickClose(); });
    UIPopupItems.clear();
    if (engine::Transform* rows = Gets.Get()) {
        for (engine::Transform* row : rows->Children()) {
            row->gameObject()->SetActive(false);
            // A child without a UIPopupItem is hidden too but takes no place in the list.
            if (auto* item = row->gameObject()->GetComponent<UIPopupItem>()) {
                UIPopupItems.emplace_back(item);
            }
        }
    }
}

void UIGetPopup::HideRows() {
    if (engine::Transform* rows = Gets.Get()) {
        for (engine::Transform* row : rows->Children()) {
            row->gameObject()->SetActive(false);
        }
    }
}

void UIGetPopup::OpenGetPopup(const std::string& _kTitle, Messages* _kMessages) {
    if (!_kMessages || _kMessages->empty()) {
        return;
    }
    OpenSelf();
    if (engine::Text* t = TopText.Get()) {
        t->SetText(_kTitle);
    }
    for (std::size_t i = 0; i < _kMessages->size(); ++i) {
        // With 3 rows and 5 messages, rows 0 to 2 are filled and i = 3 returns here, before the
        // clear below.
        if (i >= UIPopupItems.size()) {
            return;
        }
        const std::shared_ptr<UIPopupMassege>& m = (*_kMessages)[i];
        UIPopupItem* row = UIPopupItems[i].Get();
        // A null message or a lost row is skipped without shifting the messages that follow.
        if (!m || !row) {
            continue;
        }
        row->SetUIPopupShow(m->BackSprite, m->IconSprite, m->NameText, m->num);
    }
    _kMessages->clear();
}

void UIGetPopup::OnClickClose() {
    CloseSelf();
    HideRows();
}
