// The autoplay fixture: plays the game from a fresh save through the real UI and the real input path, as
// a player would. Panels are pressed by path once they have been on screen a moment (the story pad every
// other frame), the carousel arrows choose the chapter and the enter button enters it, the level is played
// by the policy's hands, a death is answered with the settlement's "again" up to a stated number of
// retries, and stamina for an entry comes from the fake wall clock moved on in the lobby. A run fails when
// nothing moves for 60 s of game time or when an error is logged that the list of expected lines lacks.
#pragma once

#include "tests/autoplay/AutoplayPolicy.h"
#include "tests/screens/lobby/LobbyBoot.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace autoplay {

// How the whole game was played, for the test's checks.
struct ChapterResult {
    std::int32_t chapterIndex = -1;
    std::int32_t entries = 0;  // entries until it was passed (1: passed at the first go)
    bool passed = false;
    std::int32_t levels = 0;         // the chapter's level count
    std::int32_t recordedLevel = 0;  // the best level the save records after the pass
};

// Objects counted at a return to the lobby.
struct ObjectCounts {
    std::size_t live = 0;    // every object and component of the engine
    std::size_t pooled = 0;  // pooled actors parked in their pools plus parked pool clones
    std::size_t rssKb = 0;   // the process's resident memory
    std::map<std::string, std::size_t> objectsByName;  // live game objects by name, for a growth's message
};

// The names whose count differs between two countings, with both counts.
std::string CountDifferences(const ObjectCounts& _kBefore, const ObjectCounts& _kAfter);

class AutoplayRun : public lobby_test::LobbyBoot {
public:
    static constexpr std::int32_t kRetriesPerChapter = 3;  // deaths allowed per chapter before the run fails
    static constexpr double kStallSeconds = 60.0;  // game time without progress that counts as a stall
    static constexpr std::int32_t kChapters = 3;

protected:
    void SetUp() override;
    void TearDown() override;

    // Boots a fresh save: the game enters the first chapter by itself (wrap in ASSERT_NO_FATAL_FAILURE).
    void BootFresh();
    // Plays the chapter being entered (or shown) through to its settlement and back to the lobby, dying
    // and pressing "again" at most kRetriesPerChapter times (wrap in ASSERT_NO_FATAL_FAILURE).
    void PlayTheChapter(std::int32_t _iChapterIndex);
    // From the lobby: waits until no panel is open, tops up stamina by the wall clock, turns the carousel
    // to the chapter and presses the enter button (wrap in ASSERT_NO_FATAL_FAILURE).
    void EnterFromTheLobby(std::int32_t _iChapterIndex);
    // The three chapters, the first from the fresh save's own entry (wrap in ASSERT_NO_FATAL_FAILURE).
    void PlayAllChapters(bool _bFirstEnteredByItself);
    // Waits in the lobby until every panel the return opened has been pressed away.
    void SettleInTheLobby();

    // Plays frames until `done`; fails the test on a stall (no progress for kStallSeconds) or after
    // `_fBound` seconds of frames, naming `what`.
    bool PlayUntil(const std::string& _kWhat, double _fBound, const std::function<bool()>& _kDone);
    // Presses the path until `taken` holds, as a player presses again when a press is lost; false
    // (and a failure) after ten presses.
    bool PressUntil(const char* _kPath, const std::function<bool()>& _kTaken);
    // One frame: a panel press due, or the level's play, then the frame.
    void Frame();

    // Forgets what the run recorded and played, for a second run in the same test.
    void ForgetTheRun();
    // Fails the test for every error line not on the expected list.
    void ExpectOnlyExpectedErrors();
    ObjectCounts Count() const;
    double GameSeconds() const { return static_cast<double>(frames_) / 60.0; }
    // What the game shows now, for a failure's message.
    std::string State() const;

    static bool Shown(const std::string& _kPath);
    static bool LobbyShown();
    static bool InTheChapter();
    static bool SettlementShown();
    static bool Loading();

    std::vector<ChapterResult> results;
    std::vector<bool> finishes;      // every run's end, as the game announced it
    std::vector<std::string> trace;  // the game's decisions in order, with their frame: the event log
    std::int32_t skillsPicked = 0;
    std::int32_t slashes = 0;  // swipes the joystick reported to the game (E_JoySlashScreen)
    std::int32_t guideSteps = 0;
    AutoplayPolicy policy;

private:
    struct Waiting {
        std::string path;
        std::int32_t frames = 0;
    };
    // The press due this frame, if any; true when one was made.
    bool PressADuePanel();
    void Note(const std::string& _kLine);
    std::string ProgressMark() const;

    std::vector<std::uint64_t> listeners_;
    std::vector<Waiting> waiting_;
    std::int64_t frames_ = 0;
    std::int32_t presses_ = 0;
};

}  // namespace autoplay
