/*
 * Builds one item template out of the authored detail models, hands it to the base pool to clone,
 * and turns a drop record into live items on request. Start makes the template before the base
 * runs; a spawn then pops a clone, gives it its record, place, lifetime and scatter, and adds the
 * effect and sound chosen by the record's kind. Items in play hang under one section transform,
 * and a level load or the end-of-game display sends them home. The static spawn entry works
 * through the instance pointer set in Awake.
 */
#include "game/combat/drops/OnGroundDroppedItemManager.h"

#include "core/app/ClientApp.h"
#include "core/data/SaveLoadData.h"
#include "core/events/EventDefine.h"
#include "core/foundation/audio/SoundEffectsManager.h"
#include "core/foundation/util/UT_Helper.h"
#include "engine/content/Instantiate.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "game/combat/EffectsManager.h"
#include "game/player/RoleBodyShellMain.h"

#include <string_view>

using namespace EventDefine;

namespace {

constexpr std::string_view kCloneSuffix = "(Clone)";

}  // namespace

// Clears the static pointer only while it still names this manager, so a newer one that took it
// over in Awake keeps its place.
OnGroundDroppedItemManager::~OnGroundDroppedItemManager() {
    if (kInstance == this) {
        kInstance = nullptr;
    }
}

void OnGroundDroppedItemManager::Awake() {
    SimpleGameObjPoolDstDynamicalT::Awake();
    kInstance = this;
    AddRegeistID<E_BeforeCallLoadGameLevel>([this](E_BeforeCallLoadGameLevel) { ReturnAllUsingItems(); });
    AddRegeistID<E_GameFinishDisplayEvent>([this](E_GameFinishDisplayEvent) { ReturnAllUsingItems(); });
    ObjPoolName = cstrObjPoolName;
}

void OnGroundDroppedItemManager::Start() {
    // The template is built from the authored details here, once every field is set; the base then
    // clones it.
    CreateSrcHoster();
    SimpleGameObjPoolDstDynamicalT::Start();
}

void OnGroundDroppedItemManager::OnDestroy() {
    SimpleGameObjPoolDstDynamicalT::OnDestroy();
    if (kInstance == this) {
        kInstance = nullptr;
    }
    // The parked clones live under the app object, which outlives the level: without this every entry
    // into a level would leave a full pool behind. Items in the level go with the manager's section.
    if (engine::Transform* pool = kDstPool.Get()) {
        UT_Helper::DeleteEffectObjectAndMoveAwayFromWorld(pool->gameObject());
    }
}

// Made on first use and kept through a Ref; once the Ref no longer resolves, the next call makes a
// new section. CreateSrcHoster parents the template here too.
engine::Transform* OnGroundDroppedItemManager::UsingSection() {
    if (engine::Transform* t = kMyUsingObjectTransSectionTrans.Get()) {
        return t;
    }
    engine::GameObject* section = engine::GameObject::Create(cstrMyUsingObjectTransSection, transform());
    section->transform()->SetLocalPosition(engine::Vec3(0.0f));
    kMyUsingObjectTransSectionTrans = section->transform();
    return section->transform();
}

// Lays out the template: the hoster, a root under it, then one hidden copy of every detail that
// resolves. A missing detail is logged and skipped, so the template can hold fewer models than
// were authored.
bool OnGroundDroppedItemManager::CreateSrcHoster() {
    engine::Engine::DeferActivation defer;
    engine::GameObject* hoster = engine::GameObject::Create(cStrGBUnitSrcTempleteName);
    if (!hoster) {
        engine::Log::Error("OnGroundDroppedItemManager error 1");
        return false;
    }
    hoster->SetActive(false);
    engine::GameObject* root = engine::GameObject::Create(DropItem::cStrRootDetail, hoster->transform());
    root->transform()->SetLocalPosition(engine::Vec3(0.0f));
    for (const auto& ref : kSrcGroundItemDetail) {
        const engine::GameObject* src = ref.Get();
        if (!src) {
            engine::Log::Error("OnGroundDroppedItemManager %^&*()");
            continue;
        }
        engine::GameObject* copy = engine::Instantiate(src, root->transform(), false);
        if (!copy) {
            continue;
        }
        // Details are found by name, so the suffix an instantiated copy carries has to go:
        // "Coin(Clone)" has 11 characters and the suffix 7, which leaves "Coin", the name a record
        // asks for.
        std::string name = copy->Name();
        if (name.ends_with(kCloneSuffix)) {
            name.resize(name.size() - kCloneSuffix.size());
        }
        copy->SetName(name);
        copy->transform()->SetLocalPosition(engine::Vec3(0.0f));
        copy->SetActive(false);
    }
    hoster->SetTag("DroppedOnGroundItems");
    // Comes after the copies are parented, since the component looks for the root and hides what
    // hangs there.
    hoster->AddComponent<DropItem>()->FindRootAndHideDetails();
    hoster->transform()->SetParent(UsingSection(), false);
    kPrefabSrcGB = hoster;
    kSrcEffectGameObjects.push_back(hoster);
    return true;
}

// With a base of 6 and an extra range of 1.5 the result is 7.5; while there is no character it is
// the plain 6.
float OnGroundDroppedItemManager::DroppedItemAttractedByMainPlayerDistance() const {
    const RoleBodyShellMain* hero = RoleBodyShellMain::Current();
    return fDroppedItemAttractedByMainPlayerDistance + (hero ? hero->AllAdditionalPickUpRangeDlt() : 0.0f);
}

const std::vector<engine::Ref<OnGroundDroppedItemManager::DropItem>>*
OnGroundDroppedItemManager::GenerateOnGroundItems(
    const std::shared_ptr<cDroppedItemRunTimeIniInfoUnit>& _kRecord, const engine::Vec3& _kPos, int _iCount) {
    // Cleared ahead of the checks, so even a refused call empties the list an earlier caller may
    // still hold by pointer.
    kTempReturnDroppedItems.clear();
    const SaveLoadData* save = SaveLoadData::kInstance;
    if (!save || !save->LoadFinished() || !_kRecord || _kRecord->kPrefabName.empty() || _iCount <= 0) {
        return nullptr;
    }
    for (int i = 0; i < _iCount; ++i) {
        engine::GameObject* obj = PopCacheGameObjByStrKey(cStrGBUnitSrcTempleteName);
        // Ends the call with null, yet items from earlier rounds stay in play: if the third of
        // five fails, two are already on the ground.
        if (!obj) {
            engine::Log::Error("GenerateOnGroundItems error 1");
            return nullptr;
        }
        auto* item = obj->GetComponent<DropItem>();
        if (!item) {
            engine::Destroy(obj);
            engine::Log::Error("ObjectPoolUnitReturnHelper_DropItem error 2");
            return nullptr;
        }
        item->Init2Use(_kRecord);
        OnSuccessfullyTriggered(item);
        obj->transform()->SetParent(UsingSection(), false);
        // Set in world space after the change of parent, which keeps local values and would
        // otherwise shift the item. The scatter below starts from this point.
        obj->transform()->SetPosition(_kPos);
        item->ActivateSelf(fReturnOnGroundItemTimeDelay);
        obj->SetActive(true);
        kTempReturnDroppedItems.emplace_back(item);
        item->ActivateMyMovement(kDroppedMovement);
        if (const auto look = GetDroppedEffect(_kRecord->kType)) {
            item->SetPickedEffect(look->kPickedSoundEffect, look->kPickedEffect);
            PlayDroppedItemEffect(look.get(), _kPos, item);
        }
    }
    return &kTempReturnDroppedItems;
}

const std::vector<engine::Ref<OnGroundDroppedItemManager::DropItem>>*
OnGroundDroppedItemManager::SGenerateOnGroundItems(
    const std::shared_ptr<cDroppedItemRunTimeIniInfoUnit>& _kRecord, const engine::Vec3& _kPos,
    const std::string& /*_kEffect*/, int _iCount) {
    // The effect name is ignored, as the look follows from the record's kind. Without a manager
    // the caller gets null, the same answer as for a refused spawn.
    return kInstance ? kInstance->GenerateOnGroundItems(_kRecord, _kPos, _iCount) : nullptr;
}

// Tries the cache, then scans the authored list and remembers the first match, so a second entry
// for the same kind is not reached. A miss is not stored and is scanned for again next time; later
// edits to the list do not change kinds already cached.
std::shared_ptr<cDroppedItemEffectIniUnit> OnGroundDroppedItemManager::GetDroppedEffect(
    EM_DROP_ITEM_SHOW_TYPE _kType) {
    if (auto cached = kDicDroppedEffect.find(_kType); cached != kDicDroppedEffect.end()) {
        return cached->second;
    }
    for (const auto& look : kDroppedEffect) {
        if (look && look->kDropType == _kType) {
            kDicDroppedEffect.emplace(_kType, look);
            return look;
        }
    }
    return nullptr;
}

void OnGroundDroppedItemManager::PlayDroppedItemEffect(const cDroppedItemEffectIniUnit* _kLook,
                                                       const engine::Vec3& _kPos, DropItem* _kItem) {
    if (!_kLook) {
        return;
    }
    if (!_kLook->kEffect.empty()) {
        // A look that hangs needs an item to hang on; this return skips the sound as well.
        if (_kLook->bHang2DstItem && !_kItem) {
            engine::Log::Error("PlayDroppedItemEffect $%^&*d()_5678");
            return;
        }
        engine::GameObject* effect = EffectsManager::CreateEffect(
            _kLook->kEffect, _kPos, _kLook->bHang2DstItem ? _kItem->transform() : nullptr);
        // Handed over whether or not the effect was parented to the item, so the item may also
        // hold one that stands free at the drop point.
        if (_kItem) {
            _kItem->SetMyHangEffectObj(effect);
        }
    }
    if (!_kLook->kSoundEffect.empty()) {
        SoundEffectsManager::PlaySoundEffect_NamePos(_kLook->kSoundEffect, _kPos);
    }
}

// Items whose use flag is off are already home and are passed over, so they are not returned
// twice. Both lists are emptied only after the walk, as nothing in them is in play any more.
void OnGroundDroppedItemManager::ReturnAllUsingItems() {
    for (const auto& ref : MyUsingEffects) {
        DropItem* item = ref.Get();
        if (!item) {
            engine::Log::Warning("OnBeforeCallLoadGameLevel UNIT 不应该存在空的~");
            continue;
        }
        if (item->PoolUseFlag) {
            item->ForceReturnSelfRightNow();
        }
    }
    MyUsingEffects.clear();
    MyUsingEffectsCache.clear();
}
