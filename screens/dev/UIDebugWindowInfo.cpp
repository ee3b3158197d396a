/*
 * Turns game events into coloured log lines and shows them in a scrolling label. Awake collects
 * the credential values and then registers the event handlers, which all go through AddMessage.
 * There a line is masked, the oldest line is dropped if the log is full, and the new one is added
 * to both the label and messageList, followed by a scroll to the end unless the lock toggle is on.
 * The list is the source from which the label can be rebuilt.
 */
#include "screens/dev/UIDebugWindowInfo.h"

#include "core/events/EventDefine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Settings.h"
#include "engine/ui/Canvas.h"

#include <fmt/format.h>

#include <optional>
#include <string>
#include <utility>

using namespace EventDefine;

namespace {

const char* BoolText(bool _b) {
    return _b ? "True" : "False";
}

constexpr const char* kMask = "******";
// Shorter values would mask ordinary text.
constexpr std::size_t kMinSecretLength = 4;

// Skips absent values and those under kMinSecretLength. An empty one must stay out for another
// reason too: it would match at every position and the loop in WithoutSecrets would not end.
void AddSecret(std::vector<std::string>& _kInto, const std::optional<std::string>& _kValue) {
    if (_kValue && _kValue->size() >= kMinSecretLength) {
        _kInto.push_back(*_kValue);
    }
}

template <class E>
std::string TypeNameOf() {
    return std::string(E::kRecordName);
}

}  // namespace

// Clears the pointer here as well as in OnDestroy, so it does not dangle when only the destructor
// runs. The comparison keeps an old panel from clearing the entry of a newer one.
UIDebugWindowInfo::~UIDebugWindowInfo() {
    if (kInstance == this) {
        kInstance = nullptr;
    }
}

void UIDebugWindowInfo::Awake() {
    kInstance = this;
    // The values are collected before the handlers are registered, so the first event line is
    // already masked.
    AddSecret(secrets_, engine::Settings::FindSecret("taptap.client-id"));
    AddSecret(secrets_, engine::Settings::FindSecret("taptap.client-secret"));
    AddSecret(secrets_, engine::Settings::Find("des.key"));
    AddRegeistID<E_JoySlashScreen>([this](E_JoySlashScreen) {
        AddMessage("<color=#00ff00>触发Slash:" + TypeNameOf<E_JoySlashScreen>() + ";</color>\n");
    });
    AddRegeistID<E_BulletTimeTriggered>([this](E_BulletTimeTriggered e) {
        AddMessage(fmt::format("<color=#ff0000>触发子弹时间:{};</color>\n", BoolText(e.bEnter)));
    });
    AddRegeistID<E_MainPlayerEnterSceneLoaded>([this](E_MainPlayerEnterSceneLoaded) {
        AddMessage("<color=red>触发玩家进入场景" + TypeNameOf<E_MainPlayerEnterSceneLoaded>() +
                   ";</color>\n");
    });
    AddRegeistID<E_AnnounceLevelMapResBeforeFight>([this](E_AnnounceLevelMapResBeforeFight) {
        AddMessage("<color=yellow>触发加载场景" + TypeNameOf<E_AnnounceLevelMapResBeforeFight>() +
                   ";</color>\n");
    });
    AddRegeistID<E_InitedLevelMapRes>([this](E_InitedLevelMapRes) {
        AddMessage("<color=blue>加载场景完成" + TypeNameOf<E_InitedLevelMapRes>() + ";</color>\n");
    });
    AddRegeistID<E_PlayerPhy_PowerChange>([this](E_PlayerPhy_PowerChange e) {
        // Power gained arrives in the same event and is not logged.
        if (!e.AddOrCut) {
            AddMessage(fmt::format("<color=red>消耗体力：{};</color>\n", e.PowerNum));
        }
    });
    AddRegeistID<E_DeviceMassageInfo>(
        [this](E_DeviceMassageInfo e) { AddMessage("<color=red>" + e.DeviceMassage + ";</color>\n"); });
}

void UIDebugWindowInfo::OnDestroy() {
    if (kInstance == this) {
        kInstance = nullptr;
    }
    EventIDDestroierAndRecorder::OnDestroy();
}

// Works on its own copy of the line. The search resumes behind the inserted mask, because a value
// made of asterisks would otherwise match the mask again without end. For example, with the value
// "abcd", "xabcdabcd" becomes "x******abcd" and the next search starts at position 7.
std::string UIDebugWindowInfo::WithoutSecrets(std::string _kLine) const {
    for (const std::string& secret : secrets_) {
        for (std::size_t at = _kLine.find(secret); at != std::string::npos;
             at = _kLine.find(secret, at + std::char_traits<char>::length(kMask))) {
            _kLine.replace(at, secret.size(), kMask);
        }
    }
    return _kLine;
}

// The order matters: trimming may rebuild the label from messageList, so a line appended to the
// label before that would vanish from it. The list receives the masked text, which keeps later
// rebuilds masked too.
void UIDebugWindowInfo::AddMessage(const std::string& _kLine) {
    const std::string line = WithoutSecrets(_kLine);
    ClearSurplusMessage();
    if (engine::Text* label = kWindowDebug.Get()) {
        label->SetText(label->GetText() + line);
    }
    messageList.push_back(line);
    SetScrollbarValue();
}

// Makes room for one line before it is added: with a limit of 30, a list of 30 drops to 29 and
// AddMessage brings it back to 30. One line goes per call, so lowering iLimit later stops growth
// but does not shorten the list at once.
void UIDebugWindowInfo::ClearSurplusMessage() {
    if (messageList.empty() || static_cast<std::int32_t>(messageList.size()) < iLimit) {
        return;
    }
    messageList.erase(messageList.begin());
    RebuildText();
}

void UIDebugWindowInfo::SetScrollbarValue() {
    // While the lock is on, the reader's place in the log is kept.
    if (engine::Toggle* lock = locktoggle.Get(); lock && lock->IsOn()) {
        return;
    }
    // The layout is refreshed first so that the scroll position is set against the text just
    // written.
    UpdateLayout();
    if (engine::ScrollRect* view = scrollRect.Get()) {
        view->SetVerticalNormalizedPosition(0.0f);
    }
    UpdateLayout();
}

void UIDebugWindowInfo::OPenDebugMessage() {
    RebuildText();
    // Unlocking must come before SetScrollbarValue, which returns early while the lock is on.
    if (engine::Toggle* lock = locktoggle.Get()) {
        lock->SetIsOn(false);
    }
    SetScrollbarValue();
}

void UIDebugWindowInfo::RebuildText() {
    std::string text;
    for (const std::string& line : messageList) {
        text += line;
    }
    if (engine::Text* label = kWindowDebug.Get()) {
        label->SetText(std::move(text));
    }
}

void UIDebugWindowInfo::UpdateLayout() {
    if (engine::Canvas* canvas = gameObject()->GetComponentInParent<engine::Canvas>()) {
        if (engine::Canvas* root = canvas->RootCanvas()) {
            root->UpdateLayoutRoot();
        }
    }
}
