/*
 * Does the work of the gaming state in its entry call, which splits on whether the save was first
 * created in this run. Screens, save data and music player may each be absent and are tested
 * before use; missing save data takes the ordinary path with music and rewards.
 */
#include "core/app/states/ClientAppStateBHPreGaming.h"

#include "core/app/ShellScreens.h"
#include "core/data/SaveLoadData.h"
#include "core/events/EventDefineApp.h"
#include "core/events/EventDefineProgress.h"
#include "core/events/EventManager.h"
#include "core/foundation/audio/MusicBGMPlayer.h"
#include "core/foundation/util/UpwardLink.h"
#include "engine/anim/Animator.h"
#include "engine/core/Log.h"

void ClientAppStateBHPreGaming::OnStateEnter(engine::Animator& animator,
                                             const engine::AnimatorStateInfo& state, int layer) {
    ClientAppStateBHBase::OnStateEnter(animator, state, layer);
    engine::Log::Warning("进入游戏状态");
    ShellScreens* screens = UpwardLink<ShellScreens>::Get();
    // Also false when no screens are installed, so a true value guarantees that screens is not
    // null further down.
    const bool lobby = screens && screens->OpenLobby();
    if (SaveLoadData::kInstance && SaveLoadData::kInstance->LoadFinishedFirstCreateSaveData()) {
        if (screens) {
            screens->OpenLoading();
        }
        if (lobby) {
            screens->AutoStartGameAfterStart(kAutoStartDelay);
        }
        // A new save ends here whether or not a lobby opened, so neither the music nor the reward
        // event is sent.
        return;
    }
    const std::string bgm =
        MusicBGMPlayer::kInstance ? MusicBGMPlayer::kInstance->cStrDefaultLobbyBGMName : "";
    EventManager::Call(EventDefine::E_StartMusicPlay(bgm, true, -1.0f));
    EventManager::Call(EventDefine::E_StartGameInquireFristReward());
}

void ClientAppStateBHPreGaming::OnStateExit(engine::Animator& animator,
                                            const engine::AnimatorStateInfo& state, int layer) {
    ClientAppStateBHBase::OnStateExit(animator, state, layer);
    engine::Log::Warning("离开游戏状态");
}
