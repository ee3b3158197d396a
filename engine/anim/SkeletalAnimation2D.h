// A 2D skeletal animation on a UI rectangle: named animations as plain data (name, length, loop flag and
// the picture the window shows while it plays), played on numbered tracks once or looped, with a queue
// per track and complete listeners that die with the component that registered them. The engine's
// animation step advances it after Update; the window draws the current animation's picture (or the
// component's own) tinted by its colour, like an image.
#pragma once

#include "engine/core/Ref.h"
#include "engine/reflect/Fields.h"
#include "engine/ui/Graphic.h"

#include <cstddef>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct SkeletalAnimationClip {
    std::string name;
    float length = 1.0f;  // seconds of one pass
    bool loop = false;    // how it plays when the caller does not say
    std::string sprite;   // picture while it plays; empty: the component's sprite

    SB_RECORD(SkeletalAnimationClip, name, length, loop, sprite)
};

// What a complete listener is told: a pass of an animation on a track has ended.
struct SkeletalTrackEvent {
    int track = 0;
    std::string animation;
    bool loop = false;
};

class SkeletalAnimation2D : public Graphic {
public:
    SkeletalAnimation2D();
    ~SkeletalAnimation2D() override;
    std::string TypeName() const override { return "SkeletalAnimation2D"; }

    // More passes of a looped animation in one step fire only this many completions.
    static constexpr int kMaxCompletionsPerStep = 100;
    static constexpr int kMaxTracks = 16;

    const std::vector<SkeletalAnimationClip>& Animations() const { return animations_; }
    // New animations clear every track.
    void SetAnimations(std::vector<SkeletalAnimationClip> animations);
    const SkeletalAnimationClip* FindAnimation(std::string_view name) const;
    const std::string& Sprite() const { return sprite_; }
    void SetSprite(std::string name) { sprite_ = std::move(name); }
    float TimeScale() const { return timeScale_; }
    void SetTimeScale(float s) { timeScale_ = s; }

    // Plays at once on the track, dropping what was queued there; false (and logged) for an unknown
    // animation or track.
    bool SetAnimation(int track, std::string_view name, bool loop);
    // Plays after what the track plays (at the end of a once animation, at the end of the current pass
    // of a looped one); at once on an empty track.
    bool AddAnimation(int track, std::string_view name, bool loop);
    void ClearTrack(int track);
    void ClearTracks();

    // The animation on the track, or empty.
    std::string CurrentAnimation(int track = 0) const;
    // Seconds since the current animation began; 0 on an empty track.
    float TrackTime(int track = 0) const;
    // A once animation has played to its end (it holds its last pose).
    bool IsComplete(int track = 0) const;
    std::size_t QueuedCount(int track = 0) const;
    // The picture the window shows: the lowest playing track's animation picture, else the sprite.
    const std::string& CurrentSprite() const;

    // Called after every pass that ends, until `owner` is destroyed; returns an id for removal.
    int AddCompleteListener(const Component& owner, std::function<void(const SkeletalTrackEvent&)> fn);
    void RemoveCompleteListener(int id);

    // One animation step (the engine's animation system calls this after Update).
    void Advance(float deltaTime);

    SB_NAMED_FIELDS(SkeletalAnimation2D, SB_BASE_FIELDS(Graphic) SB_FIELD("animations", animations_)
                                             SB_FIELD("sprite", sprite_) SB_FIELD("timeScale", timeScale_))

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    struct Entry {
        SkeletalAnimationClip clip;  // a copy: the list may change while it plays
        bool loop = false;
        float time = 0;      // since it began
        float passTime = 0;  // into the current pass
        bool complete = false;
    };
    struct Track {
        std::optional<Entry> current;
        std::deque<Entry> queue;
    };
    struct Listener {
        int id = 0;
        Ref<Component> owner;
        std::function<void(const SkeletalTrackEvent&)> fn;
    };

    std::optional<Entry> MakeEntry(int track, std::string_view name, bool loop, const char* op) const;
    // The track made ready for a new entry, or null (logged) for an unknown animation or track.
    Track* TrackWithEntry(int track, std::string_view name, bool loop, const char* op, Entry& entry);
    // Moves the track on by dt, noting each completed pass.
    void AdvanceTrack(int index, Track& track, float dt, std::vector<SkeletalTrackEvent>& done);
    void Notify(const std::vector<SkeletalTrackEvent>& done);

    std::vector<SkeletalAnimationClip> animations_;
    std::string sprite_;
    float timeScale_ = 1.0f;
    std::vector<Track> tracks_;
    std::vector<Listener> listeners_;
    int nextListenerId_ = 1;
    std::vector<SkeletalTrackEvent> completed_;  // reused by every step
};

}  // namespace engine
