// The story pad: the dialog panel of the game's stories. A character's head and name, a line typed out
// letter by letter with a blip sound, an illustration that pops in and a continue button; a story is a
// configured list of lines shown one per press. Every showing is counted in the save, and when the last
// line is dismissed the pad announces the end of the dialog and lets the character move again.
#pragma once

#include "core/data/types/GuideRecords.h"
#include "core/events/EventDefineProgress.h"
#include "core/foundation/ui/UISystemBase.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/math/Math.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

#include <cstdint>
#include <string>
#include <vector>

class UIStoryPad : public UISystemBase<UIStoryPad> {
public:
    // Scene parts, found under "Root" when the panel is created.
    engine::Ref<engine::RectTransform> kRoot;
    engine::Ref<engine::Image> kDialogBG;
    engine::Ref<engine::Image> kDialogNPC;  // the speaker's head
    engine::Ref<engine::Text> kDialog;
    engine::Ref<engine::Button> kDialogButtonSure;
    engine::Ref<engine::Image> kDialogShowPic;  // the illustration
    engine::Ref<engine::Text> kDialogNPCName;

    // Set in the scene.
    bool bDialogBiuBiuBiu = true;                  // type the text letter by letter with blips
    std::string kClipNameOfBiuBiuBiu;              // the blip sound
    float fBiuBiuBiuSoundPlayInterval = 0.23334f;  // seconds between blips when fSpeedBiuBiuBiu <= 0
    float fBiuBiuBiuTimeLen = 2.0f;                // seconds the typing of one line takes
    float fSpeedBiuBiuBiu = 15.0f;                 // typing speed the blip interval comes from
    float fBiuBiuBiuClipVolume = 0.5f;             // a negative volume plays at 0.5
    bool bDialogeDuangFromTiny2Normal = true;      // grow from nothing when shown
    bool bDialogeDuangFromNormal2Tinny = true;     // shrink to nothing when closed
    float fDialogeDuangTimeLen = 0.15f;            // seconds of the grow and the shrink
    engine::Ease kDuangModeIn = engine::Ease::InOutSine;
    engine::Ease kDuangModeOut = engine::Ease::InOutSine;
    float fPicDuangTimeLen = 0.225f;          // seconds of the illustration's pop-in
    std::vector<cGuidIniUnit> kGuidContents;  // the stories

    SB_COMPONENT_DERIVED(UIStoryPad, UISystemBase<UIStoryPad>, bDialogBiuBiuBiu, kClipNameOfBiuBiuBiu,
                         fBiuBiuBiuSoundPlayInterval, fBiuBiuBiuTimeLen, fSpeedBiuBiuBiu,
                         fBiuBiuBiuClipVolume, bDialogeDuangFromTiny2Normal, bDialogeDuangFromNormal2Tinny,
                         fDialogeDuangTimeLen, kDuangModeIn, kDuangModeOut, fPicDuangTimeLen, kGuidContents)

    std::string TypeName() const override { return "UIStoryPad"; }

    // The illustration's delay when the asked one comes out negative.
    static constexpr float cfDefaultPicDuangDlt = 0.2f;
    static inline const engine::Vec3 ckVector3LocalTiny{0.0f, 0.0f, 0.0f};
    static constexpr std::int32_t ciStoryMainSlashRoll = 101;
    static constexpr std::int32_t ciStoryMainNormalAttack = 102;
    static constexpr std::int32_t ciStoryMainBulletTime = 103;
    // Seconds from the dialog's end to the character's release.
    static constexpr float cfResumePlayerDelay = 0.5f;
    static constexpr float cfButtonShowMargin = 0.1f;  // the continue button comes this long after the text

    // Shows a configured story from its first line (also the handler of E_ChangeDialogShowByIniID); while
    // the pad is shown it only closes it. A story it cannot show is not counted, and its end is announced
    // on the scheduler's next step as if it had been dismissed.
    void DoChangeDialogShowByIniID(std::int32_t _iDstIniID);
    // The continue button: the next line, or the end of the dialog.
    void OnButtonKeepGoingClicked();
    // Opens the pad with one line; false for an empty text or without a pad.
    bool ShowStoryPan(const std::string& _kDialogDstConten, const std::string& kNPCName,
                      const std::string& _kNPCIconName, const std::string& _kPicShowName,
                      float _fPicShowDelay);
    // Closes the pad (at once with the flag, else with the shrink when configured) and forgets the story.
    void CloseStoryPan(bool _bDoNotUseDuangChargeDialogShowOut);
    void ChangeStoryTxt(const std::string& kTxt, bool _bSetButtonActive);
    void ChangeShowNPC(const std::string& kNPCName, const std::string& _kNPCICON);
    void ChangeShowPic(const std::string& _kPicName);
    // The save holds a showing of the story.
    static bool IfShowedStoryNumByID(std::int32_t iID);
    void ClearCurrentGUIDInfo();
    void ClearPlayingClip();

    // Seconds between blips for a line of `_iLength` UTF-16 units at typing speed `_fSpeed`; `_fFallback`
    // when the speed is not positive.
    static float BlipInterval(std::size_t _iLength, float _fSpeed, float _fFallback);

    const std::string& TargetDialogString() const { return TargetDialogString_; }
    std::int32_t iCurrentGuidUnitID() const { return iCurrentGuidUnitID_; }
    std::int32_t iCurrentGuidChildIndex() const { return iCurrentGuidChildIndex_; }
    float fNextPlayTextClipTime() const { return fNextPlayTextClipTime_; }
    float fPlayClipEndTime() const { return fPlayClipEndTime_; }
    float fBiuBiuBiuPlayIntervalCaculated() const { return fBiuBiuBiuPlayIntervalCaculated_; }

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;

private:
    // Finds the scene parts; false (with the part's error logged) at the first one missing.
    bool FindParts();
    void RegisterHandlers();
    // Shows the line iCurrentGuidChildIndex_ of the current story and moves the index on; false (the pad
    // closed) when the line is missing or cannot be shown.
    bool ShowNextLine();
    void FinishWithoutShowing();
    // The dialog's end, then the character's release half a second later.
    void AnnounceDialogEnd();
    // The grow, the typing and the illustration's pop-in of a freshly opened line.
    void ShowIn(const std::string& _kText, float _fPicDelay);
    void ShowButton(bool _bShow);
    // Sets a head or illustration picture: transparent, then opaque white when the name has a picture.
    static void SetPicture(engine::Image* _kImage, const std::string& _kName);
    void StartBlips();
    void RecomputeBlipInterval();
    // Stops the blips and the typing, empties the text and hides the panel.
    void CloseNow();
    void CountShowing(std::int32_t _iStoryID);
    const cGuidIniUnit* FindStory(std::int32_t _iStoryID) const;

    bool bPartsFound_ = false;  // every scene part was found: the pad can open
    std::string TargetDialogString_;
    engine::Tween kTxtBiuBiuTweener;       // the typing
    engine::Tween kRootScaleTweener;       // the grow or the shrink
    engine::Sequence kDelayShowPic;        // the pending illustration of a later line
    engine::Sequence kDelayClose;          // the shrink's pending close
    float fNextPlayTextClipTime_ = -1.0f;  // real time of the next blip
    float fPlayClipEndTime_ = -1.0f;       // real time the blips end
    float fBiuBiuBiuPlayIntervalCaculated_ = -1.0f;
    std::int32_t iCurrentGuidUnitID_ = -1;      // story shown
    std::int32_t iCurrentGuidChildIndex_ = -1;  // next line to show; -1 after the last line
};
