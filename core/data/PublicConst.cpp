/*
 * Keeps the shared tuning values current and compares screen shapes with the UI design shape.
 * Awake publishes the component through kInstance, and Start registers handlers that copy tuning
 * events, and the control settings of a loaded save, into the fields other code reads. The screen
 * ratio functions come in pairs: one form takes a size in pixels, the other feeds it the current
 * screen. OnDestroy and the destructor both withdraw kInstance.
 */
#include "core/data/PublicConst.h"

#include "core/data/SaveLoadData.h"
#include "core/data/save/cGameSaveData.h"
#include "core/events/EventDefineApp.h"
#include "engine/core/Log.h"
#include "engine/render/Screen.h"

namespace {
// Keeps a zero-sized side from dividing by zero.
constexpr float kRatioGuard = 0.0001f;
}  // namespace

// With the default 9 by 16 this is about 0.5625. The guard is added to both sides, so a 0 by 0
// base gives 1 instead of an undefined quotient.
float PublicConst::UIWidthDivHeightBase() const {
    return (kUIWidthHeightBaseSize.x + kRatioGuard) / (kUIWidthHeightBaseSize.y + kRatioGuard);
}

float PublicConst::UIHeightDivWidthBase() const {
    return (kUIWidthHeightBaseSize.y + kRatioGuard) / (kUIWidthHeightBaseSize.x + kRatioGuard);
}

namespace {
// Converted to float here so that the ratios do not fall into integer division, where 1080 / 1920
// would be 0.
engine::Vec2 ScreenPixels() {
    return {static_cast<float>(engine::Screen::Width()), static_cast<float>(engine::Screen::Height())};
}
}  // namespace

float PublicConst::CurrentScreenWidthDivHeight() {
    return CurrentScreenWidthDivHeight(ScreenPixels());
}

float PublicConst::CurrentScreenHeightDivWidth() {
    return CurrentScreenHeightDivWidth(ScreenPixels());
}

float PublicConst::CurrentWHDivBaseWH() const {
    return CurrentWHDivBaseWH(ScreenPixels());
}

float PublicConst::CurrentHWDivBaseHW() const {
    return CurrentHWDivBaseHW(ScreenPixels());
}

float PublicConst::CurrentScreenWidthDivHeight(engine::Vec2 screenPixels) {
    return (screenPixels.x + kRatioGuard) / screenPixels.y;
}

float PublicConst::CurrentScreenHeightDivWidth(engine::Vec2 screenPixels) {
    return (screenPixels.y + kRatioGuard) / screenPixels.x;
}

// 1 means the design shape. A 1080 by 2400 screen gives 0.45 / 0.5625 = 0.8, so a result below 1
// is narrower than the design and one above 1 is wider.
float PublicConst::CurrentWHDivBaseWH(engine::Vec2 screenPixels) const {
    return CurrentScreenWidthDivHeight(screenPixels) / UIWidthDivHeightBase();
}

// Runs opposite to CurrentWHDivBaseWH: the same 1080 by 2400 screen gives 2.2222 / 1.7778 = 1.25.
float PublicConst::CurrentHWDivBaseHW(engine::Vec2 screenPixels) const {
    return CurrentScreenHeightDivWidth(screenPixels) / UIHeightDivWidthBase();
}

void PublicConst::SetMoveXParemeter(float _fMoveXStartLeft, float _fMoveXStartRight) {
    cfMoveXStartLeft = _fMoveXStartLeft;
    cfMoveXStartRight = _fMoveXStartRight;
}

// Max comes before min and all six are floats, so swapped arguments still compile. The values are
// stored as given.
void PublicConst::OnSetSlashParemeter(float _fSlashHoldTimeLenMax, float _fSlashHoldTimeLenMin,
                                      float _fSlashAbsDistancePixMin, float _fHoldSlashCountTimeSingleDrag,
                                      float _fSlashAbsDistancePixMinForHoldScreenCheck,
                                      float _fSlashAbsAngleForHoldSlash) {
    cfSlashHoldTimeLenMax = _fSlashHoldTimeLenMax;
    cfSlashHoldTimeLenMin = _fSlashHoldTimeLenMin;
    cfSlashAbsDistancePixMin = _fSlashAbsDistancePixMin;
    cfHoldSlashCountTimeSingleDrag = _fHoldSlashCountTimeSingleDrag;
    cfSlashAbsDistancePixMinForHoldScreenCheck = _fSlashAbsDistancePixMinForHoldScreenCheck;
    cfSlashAbsAngleForHoldSlash = _fSlashAbsAngleForHoldSlash;
}

void PublicConst::SetClickHoleParamter(float _clickHoldTimeLenMax, float _clickHoldTimeLenMin,
                                       float _absClickDistanceMax) {
    fClickHoldTimeLenMax = _clickHoldTimeLenMax;
    fClickHoldTimeLenMin = _clickHoldTimeLenMin;
    fAbsClickDistanceMax = _absClickDistanceMax;
}

PublicConst::~PublicConst() {
    // A newer instance may have replaced this one in Awake; its pointer must survive.
    if (kInstance == this) {
        kInstance = nullptr;
    }
}

void PublicConst::Awake() {
    kInstance = this;
}

void PublicConst::Start() {
    using namespace EventDefine;
    // The handlers capture this, so their registrations must not outlive the component.
    AddRegeistID<E_MainPlayerXJoyAddjustment>(
        [this](E_MainPlayerXJoyAddjustment e) { SetMoveXParemeter(e.fMoveXStartLeft, e.fMoveXStartRight); });
    AddRegeistID<E_SlashScreenParemeterAddjustment>([this](E_SlashScreenParemeterAddjustment e) {
        OnSetSlashParemeter(e.fSlashHoldTimeLenMax, e.fSlashHoldTimeLenMin, e.fSlashAbsDistancePixMin,
                            e.fHoldSlashCountTimeSingleDrag, e.fSlashAbsDistancePixMinForHoldScreenCheck,
                            e.fSlashAbsAngleForHoldSlash);
    });
    AddRegeistID<E_ClickHoldParamterAdjustEvent>([this](E_ClickHoldParamterAdjustEvent e) {
        SetClickHoleParamter(e.fClickHoldTimeLenMax, e.fClickHoldTimeLenMin, e.fAbsClickDistanceMax);
    });
    AddRegeistID<MainPlayerEmptyJumpParChanged>([this](MainPlayerEmptyJumpParChanged e) {
        cfA_StepEmptyJump = e.fA_StepEmptyJump;
        cfB_StepEmptyJump = e.fB_StepEmptyJump;
        cfC_StepEmptyJump = e.fC_StepEmptyJump;
        cf_StepEmptyJumpTimeLen = e.f_StepEmptyJumpTimeLen;
    });
    AddRegeistID<MainPlayerSlashMoveParChanged>([this](MainPlayerSlashMoveParChanged e) {
        cfA_SlashRoll = e.fA_SlashRoll;
        cfB_SlashRoll = e.fB_SlashRoll;
        cfC_SlashRoll = e.fC_SlashRoll;
        cf_SlashTimeLen = e.f_SlashTimeLen;
    });
    // The player's control settings come back from the save.
    AddRegeistID<E_LoadDataFinished>([this](E_LoadDataFinished) {
        engine::Log::Info("OnGameDataLoaded~~摇杆,滑屏参数读取完成");
        const SaveLoadData* save = SaveLoadData::kInstance;
        // Without a save object or a record the fields keep their present values.
        if (!save || !save->MyGameSaveData()) {
            engine::Log::Error("save loaded but no save record to read the control settings from");
            return;
        }
        const cGameSaveData& s = *save->MyGameSaveData();
        // Both setters also serve the tuning events above, so a loaded save and a tuning event
        // write the same fields and the later one wins.
        SetMoveXParemeter(s.fMoveXStartLeft, s.fMoveXStartRight);
        OnSetSlashParemeter(s.fSlashHoldTimeLenMax, s.fSlashHoldTimeLenMin, s.fSlashAbsDistancePixMin,
                            s.fHoldSlashCountTimeSingleDrag, s.fSlashAbsDistancePixMinForHoldScreenCheck,
                            s.fSlashAbsAngleForHoldSlash);
    });
    AddRegeistID<E_JoyDynamicalSpeedDebug>([this](E_JoyDynamicalSpeedDebug e) {
        // All six values are taken from the event at once, so a sender that wants to change one
        // must fill in the current values of the others.
        bJoyUseDynamicalSpeedRule = e.bUse;
        fJoySpeedControler_A = e.fA;
        fJoySpeedControler_B = e.fB;
        fJoySpeedControler_C = e.fC;
        bUseJoyControlerMask = e.bUseMask;
        fUseDynamicJoyWidth = e.fWidth;
    });
}

void PublicConst::OnDestroy() {
    EventIDDestroierAndRecorder::OnDestroy();
    // Cleared here as well as in the destructor, so readers see null from OnDestroy on, even if
    // the object itself is freed later.
    if (kInstance == this) {
        kInstance = nullptr;
    }
}
