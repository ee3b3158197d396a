/*
 * Places one background segment, passes the character's position on to its parts and retires it.
 * The constructor fills the part list, OnUpdate walks it, and once IfNeedRemoveSelf says so
 * DelSelf ends the segment's life; Destroying_ then turns all three into no-ops.
 */
#include "game/level/cMapBGUnitUsing.h"

#include "engine/content/Instantiate.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"

cMapBGUnitUsing::cMapBGUnitUsing(const cMapBGUnit* _kUnit, const engine::Vec3& _vPostion,
                                 engine::Transform* _kParent, engine::GameObject* _kInstance) {
    if (!_kUnit) {
        engine::Log::Error("cMapBGUnitUsing~");
        return;
    }
    MySrc_ = *_kUnit;
    const engine::GameObject* original = MySrc_.kSrcInstance.Get();
    if (!original) {
        engine::Log::Error("MySrc.kSrcInstance~");
        return;
    }
    MyBornPostion_ = _vPostion;
    engine::GameObject* made = _kInstance ? _kInstance : engine::Instantiate(original, _kParent);
    if (!made) {
        engine::Log::Error("UsingUnit errir~");
        return;
    }
    UsingUnit_ = made;
    made->transform()->SetPosition(MyBornPostion_);
    made->SetActive(true);
    for (engine::Transform* child : made->transform()->Children()) {
        MyChildrenSection_.emplace_back(this, child);
    }
}

float cMapBGUnitUsing::MyFurestPosZ() const {
    const engine::GameObject* made = UsingUnit_.Get();
    if (!made || !MySrc_.kSrcInstance) {
        return 0.0f;
    }
    return made->transform()->Position().z + MySrc_.fMyLength;
}

bool cMapBGUnitUsing::IfNeedRemoveSelf(const engine::Vec3& _vPlayerPos) const {
    // A segment at z 100 with length 50 ends at 150 and goes once the character is beyond 180. One
    // without an object has its end at 0, so it goes beyond 30.
    return !Destroying_ && _vPlayerPos.z > MyFurestPosZ() + kRemoveBehindDistance;
}

void cMapBGUnitUsing::DelSelf() {
    if (Destroying_) {
        return;
    }
    if (engine::GameObject* made = UsingUnit_.Get()) {
        engine::Destroy(made, engine::Random::Range(kDestroyDelayMin, kDestroyDelayMax));
    }
    // The reference is dropped at once although the object lingers for the random delay, so
    // UsingUnit returns null from here on.
    UsingUnit_.Reset();
    Destroying_ = true;
}

void cMapBGUnitUsing::OnUpdate(const engine::Vec3& _vPlayerPos, bool _bThrottle) {
    if (Destroying_) {
        return;
    }
    const float now = engine::Time::RealtimeSinceStartup();
    // The last time starts at -1, so the first throttled update is not held back even at time 0.
    // An unthrottled update restarts the pause too.
    if (_bThrottle && now - fLastOnUpdate_ < kSelfUpdatePause) {
        return;
    }
    fLastOnUpdate_ = now;
    for (cChildSectionOfMapBGUnitUsing& part : MyChildrenSection_) {
        part.OnUpdate(_vPlayerPos);
    }
}
