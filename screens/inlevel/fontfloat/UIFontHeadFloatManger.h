// The floating damage numbers of a level: the screen-space panel that owns one pool of numbers per kind
// (normal, critical), takes a number from its kind's pool for every hit an enemy or an obstacle
// announces on the bus, moves the numbers in flight each frame and takes each back when its pop is over.
// The in-level screens open it when the character enters a game scene and close it before the next load.
#pragma once

#include "core/data/types/PublicConstTypes.h"
#include "core/foundation/ui/UISystemBase.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/core/Ref.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

class EnemyRoleBase;
class SceneStuffObjBase;
class UIFontFloatControlUnit;

class UIFontHeadFloatManger : public UISystemBase<UIFontHeadFloatManger> {
public:
    using FONT_FLOAT_KIND = PublicConstTypes::FONT_FLOAT_KIND;

    static inline UIFontHeadFloatManger* kInstance = nullptr;  // cleared when the panel goes
    static constexpr std::string_view kFontFloatFolder = "Prefabs/UI/UIFontFloat";

    int fontFloatPoolInitialCount = 5;  // numbers made per template at the first open
    std::vector<engine::Ref<UIFontFloatControlUnit>> kUsingFontFloat;  // in flight, oldest first
    // Idle numbers per kind, taken from the front and given back at the end.
    std::map<FONT_FLOAT_KIND, std::vector<engine::Ref<UIFontFloatControlUnit>>> kPoolFontFloat;
    // What a kind's empty pool clones: the template its first number was made from.
    std::map<FONT_FLOAT_KIND, engine::Ref<engine::GameObject>> kFontFloatPrefabs;
    std::map<FONT_FLOAT_KIND, std::string> prefabsNames;  // object name of each kind's numbers

    SB_COMPONENT_DERIVED(UIFontHeadFloatManger, UISystemBase<UIFontHeadFloatManger>,
                         fontFloatPoolInitialCount)
    std::string TypeName() const override { return "UIFontHeadFloatManger"; }

    // A shown idle number of the kind, else a new clone; null (logged) for a kind without a template.
    UIFontFloatControlUnit* GetEmptyFontFloatUnit(FONT_FLOAT_KIND _kKind);
    void ReturnFontFloatUnit(FONT_FLOAT_KIND _kKind, UIFontFloatControlUnit* _kUnit);
    void RecoveryFontFloat(FONT_FLOAT_KIND _kKind, UIFontFloatControlUnit* _kUnit);
    // One hit's number over its target. Hits while the panel is closed show nothing.
    void GenerateNewFontFloat(FONT_FLOAT_KIND _kKind, int _iDamage, EnemyRoleBase* _kEnemy);
    void GenerateNewFontFloat(FONT_FLOAT_KIND _kKind, int _iDamage, SceneStuffObjBase* _kStuff);

    static const char* KindName(FONT_FLOAT_KIND _kKind);

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    // Closing ends the numbers in flight: hidden, they could never finish their pop.
    void OnDisable() override;
    void OnDestroy() override;

private:
    void SendDeviceMassages();
    void FillPools();
    // A unit of the kind for a hit, while the panel is open; a missing target sends it straight back.
    UIFontFloatControlUnit* TakeUnitFor(FONT_FLOAT_KIND _kKind, bool _bTargetThere);
    // The numbers whose pop is over, or whose object went, leave the flight list.
    void RecoverFinished();
};
