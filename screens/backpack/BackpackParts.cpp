/*
 * Helpers that find objects, set sprites and colour labels for the backpack screens; a quality
 * becomes a colour word, the colour word a frame name, and SetSprite resolves that name to the
 * icon.
 */
#include "screens/backpack/BackpackParts.h"

#include "core/foundation/ui/UIFunctionManager.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

#include <fmt/format.h>

#include <array>

namespace backpack_parts {

namespace {

// The order is the mapping: the entry at index n belongs to rank n + 1, so moving a word changes
// the frames of both screens' items.
constexpr std::array<const char*, 9> kRankColours{"grey", "green",  "blue",   "purple",  "pink",
                                                  "red",  "orange", "yellow", "colorful"};

// Rank 3 reads index 2 and gives "blue"; rank 0 or 10 lies outside the table and gives an empty
// string, which the callers treat as no frame.
std::string RankColour(E_EQUIPMENT_RANK _kRank) {
    const auto rank = static_cast<std::int32_t>(_kRank);
    return rank >= 1 && rank <= static_cast<std::int32_t>(kRankColours.size())
               ? kRankColours[static_cast<std::size_t>(rank - 1)]
               : "";
}

}  // namespace

bool FindObject(engine::Ref<engine::GameObject>& out, const engine::Transform* parent, const char* path,
                const char* error) {
    engine::Transform* t = parent ? parent->Find(path) : nullptr;
    // Written on failure too, so a reference left from an earlier search does not survive. A null
    // parent ends here the same way as a missing child.
    out = engine::Ref<engine::GameObject>(t ? t->gameObject() : nullptr);
    if (!out) {
        engine::Log::Error("{}", error);
    }
    return static_cast<bool>(out);
}

void SetSprite(engine::Image* _kImage, const std::string& _kName) {
    if (!_kImage) {
        return;
    }
    const UIFunctionManager* icons = UIFunctionManager::kInstance();
    _kImage->SetSprite(icons ? icons->GetTexICON(_kName) : _kName);
}

std::string EquipmentFrame(E_EQUIPMENT_RANK _kRank) {
    const std::string colour = RankColour(_kRank);
    return colour.empty() ? "" : "Public_item_frame_" + colour;
}

std::string FragmentFrame(E_EQUIPMENT_RANK _kRank) {
    const std::string colour = RankColour(_kRank);
    return colour.empty() ? "" : "Public_FragmentBG_" + colour;
}

void SetEquipmentFrame(engine::Image* _kImage, E_EQUIPMENT_RANK _kRank) {
    // An empty name stops here, because passing it on would replace the current sprite.
    if (const std::string frame = EquipmentFrame(_kRank); !frame.empty()) {
        SetSprite(_kImage, frame);
    }
}

void SetFragmentFrame(engine::Image* _kImage, E_EQUIPMENT_RANK _kRank) {
    if (const std::string frame = FragmentFrame(_kRank); !frame.empty()) {
        SetSprite(_kImage, frame);
    }
}

void SetHaveNeed(engine::Text* _kLabel, std::int64_t _iHave, std::int64_t _iNeed) {
    if (!_kLabel) {
        return;
    }
    _kLabel->SetText(fmt::format("{}/{}", _iHave, _iNeed));
    // Having exactly enough counts as enough: 5/5 is black, 4/5 is red.
    _kLabel->SetColor(_iHave < _iNeed ? engine::Color::Red() : engine::Color::Black());
}

}  // namespace backpack_parts
