#include "core/data/PublicConst.h"

namespace {
// Keeps a zero-sized side from dividing by zero.
constexpr float kRatioGuard = 0.0001f;
}  // namespace

float PublicConst::UIWidthDivHeightBase() const {
    return (kUIWidthHeightBaseSize.x + kRatioGuard) / (kUIWidthHeightBaseSize.y + kRatioGuard);
}

float PublicConst::UIHeightDivWidthBase() const {
    return (kUIWidthHeightBaseSize.y + kRatioGuard) / (kUIWidthHeightBaseSize.x + kRatioGuard);
}

float PublicConst::CurrentScreenWidthDivHeight(engine::Vec2 screenPixels) {
    return (screenPixels.x + kRatioGuard) / screenPixels.y;
}

float PublicConst::CurrentScreenHeightDivWidth(engine::Vec2 screenPixels) {
    return (screenPixels.y + kRatioGuard) / screenPixels.x;
}

float PublicConst::CurrentWHDivBaseWH(engine::Vec2 screenPixels) const {
    return CurrentScreenWidthDivHeight(screenPixels) / UIWidthDivHeightBase();
}

float PublicConst::CurrentHWDivBaseHW(engine::Vec2 screenPixels) const {
    return CurrentScreenHeightDivWidth(screenPixels) / UIHeightDivWidthBase();
}

void PublicConst::SetMoveXParemeter(float _fMoveXStartLeft, float _fMoveXStartRight) {
    cfMoveXStartLeft = _fMoveXStartLeft;
    cfMoveXStartRight = _fMoveXStartRight;
}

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
    if (kInstance == this) {
        kInstance = nullptr;
    }
}

void PublicConst::Awake() {
    kInstance = this;
}

void PublicConst::Start() {}

void PublicConst::OnDestroy() {
    EventIDDestroierAndRecorder::OnDestroy();
    if (kInstance == this) {
        kInstance = nullptr;
    }
}
