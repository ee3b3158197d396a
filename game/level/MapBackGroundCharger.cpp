/*
 * Keeps the strip in step with the character by three passes over one list of segments: create,
 * remove, show. LateUpdate reads the character's position once and hands it to the passes in that
 * order, so a segment just made already gets its update in the same pass. The list stays sorted
 * from oldest to newest, and creation relies on this by taking its last entry as the far end.
 */
#include "game/level/MapBackGroundCharger.h"

#include "core/app/ClientApp.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/player/RoleBodyShellMain.h"

#include <string>

void MapBackGroundCharger::Awake() {
    kUsingBG.clear();
}

void MapBackGroundCharger::LateUpdate() {
    const RoleBodyShellMain* hero = ClientApp::kInstance ? RoleBodyShellMain::Current() : nullptr;
    if (!hero || !kSrcInstance.kSrcInstance) {
        return;
    }
    // A strip of segments of no length would add one in the same place on every pass.
    if (kSrcInstance.fMyLength <= 0.0f) {
        if (!bLengthRefused_) {
            engine::Log::Error("背景段长度必须大于0:{}", kSrcInstance.fMyLength);
            bLengthRefused_ = true;
        }
        return;
    }
    const float now = engine::Time::RealtimeSinceStartup();
    // The start value of -1 lets the first pass run at once.
    if (now - fLastTimeLateUpdate < kPassPause) {
        return;
    }
    fLastTimeLateUpdate = now;
    const engine::Vec3 p = hero->MyLogicPostion();
    HandleCreateNextMapBG(p);
    HandleRemoveNoNeedAnymore(p);
    HandleUpdateCurrentShowChild(p);
}

void MapBackGroundCharger::HandleCreateNextMapBG(const engine::Vec3& _vPlayerPos) {
    const engine::Vec3 here = transform()->Position();
    if (kUsingBG.empty()) {
        CreateAt(here);
        return;
    }
    const float far = kUsingBG.back()->MyFurestPosZ();
    // At most one segment is added per pass. With a distance of 50, a far end at 120 and the
    // character at 80, 50 > 40 holds and the next one starts at z 120.
    if (kSrcInstance.fBeyondDistanceOfZ2CreateNew > far - _vPlayerPos.z) {
        CreateAt({here.x, here.y, far});
    }
}

void MapBackGroundCharger::CreateAt(const engine::Vec3& _vPostion) {
    auto segment = std::make_unique<cMapBGUnitUsing>(&kSrcInstance, _vPostion, transform(), nullptr);
    if (engine::GameObject* made = segment->UsingUnit()) {
        made->SetName("BG_" + std::to_string(iCreateCounter));
    }
    ++iCreateCounter;
    kUsingBG.push_back(std::move(segment));
    if (bIfDebug) {
        engine::Log::Info("创建背景:({}, {}, {})", _vPostion.x, _vPostion.y, _vPostion.z);
    }
}

void MapBackGroundCharger::HandleRemoveNoNeedAnymore(const engine::Vec3& _vPlayerPos) {
    kUsingBGTempCache.clear();
    // Survivors move over in their old order; the swap then makes them the live list.
    for (std::unique_ptr<cMapBGUnitUsing>& segment : kUsingBG) {
        if (segment->IfNeedRemoveSelf(_vPlayerPos)) {
            segment->DelSelf();
        } else {
            kUsingBGTempCache.push_back(std::move(segment));
        }
    }
    kUsingBG.swap(kUsingBGTempCache);
    kUsingBGTempCache.clear();
}

void MapBackGroundCharger::HandleUpdateCurrentShowChild(const engine::Vec3& _vPlayerPos) {
    for (const std::unique_ptr<cMapBGUnitUsing>& segment : kUsingBG) {
        segment->OnUpdate(_vPlayerPos, false);
    }
}
