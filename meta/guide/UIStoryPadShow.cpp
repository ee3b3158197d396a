// The pad's looks: opening with one line (grow, typing, illustration pop-in), the head, name and
// pictures, the typing with its blips, and closing with or without the shrink.
#include "core/foundation/audio/SoundEffectsManager.h"
#include "core/foundation/ui/UIFunctionManager.h"
#include "core/foundation/util/UT_Helper.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "meta/guide/UIStoryPad.h"

#include <algorithm>

namespace {

// The three blip values are -1 while no blips run; the times, once set, are never below -0.001.
constexpr float kIdle = -1.0f;
// Update stops blipping when either time is at or below -1, so StartBlips has to set both of them
// before a sound can play.
bool IsIdle(float _fValue) {
    return _fValue <= kIdle;
}

// Length of UTF-8 text in UTF-16 units: one per code point, two for those beyond the basic plane.
std::size_t Utf16Length(const std::string& _kText) {
    std::size_t n = 0;
    for (const char c : _kText) {
        const auto b = static_cast<unsigned char>(c);
        // Continuation bytes have the form 10xxxxxx and are skipped, so a character is counted at
        // its lead byte. A two-byte "é" (C3 A9) adds 1, while a lead byte of F0 or above opens a
        // four-byte character and adds 2, its surrogate pair in UTF-16.
        if ((b & 0xC0u) != 0x80u) {
            n += b >= 0xF0u ? 2 : 1;
        }
    }
    return n;
}

}  // namespace

// The panel is activated first, then the button, head, name and picture are set, and ShowIn starts
// the timed part last. TargetDialogString_ takes the new text even when the call then returns
// false. True means that the opening has begun, not that the text is fully typed.
bool UIStoryPad::ShowStoryPan(const std::string& _kDialogDstConten, const std::string& kNPCName,
                              const std::string& _kNPCIconName, const std::string& _kPicShowName,
                              float _fPicShowDelay) {
    TargetDialogString_ = _kDialogDstConten;
    if (_kDialogDstConten.empty()) {
        engine::Log::Error("ShowStoryPan error~&*");
        return false;
    }
    // A pad whose set-up stopped at a missing part never opens half made.
    if (!Instance() || !bPartsFound_) {
        return false;
    }
    OpenSelf();
    // Hidden until the timer in ShowIn brings it back, so a press cannot arrive while the first
    // line is still being typed.
    ShowButton(false);
    ChangeShowNPC(kNPCName, _kNPCIconName);
    ChangeShowPic(_kPicShowName);
    ShowIn(_kDialogDstConten, _fPicShowDelay);
    return true;
}

// Lays out the opening as delayed steps counted from this call. With the default settings the grow
// takes 0.15 s, typing starts at 0.25 s and lasts 2 s, and the button appears at 0.15 + 0.1 + 2 =
// 2.25 s. Without the grow, typing starts with a delay of 0 and the button comes at 2.1 s.
void UIStoryPad::ShowIn(const std::string& _kText, float _fPicDelay) {
    engine::Transform* root = kRoot ? kRoot->transform() : nullptr;
    if (!root || !kDialog || !kDialogBG) {
        return;
    }
    // A shrink still under way belongs to the line before: its pending close must not hide this one.
    kDelayClose.Kill();
    kDelayClose = {};
    // A shrink still running would go on writing the same scale and work against the grow.
    kRootScaleTweener.Kill();
    root->SetLocalScale(ckVector3LocalTiny);
    kDialog->SetText({});
    // Keeps Update silent during the grow; the blips start again when ChangeStoryTxt begins the
    // typing.
    ClearPlayingClip();
    kDialogBG->gameObject()->SetActive(true);

    float lead = 0.0f;  // seconds until the pad has grown
    if (bDialogeDuangFromTiny2Normal) {
        kRootScaleTweener = engine::DOScale(root, 1.0f, fDialogeDuangTimeLen).SetEase(kDuangModeIn);
        lead = fDialogeDuangTimeLen;
    } else {
        root->SetLocalScale(engine::math::kOne);
    }
    if (_kText.empty()) {
        return;
    }
    const float grownAt = bDialogeDuangFromTiny2Normal ? fDialogeDuangTimeLen + cfButtonShowMargin : 0.0f;
    float buttonAt = (bDialogeDuangFromTiny2Normal ? fDialogeDuangTimeLen : 0.0f) + cfButtonShowMargin;
    float shownFor = lead;  // seconds the opening takes, for the illustration's fallback delay
    if (bDialogBiuBiuBiu) {
        shownFor += fBiuBiuBiuTimeLen;
        buttonAt += fBiuBiuBiuTimeLen;
        // The text is captured by value because the caller's string may be gone when the timer
        // fires. The flag is false since the button has its own timer below; true would schedule
        // it a second time.
        UT_Helper::SequenceSingleOP([this, text = _kText] { ChangeStoryTxt(text, false); }, grownAt, this);
    } else {
        kDialog->SetText(_kText);
    }
    UT_Helper::SequenceSingleOP([this] { ShowButton(true); }, buttonAt, this);

    if (engine::Image* pic = kDialogShowPic.Get()) {
        engine::Transform* picTransform = pic->transform();
        picTransform->SetLocalScale(ckVector3LocalTiny);
        // The sum decides whether to fall back but is not itself the delay. With the defaults the
        // opening takes 2.15 s: an asked delay of -3 gives -0.85 and becomes 0.2 s, while 0.5 is
        // used as asked.
        const float delay = shownFor + _fPicDelay < 0.0f ? cfDefaultPicDuangDlt : _fPicDelay;
        const engine::Ref<engine::Transform> picRef(picTransform);
        UT_Helper::SequenceSingleOP(
            [this, picRef] {
                // Looked up again when the timer fires, since the picture may have been destroyed
                // during the delay.
                if (engine::Transform* t = picRef.Get()) {
                    // OutBack runs a little past full size before settling at 1, which gives the
                    // pop.
                    engine::DOScale(t, 1.0f, fPicDuangTimeLen).SetEase(engine::Ease::OutBack);
                }
            },
            delay, this);
    }
}

void UIStoryPad::ShowButton(bool _bShow) {
    if (engine::Button* button = kDialogButtonSure.Get()) {
        button->gameObject()->SetActive(_bShow);
    }
}

// The picture is made transparent before the lookup and turns opaque after a sprite name was
// found. With an unknown name or no UIFunctionManager, the old sprite is replaced by an empty one
// and the image stays invisible.
void UIStoryPad::SetPicture(engine::Image* _kImage, const std::string& _kName) {
    if (!_kImage) {
        return;
    }
    _kImage->SetColor({1, 1, 1, 0});
    const UIFunctionManager* icons = UIFunctionManager::kInstance();
    const std::string sprite = icons ? icons->GetTexICON(_kName) : std::string();
    _kImage->SetSprite(sprite);
    if (!sprite.empty()) {
        _kImage->SetColor(engine::Color::White());
    }
}

void UIStoryPad::ChangeShowNPC(const std::string& kNPCName, const std::string& _kNPCICON) {
    SetPicture(kDialogNPC.Get(), _kNPCICON);
    if (engine::Text* name = kDialogNPCName.Get()) {
        name->SetText(kNPCName);
    }
}

void UIStoryPad::ChangeShowPic(const std::string& _kPicName) {
    SetPicture(kDialogShowPic.Get(), _kPicName);
}

// Replaces the text of a pad that is already open, without touching its scale or pictures. The
// flag asks for the continue button to be shown once the text is there; a caller that times the
// button itself passes false.
void UIStoryPad::ChangeStoryTxt(const std::string& kTxt, bool _bSetButtonActive) {
    // Two typings running at once would both write to the label, so the earlier one ends before
    // the new text starts.
    kTxtBiuBiuTweener.Kill();
    // Must be set before StartBlips, which works out the blip interval from this string.
    TargetDialogString_ = kTxt;
    engine::Text* label = kDialog.Get();
    if (!label) {
        return;
    }
    label->SetText({});
    if (!bDialogBiuBiuBiu) {
        label->SetText(kTxt);
        if (_bSetButtonActive) {
            UT_Helper::SequenceSingleOP([this] { ShowButton(true); }, cfButtonShowMargin, this);
        }
        return;
    }
    // Typed whether or not a blip sound is set: without one the line would stay empty and, for a later
    // line, the continue button would never come back.
    const engine::Ref<engine::Text> labelRef(label);
    // Each typing step fetches the label through the Ref again, so a label destroyed midway is
    // skipped instead of written to.
    kTxtBiuBiuTweener = engine::Tweens::Text(
        label,
        [labelRef](const std::string& s) {
            if (engine::Text* t = labelRef.Get()) {
                t->SetText(s);
            }
        },
        kTxt, fBiuBiuBiuTimeLen);
    if (!kClipNameOfBiuBiuBiu.empty()) {
        StartBlips();
    }
    if (_bSetButtonActive) {
        UT_Helper::SequenceSingleOP([this] { ShowButton(true); }, fBiuBiuBiuTimeLen + cfButtonShowMargin,
                                    this);
    }
}

// The length nearly cancels out, leaving about 1.125 / speed with a floor of 0.1 s. Nine units at
// speed 5 give 1.8 / 8.0001, about 0.225 s; at speed 15 the result is about 0.075 and is raised to
// 0.1. The added 0.0001 prevents 0 / 0 for an empty line, which also gets 0.1. The fallback is
// returned as it is, without the floor.
float UIStoryPad::BlipInterval(std::size_t _iLength, float _fSpeed, float _fFallback) {
    if (_fSpeed <= 0.0f) {
        return _fFallback;
    }
    const float length = static_cast<float>(_iLength);
    return std::max(0.1f, (length / _fSpeed) / (length / 1.125f + 0.0001f));
}

void UIStoryPad::RecomputeBlipInterval() {
    fBiuBiuBiuPlayIntervalCaculated_ =
        BlipInterval(Utf16Length(TargetDialogString_), fSpeedBiuBiuBiu, fBiuBiuBiuSoundPlayInterval);
}

void UIStoryPad::StartBlips() {
    RecomputeBlipInterval();
    const float now = engine::Time::RealtimeSinceStartup();
    // Slightly in the past, so the next Update plays the first blip at once.
    fNextPlayTextClipTime_ = now - 0.001f;
    // The same length as the typing, so sound and letters stop together.
    fPlayClipEndTime_ = now + fBiuBiuBiuTimeLen;
}

void UIStoryPad::ClearPlayingClip() {
    fNextPlayTextClipTime_ = kIdle;
    fPlayClipEndTime_ = kIdle;
    fBiuBiuBiuPlayIntervalCaculated_ = kIdle;
}

// Plays at most one blip per call, between the two times set by StartBlips. Past the end time it
// resets all three values, so later calls return at the first test.
void UIStoryPad::Update() {
    if (IsIdle(fNextPlayTextClipTime_) || IsIdle(fPlayClipEndTime_)) {
        return;
    }
    const float now = engine::Time::RealtimeSinceStartup();
    if (now > fPlayClipEndTime_) {
        ClearPlayingClip();
        return;
    }
    if (now < fNextPlayTextClipTime_) {
        return;
    }
    if (SoundEffectsManager* sounds = SoundEffectsManager::kInstance) {
        sounds->PlaySingleSoundEffect(kClipNameOfBiuBiuBiu, engine::math::kZero,
                                      fBiuBiuBiuClipVolume < 0.0f ? 0.5f : fBiuBiuBiuClipVolume, -1.0f);
    }
    // Counted from the time the blip was due, not from now, so late frames do not stretch the
    // rhythm. A blip due at 5.0 and played at 5.03 is followed by one due at 5.1 when the interval
    // is 0.1. The time moves on even without a sound manager.
    fNextPlayTextClipTime_ += fBiuBiuBiuPlayIntervalCaculated_;
}

// The current story is forgotten right away, even while the panel is still shrinking, and also
// when the pad was not open.
void UIStoryPad::CloseStoryPan(bool _bDoNotUseDuangChargeDialogShowOut) {
    if (SelfActived()) {
        engine::Transform* root = kRoot ? kRoot->transform() : nullptr;
        if (_bDoNotUseDuangChargeDialogShowOut || !bDialogeDuangFromNormal2Tinny || !root) {
            CloseNow();
        } else {
            kRootScaleTweener.Kill();
            kRootScaleTweener =
                engine::DOScale(root, ckVector3LocalTiny, fDialogeDuangTimeLen).SetEase(kDuangModeOut);
            kDelayClose.Kill();
            // The panel has to stay active until the shrink has played. The handle is kept so that
            // ShowIn can cancel this close when a new line opens within that time.
            kDelayClose = UT_Helper::SequenceSingleOP([this] { CloseNow(); }, fDialogeDuangTimeLen, this);
        }
    }
    ClearCurrentGUIDInfo();
}

// Ends the visible part of a line, either directly or from the timer of the shrink. The label is
// emptied so that the next opening does not start with the old text.
void UIStoryPad::CloseNow() {
    ClearPlayingClip();
    // The typing would otherwise go on filling the emptied label.
    kTxtBiuBiuTweener.Kill();
    if (engine::Text* label = kDialog.Get()) {
        label->SetText({});
    }
    CloseSelf();
}
