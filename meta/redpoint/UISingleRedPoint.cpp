/*
 * Builds a badge widget from a template, hangs it on the asking rectangle and switches its
 * visibility. CreateSingleRedPoint loads and copies the template, then hands the copy to
 * InitMyself, which sets parent, scale, id, anchor and drawing order. From then on only the active
 * flag of the game object changes, so a hidden widget keeps its place and can be shown again.
 */
#include "meta/redpoint/UISingleRedPoint.h"

#include "engine/content/Instantiate.h"
#include "engine/content/Resources.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <array>

using EventDefine::SetSingelRedPoint2Hoster_POS;

namespace {

// The anchor point of each place, by its value.
constexpr std::array<engine::Vec2, 9> kAnchorPoints{{
    {0.0f, 1.0f},
    {0.0f, 0.5f},
    {0.0f, 0.0f},
    {1.0f, 1.0f},
    {1.0f, 0.5f},
    {1.0f, 0.0f},
    {0.5f, 1.0f},
    {0.5f, 0.5f},
    {0.5f, 0.0f},
}};

}  // namespace

UISingleRedPoint* UISingleRedPoint::CreateSingleRedPoint(std::int32_t iIniID, engine::RectTransform* _kParent,
                                                         SetSingelRedPoint2Hoster_POS kPos,
                                                         const engine::Vec2& _kDlt,
                                                         const std::string& kPrefabName) {
    if (kPrefabName.empty()) {
        engine::Log::Error("CreateSingleRedPoint 0");
    }
    const engine::GameObject* source = engine::Resources::LoadTemplate(kPrefabFolder + kPrefabName);
    if (!source) {
        engine::Log::Error("CreateSingleRedPoint error~!");
        return nullptr;
    }
    engine::GameObject* made = engine::Instantiate(source);
    if (!made) {
        engine::Log::Error("CreateSingleRedPoint error~1!");
        return nullptr;
    }
    auto* widget = made->GetComponent<UISingleRedPoint>();
    if (!widget) {
        engine::Log::Error("CreateSingleRedPoint error~2!");
        // The copy already exists at this point; without this call it would stay behind with no
        // one holding it.
        engine::Destroy(made);
        return nullptr;
    }
    widget->InitMyself(iIniID, _kParent, kPos, _kDlt);
    return widget;
}

void UISingleRedPoint::InitMyself(std::int32_t iIniID, engine::RectTransform* _kParent,
                                  SetSingelRedPoint2Hoster_POS kPos, const engine::Vec2& _kDlt) {
    engine::Transform* self = transform();
    // The parent comes first: the local scale and position below are relative to it, and
    // SetMyAnchoredPosition returns early when there is none.
    self->SetParent(_kParent ? _kParent->transform() : nullptr, false);
    self->SetLocalScale(engine::Vec3{1.0f});
    self->SetLocalPosition(engine::Vec3{0.0f});
    gameObject()->SetActive(true);
    MyIniID = iIniID;
    SetMyAnchoredPosition(kPos, _kDlt);
    self->SetAsLastSibling();
}

engine::RectTransform* UISingleRedPoint::MyRect() {
    if (!myRect_) {
        myRect_ = gameObject()->GetComponent<engine::RectTransform>();
    }
    return myRect_.Get();
}

void UISingleRedPoint::SetMyAnchoredPosition(SetSingelRedPoint2Hoster_POS kPos, const engine::Vec2& _kDlt) {
    engine::RectTransform* rect = MyRect();
    if (!rect || !transform()->Parent()) {
        return;
    }
    // Equal minimum and maximum anchors pin the widget to one point of the parent, so it does not
    // stretch with it: value 3 gives (1, 1) for both. A value beyond the table leaves the anchors
    // as they are, yet the offset is still applied.
    const auto index = static_cast<std::size_t>(kPos);
    if (index < kAnchorPoints.size()) {
        rect->SetAnchorMin(kAnchorPoints[index]);
        rect->SetAnchorMax(kAnchorPoints[index]);
    }
    rect->SetAnchoredPosition(_kDlt);
}

void UISingleRedPoint::ChengeRedPointAchieved(bool _bShow) {
    // Skips the engine call when the widget is already in the wanted state.
    if (gameObject()->ActiveSelf() != _bShow) {
        gameObject()->SetActive(_bShow);
    }
}

void UISingleRedPoint::OnRedPointAchieved(const EventDefine::E_AchieveRedPoint& e) {
    // The id list may be null, so it is tested before the search; bAllActivated hides the widget
    // whatever the list holds.
    const bool mine = e.kRedPointID && std::find(e.kRedPointID->begin(), e.kRedPointID->end(), MyIniID) !=
                                           e.kRedPointID->end();
    if (e.bAllActivated || mine) {
        ChengeRedPointAchieved(false);
    }
}
