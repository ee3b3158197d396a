/*
 * Plays named clips on numbered tracks, each with one current entry and a queue of followers.
 * SetAnimation and AddAnimation go through TrackWithEntry and MakeEntry, which check the request,
 * copy the clip and grow the track list. Advance scales the step, moves the tracks on through
 * AdvanceTrack and gathers the passes that ended. Only then does Notify call the listeners, so a
 * listener that plays, queues or clears does not change tracks in the middle of that walk.
 */
#include "engine/anim/SkeletalAnimation2D.h"

#include "engine/anim/AnimationSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <cmath>

namespace engine {

SkeletalAnimation2D::SkeletalAnimation2D() {
    // A celebration drawn over a panel must not swallow the presses meant for its buttons.
    SetRaycastTarget(false);
}

SkeletalAnimation2D::~SkeletalAnimation2D() = default;

void SkeletalAnimation2D::OnEnable() {
    AnimationSystem::Get().Add(this);
}

// Tracks, queues and listeners are left as they are, so playback can go on from the same place
// once enabled again.
void SkeletalAnimation2D::OnDisable() {
    AnimationSystem::Get().Remove(this);
}

void SkeletalAnimation2D::SetAnimations(std::vector<SkeletalAnimationClip> animations) {
    animations_ = std::move(animations);
    ClearTracks();
}

const SkeletalAnimationClip* SkeletalAnimation2D::FindAnimation(std::string_view name) const {
    // With duplicate names the first clip wins. The result points into animations_, so it is good
    // only until that list changes.
    auto it = std::find_if(animations_.begin(), animations_.end(),
                           [&](const SkeletalAnimationClip& c) { return c.name == name; });
    return it == animations_.end() ? nullptr : &*it;
}

std::optional<SkeletalAnimation2D::Entry> SkeletalAnimation2D::MakeEntry(int track, std::string_view name,
                                                                         bool loop, const char* op) const {
    const std::string owner = gameObject() ? gameObject()->Name() : std::string();
    if (track < 0 || track >= kMaxTracks) {
        Log::Error("SkeletalAnimation2D {} on '{}': track {} is out of 0..{}", op, owner, track,
                   kMaxTracks - 1);
        return std::nullopt;
    }
    const SkeletalAnimationClip* clip = FindAnimation(name);
    if (!clip) {
        Log::Error("SkeletalAnimation2D {} on '{}': no animation named '{}'", op, owner, name);
        return std::nullopt;
    }
    Entry e;
    e.clip = *clip;
    e.loop = loop;
    return e;
}

SkeletalAnimation2D::Track* SkeletalAnimation2D::TrackWithEntry(int track, std::string_view name, bool loop,
                                                                const char* op, Entry& entry) {
    std::optional<Entry> made = MakeEntry(track, name, loop, op);
    if (!made) {
        return nullptr;
    }
    // Reached only with a valid entry, so a refused request leaves the tracks untouched. Asking
    // for track 3 on an empty list makes four tracks, with 0 to 2 idle.
    entry = std::move(*made);
    if (static_cast<int>(tracks_.size()) <= track) {
        tracks_.resize(static_cast<std::size_t>(track) + 1);
    }
    return &tracks_[static_cast<std::size_t>(track)];
}

bool SkeletalAnimation2D::SetAnimation(int track, std::string_view name, bool loop) {
    Entry entry;
    Track* t = TrackWithEntry(track, name, loop, "SetAnimation", entry);
    if (!t) {
        return false;
    }
    // The animation cut off here and the dropped queue report no completion.
    t->queue.clear();
    t->current = std::move(entry);
    return true;
}

bool SkeletalAnimation2D::AddAnimation(int track, std::string_view name, bool loop) {
    Entry entry;
    Track* t = TrackWithEntry(track, name, loop, "AddAnimation", entry);
    if (!t) {
        return false;
    }
    // A once animation that has ended is still current, so the new entry is queued behind it and
    // the next step takes it up.
    if (!t->current) {
        t->current = std::move(entry);
    } else {
        t->queue.push_back(std::move(entry));
    }
    return true;
}

void SkeletalAnimation2D::ClearTrack(int track) {
    if (track >= 0 && track < static_cast<int>(tracks_.size())) {
        // The slot is reset rather than erased, so higher tracks keep their numbers.
        tracks_[static_cast<std::size_t>(track)] = Track{};
    }
}

void SkeletalAnimation2D::ClearTracks() {
    tracks_.clear();
}

std::string SkeletalAnimation2D::CurrentAnimation(int track) const {
    if (track < 0 || track >= static_cast<int>(tracks_.size())) {
        return {};
    }
    const Track& t = tracks_[static_cast<std::size_t>(track)];
    return t.current ? t.current->clip.name : std::string();
}

float SkeletalAnimation2D::TrackTime(int track) const {
    if (track < 0 || track >= static_cast<int>(tracks_.size())) {
        return 0;
    }
    const Track& t = tracks_[static_cast<std::size_t>(track)];
    // Counts across passes: at time scale 1 a looped clip of 1 second reads 2.5 after 2.5 seconds,
    // while a once clip stops at its length.
    return t.current ? t.current->time : 0.0f;
}

bool SkeletalAnimation2D::IsComplete(int track) const {
    if (track < 0 || track >= static_cast<int>(tracks_.size())) {
        return false;
    }
    const Track& t = tracks_[static_cast<std::size_t>(track)];
    // A looped entry gets here only when its clip has no length; other loops never complete.
    return t.current && t.current->complete;
}

std::size_t SkeletalAnimation2D::QueuedCount(int track) const {
    if (track < 0 || track >= static_cast<int>(tracks_.size())) {
        return 0;
    }
    return tracks_[static_cast<std::size_t>(track)].queue.size();
}

const std::string& SkeletalAnimation2D::CurrentSprite() const {
    for (const Track& t : tracks_) {
        // An ended animation still shows its picture until it is replaced. A clip without a
        // picture lets the next track's show.
        if (t.current && !t.current->clip.sprite.empty()) {
            return t.current->clip.sprite;
        }
    }
    return sprite_;
}

int SkeletalAnimation2D::AddCompleteListener(const Component& owner,
                                             std::function<void(const SkeletalTrackEvent&)> fn) {
    const int id = nextListenerId_++;
    // The cast only fits the owner into a Ref, which is used to tell whether it still exists.
    listeners_.push_back({id, Ref<Component>(const_cast<Component*>(&owner)), std::move(fn)});
    return id;
}

void SkeletalAnimation2D::RemoveCompleteListener(int id) {
    auto it =
        std::find_if(listeners_.begin(), listeners_.end(), [id](const Listener& l) { return l.id == id; });
    if (it != listeners_.end()) {
        it->fn = nullptr;  // a walk over the listeners may be running: the place goes afterwards
        it->owner.Reset();
    }
}

void SkeletalAnimation2D::AdvanceTrack(int index, Track& track, float dt,
                                       std::vector<SkeletalTrackEvent>& done) {
    int completions = 0;
    while (track.current) {
        Entry& e = track.current.value();
        if (e.complete) {
            // A once animation that has ended holds its last pose until something follows it.
            if (track.queue.empty()) {
                return;
            }
            // The follower gets all the dt that is left: the whole step if the animation ended in
            // an earlier one, else the remainder.
            track.current = std::move(track.queue.front());
            track.queue.pop_front();
            continue;
        }
        const float length = std::max(e.clip.length, 0.0f);
        const float remaining = length - e.passTime;
        // A step that lands exactly on the end completes the pass now. With length 1 and passTime
        // 0.75, a dt of 0.5 ends the pass and carries 0.25 on.
        if (dt < remaining) {
            e.time += dt;
            e.passTime += dt;
            return;
        }
        // A pass ends inside this step.
        dt -= remaining;
        e.time += remaining;
        e.passTime = 0;
        // The cap drops events, not playback, and counts over every entry this track plays in the
        // step.
        if (completions < kMaxCompletionsPerStep) {
            done.push_back({index, e.clip.name, e.loop});
        }
        ++completions;
        if (!e.loop || length <= 0) {
            // An animation of no length cannot loop: it ends once and holds.
            e.complete = true;
        } else if (!track.queue.empty()) {
            // A queued entry ends the loop at this pass and starts with the remaining dt.
            track.current = std::move(track.queue.front());
            track.queue.pop_front();
        } else if (completions >= kMaxCompletionsPerStep) {
            // The rest of a huge step only turns the pose over.
            e.passTime = std::fmod(dt, length);
            e.time += dt;
            return;
        }
        // A once animation with a queue goes round again instead and is replaced at the top of the
        // loop.
        if (track.current && track.current->complete && track.queue.empty()) {
            return;
        }
    }
}

void SkeletalAnimation2D::Advance(float deltaTime) {
    const float dt = deltaTime * timeScale_;
    // A negative time scale holds the tracks still. A zero step passes, so a clip of no length
    // completes even at time scale 0.
    if (dt < 0) {
        return;
    }
    completed_.clear();
    for (std::size_t i = 0; i < tracks_.size(); ++i) {
        AdvanceTrack(static_cast<int>(i), tracks_[i], dt, completed_);
    }
    if (!completed_.empty()) {
        // A listener may play, queue or destroy: it reads a copy of what ended.
        const std::vector<SkeletalTrackEvent> done = completed_;
        Notify(done);
    }
}

void SkeletalAnimation2D::Notify(const std::vector<SkeletalTrackEvent>& done) {
    const Ref<SkeletalAnimation2D> self(this);
    for (const SkeletalTrackEvent& ev : done) {
        // Listeners added by a listener hear from the next completion on.
        const std::size_t count = listeners_.size();
        for (std::size_t i = 0; i < count && self; ++i) {
            // This reference is good only until the call below: a listener that adds another can
            // make the vector reallocate.
            Listener& l = listeners_[i];
            if (!l.fn || !l.owner) {
                continue;
            }
            auto fn = l.fn;  // the listener may remove itself while it runs
            fn(ev);
        }
    }
    if (self) {
        // Removed listeners and those whose owner is gone leave the list here, after the walk, so
        // indices do not shift under it.
        listeners_.erase(std::remove_if(listeners_.begin(), listeners_.end(),
                                        [](const Listener& l) { return !l.fn || !l.owner; }),
                         listeners_.end());
    }
}

}  // namespace engine
