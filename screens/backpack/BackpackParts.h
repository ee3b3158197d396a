// What the backpack screens share: showing an object only when its state differs, sprites looked up by
// name, the frame sprite of each quality, and the have/need labels that turn red when short.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"
#include "meta/items/ItemTypes.h"

#include <cstdint>
#include <string>
#include <utility>

namespace backpack_parts {

inline void SetObjActive(engine::GameObject* _kObj, bool _bOpen) {
    if (_kObj && _kObj->ActiveSelf() != _bOpen) {
        _kObj->SetActive(_bOpen);
    }
}

// The object of a found part; null without one.
template <class C>
engine::GameObject* ObjectOf(const engine::Ref<C>& _kPart) {
    return _kPart ? _kPart->gameObject() : nullptr;
}

inline void SetText(const engine::Ref<engine::Text>& _kLabel, std::string _kText) {
    if (engine::Text* label = _kLabel.Get()) {
        label->SetText(std::move(_kText));
    }
}

// The object at `path` below `parent` into `out`; a missing one logs `error`.
bool FindObject(engine::Ref<engine::GameObject>& out, const engine::Transform* parent, const char* path,
                const char* error);

// The sprite of that name through the UI root's icon lookup (the name itself without one).
void SetSprite(engine::Image* _kImage, const std::string& _kName);

// "Public_item_frame_" and "Public_FragmentBG_" followed by the quality's colour; "" for no quality.
std::string EquipmentFrame(E_EQUIPMENT_RANK _kRank);
std::string FragmentFrame(E_EQUIPMENT_RANK _kRank);
// Sets the frame of a quality; another quality leaves the frame as it is.
void SetEquipmentFrame(engine::Image* _kImage, E_EQUIPMENT_RANK _kRank);
void SetFragmentFrame(engine::Image* _kImage, E_EQUIPMENT_RANK _kRank);

// have + "/" + need, red while have < need, else black.
void SetHaveNeed(engine::Text* _kLabel, std::int64_t _iHave, std::int64_t _iNeed);

}  // namespace backpack_parts
