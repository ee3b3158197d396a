/*
 * Tracks the charge of one bar and switches between the filling image and the full look. OnUpdate
 * sets EFull once the charge reaches its target and then ignores further values until another call
 * clears or replaces the flag.
 */
#include "screens/inlevel/UIMainRoleSpBar.h"

namespace {
// Slack for float error, so a charge a hair below the target still counts as full.
constexpr float kFullEpsilon = 0.00001f;
}

void UIMainRoleSpBar::ShowFull(bool _bShow) {
    if (engine::GameObject* full = SP_full.Get()) {
        full->SetActive(_bShow);
    }
}

void UIMainRoleSpBar::ShowReply(bool _bShow) {
    if (engine::Image* reply = SP_reply.Get()) {
        reply->gameObject()->SetActive(_bShow);
    }
}

void UIMainRoleSpBar::SetFill(float _fFill) {
    if (engine::Image* reply = SP_reply.Get()) {
        reply->SetFillAmount(_fFill);
    }
}

float UIMainRoleSpBar::Fill() const {
    const engine::Image* reply = SP_reply.Get();
    return reply ? reply->FillAmount() : 0.0f;
}

bool UIMainRoleSpBar::FullShown() const {
    const engine::GameObject* full = SP_full.Get();
    return full && full->ActiveSelf();
}

bool UIMainRoleSpBar::ReplyShown() const {
    const engine::Image* reply = SP_reply.Get();
    return reply && reply->gameObject()->ActiveSelf();
}

void UIMainRoleSpBar::OnUpdate(float _laveSp) {
    if (EFull) {
        return;
    }
    CurrentSp = _laveSp;
    // A bar made with no energy to fill is full at once rather than dividing by zero.
    SetFill(CoolingFullSp > 0.0f ? _laveSp / CoolingFullSp : 1.0f);
    if (CurrentSp >= CoolingFullSp - kFullEpsilon) {
        EFull = true;
        SetFill(1.0f);
        ShowFull(true);
        ShowReply(false);
    }
}

void UIMainRoleSpBar::OnEnergyUsed(float _coolingTimer) {
    EFull = false;
    ShowFull(false);
    CoolingFullSp = _coolingTimer;
    ShowReply(true);
    // The stored charge is compared with the new target: a bar at 30 of 30 restarts from zero,
    // while one at 15 keeps its charge and fill.
    if (CoolingFullSp <= CurrentSp) {
        CurrentSp = 0.0f;
        SetFill(0.0f);
    }
}

// CoolingFullSp is not copied, so the target must be set beforehand, as the row's manager does
// through OnEnergyUsed.
void UIMainRoleSpBar::ChangeCurrentState(const UIMainRoleSpBar& _lastbar) {
    EFull = _lastbar.EFull;
    CurrentSp = _lastbar.CurrentSp;
    SetFill(_lastbar.Fill());
    ShowReply(true);
    ShowFull(_lastbar.FullShown());
}

void UIMainRoleSpBar::SetTheNewInitState(float _coolingFullSp) {
    EFull = false;
    ShowFull(false);
    CurrentSp = 0.0f;
    CoolingFullSp = _coolingFullSp;
    ShowReply(true);
    SetFill(0.0f);
}

// Charge and fill are zeroed behind the full look, so a following OnEnergyUsed with a positive
// target starts from an empty bar.
void UIMainRoleSpBar::InitSpBarState() {
    EFull = false;
    ShowFull(true);
    ShowReply(false);
    CurrentSp = 0.0f;
    SetFill(0.0f);
}
