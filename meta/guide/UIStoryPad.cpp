// The pad's set-up and its stories: finding the parts, the handlers, the lines of a story one per press,
// and the showings counted in the save. Showing, typing and closing are in UIStoryPadShow.cpp.
#include "meta/guide/UIStoryPad.h"

#include "core/data/SaveLoadData.h"
#include "core/data/save/cGameSaveData.h"
#include "core/events/EventDefineCombat.h"
#include "core/events/EventManager.h"
#include "core/foundation/ui/PanelChildren.h"
#include "core/foundation/util/UT_Helper.h"
#include "engine/core/Log.h"
#include "engine/core/Messages.h"
#include "engine/tween/Tweens.h"

void UIStoryPad::Awake() {
    // One pad for the whole game, kept across scene loads.
    bSingletonThis = true;
    UISystemBase::Awake();
    // A pad with a missing part stops here and registers no handlers, so it answers neither events
    // nor the continue button.
    bPartsFound_ = FindParts();
    if (!bPartsFound_) {
        return;
    }
    kDialogBG->gameObject()->SetActive(false);
    engine::Log::Info("UIStoryPad 初始化完成");
    RegisterHandlers();
}

// The root comes first because the other parts are searched for beneath it. The chain stops at the
// first part that is missing, so later ones stay unset.
bool UIStoryPad::FindParts() {
    using panel_parts::FindPart;
    if (!FindPart(kRoot, transform(), "Root", "UIStoryPad ROOT ERROR~!")) {
        return false;
    }
    const engine::Transform* root = kRoot->transform();
    return FindPart(kDialogBG, root, "DialogBG", "UIStoryPad #$%") &&
           FindPart(kDialogNPC, root, "DialogNPC", "UIStoryPad 3") &&
           FindPart(kDialog, root, "Dialog", "UIStoryPad 2") &&
           FindPart(kDialogButtonSure, root, "DialogButtonSure", "UIStoryPad 4") &&
           FindPart(kDialogShowPic, root, "DialogShowPic", "UIStoryPad 5") &&
           FindPart(kDialogNPCName, root, "DialogNPCNameBG/DialogNPCName", "UIStoryPad 7");
}

void UIStoryPad::RegisterHandlers() {
    using namespace EventDefine;
    // The continue button calls it by name.
    engine::Messages::Register(this, "OnButtonKeepGoingClicked",
                               [this](const engine::Message&) { OnButtonKeepGoingClicked(); });
    AddRegeistID<E_ChangeDialogShowByIniID>(
        [this](E_ChangeDialogShowByIniID e) { DoChangeDialogShowByIniID(e.iIniID); });
    AddRegeistID<E_OpenCloseStoryPad>([this](E_OpenCloseStoryPad e) {
        // Closing needs no further data, while a request to open with an empty text is ignored.
        if (!e.bOpen) {
            CloseStoryPan(false);
        } else if (!e.kTxt.empty()) {
            ShowStoryPan(e.kTxt, e.kNPCName, e.kNPCIcon, e.kShowPic, -1.0f);
        }
    });
    AddRegeistID<E_ChangeStoryPadContent>([this](E_ChangeStoryPadContent e) {
        // Text and picture changes apply only to a pad that is already showing; they do not open
        // it.
        if (SelfActived()) {
            ChangeStoryTxt(e.kTxt, false);
        }
    });
    AddRegeistID<E_ChangeStoryPadPicContent>([this](E_ChangeStoryPadPicContent e) {
        if (SelfActived()) {
            ChangeShowPic(e.kTxt);
        }
    });
}

void UIStoryPad::OnEnable() {
    UISystemBase::OnEnable();
    RecomputeBlipInterval();
    ShowButton(false);
}

// A request while a story is showing closes that story and announces its end; the requested one is
// not shown or queued. The same announcement follows when the first line cannot be shown, so the
// asker gets an end in either case.
void UIStoryPad::DoChangeDialogShowByIniID(std::int32_t _iDstIniID) {
    if (SelfActived()) {
        CloseStoryPan(false);
        FinishWithoutShowing();
        return;
    }
    iCurrentGuidUnitID_ = _iDstIniID;
    iCurrentGuidChildIndex_ = 0;
    if (!ShowNextLine()) {
        FinishWithoutShowing();
        return;
    }
    // Reached only after the first line is up, so a story counts once per showing, however many
    // lines it has.
    CountShowing(_iDstIniID);
}

void UIStoryPad::FinishWithoutShowing() {
    // The asker waits for the dialog's end (the spawner holds its waves, the character stands): end it as
    // a dismissed story would, after the asking handler has returned.
    engine::Tweens::DelayedCall(
        0.0f, [this] { AnnounceDialogEnd(); }, this);
}

// The end is announced first and the character is released cfResumePlayerDelay later, so listeners
// hear of the end before movement resumes.
void UIStoryPad::AnnounceDialogEnd() {
    EventManager::Call(EventDefine::E_ChangeDialogShowFinish());
    UT_Helper::SequenceSingleOP([] { EventManager::Call(EventDefine::E_MainPlayerStopOrResume(false)); },
                                cfResumePlayerDelay, this);
}

void UIStoryPad::CountShowing(std::int32_t _iStoryID) {
    SaveLoadData* save = SaveLoadData::kInstance;
    if (!save || !save->MyGameSaveData()) {
        engine::Log::Error("UIStoryPad: no save to count story {}", _iStoryID);
        return;
    }
    // The save is requested below even when the section that counts stories is missing.
    if (CTotalStoryPadContentUnit* stories = save->MyGameSaveData()->kShowedStoryPadContents.get()) {
        stories->AddSooryPad(_iStoryID);
    }
    save->ActivateNextChanceSave(false, true);
}

const cGuidIniUnit* UIStoryPad::FindStory(std::int32_t _iStoryID) const {
    for (const cGuidIniUnit& story : kGuidContents) {
        if (story.iStoryIniID == _iStoryID) {
            return &story;
        }
    }
    return nullptr;
}

// Shows the line at iCurrentGuidChildIndex_ and moves the index on, with -1 meaning no line is
// left. For three lines the index goes 0, 1, 2, -1: opening shows the first, two presses show the
// others and the third press closes the pad. On a configuration error it logs, closes the pad and
// returns false.
bool UIStoryPad::ShowNextLine() {
    // Stops the picture still pending from the previous line, which would otherwise appear over
    // the new one.
    kDelayShowPic.Kill();
    kDelayShowPic = {};
    const cGuidIniUnit* story = FindStory(iCurrentGuidUnitID_);
    const char* error = nullptr;
    const cGuidTalkShowUnit* line = nullptr;
    if (!story) {
        error = "没有找到目的 指引配置";
    } else if (!story->kUnits) {
        error = "没有找到目的 1 指引配置";
    } else if (story->kUnits->empty()) {
        error = "没有找到目的 2 指引配置";
    } else if (iCurrentGuidChildIndex_ < 0 ||
               iCurrentGuidChildIndex_ >= static_cast<std::int32_t>(story->kUnits->size())) {
        error = "没有找到目的 3 指引配置";
    } else {
        line = &(*story->kUnits)[static_cast<std::size_t>(iCurrentGuidChildIndex_)];
        if (!line->IfThisValid()) {
            error = "没有找到目的 5 指引配置";
        }
    }
    if (error) {
        engine::Log::Error("{}", error);
        CloseStoryPan(false);
        return false;
    }
    const std::int32_t lineCount = static_cast<std::int32_t>(story->kUnits->size());
    const cGuidTalkShowUnit& shown = *line;
    // The first line opens the pad with all its contents; later lines only replace name, text and
    // picture on the pad already open.
    if (iCurrentGuidChildIndex_ == 0) {
        if (!ShowStoryPan(shown.kContents, shown.kNPCName, shown.kNPCHeadICON, shown.kShowPicName,
                          shown.kShowPicDelay)) {
            CloseStoryPan(false);
            return false;
        }
    } else {
        ShowButton(false);
        ChangeShowNPC(shown.kNPCName, shown.kNPCHeadICON);
        ChangeStoryTxt(shown.kContents, true);
        // The picture name is copied into the callback, so the delayed change does not depend on
        // the configuration line still being there.
        kDelayShowPic = UT_Helper::SequenceSingleOP([this, pic = shown.kShowPicName] { ChangeShowPic(pic); },
                                                    shown.kShowPicDelay, this);
    }
    ++iCurrentGuidChildIndex_;
    // Turning the index to -1 as soon as the last line is up lets the next press end the story
    // without looking it up again.
    if (iCurrentGuidChildIndex_ >= lineCount) {
        iCurrentGuidChildIndex_ = -1;
    }
    return true;
}

void UIStoryPad::OnButtonKeepGoingClicked() {
    // The button still shows while the pad shrinks away: a press then would announce the end again
    // and release the character once more.
    if (!SelfActived() || kDelayClose.IsActive()) {
        return;
    }
    // -1 means the last line has been shown, so this press closes the pad and announces the end.
    if (iCurrentGuidChildIndex_ != -1) {
        ShowNextLine();
        return;
    }
    CloseStoryPan(false);
    AnnounceDialogEnd();
}

bool UIStoryPad::IfShowedStoryNumByID(std::int32_t iID) {
    return SaveLoadData::IfShowedStoryNumByID(iID);
}

// Since -1 also marks the end of the lines, a press on a pad still open after this closes it
// instead of searching for a story.
void UIStoryPad::ClearCurrentGUIDInfo() {
    iCurrentGuidUnitID_ = -1;
    iCurrentGuidChildIndex_ = -1;
}
