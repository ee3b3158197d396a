/*
 * Keeps a tree of local positions, rotations and scales, and works out world values from it when
 * they are asked for. Setters write local values and call MarkDirty, which tells the watchers and
 * marks the subtree stale; the next world read rebuilds the caches through LocalToWorldMatrix,
 * parents first. World setters convert into the parent's space before storing. An object sits
 * either in its parent's child list or among its scene's roots, and SetParent moves it between the
 * two.
 */
#include "engine/core/Transform.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

#include <algorithm>

namespace engine {

// Watchers are told before the early return below, so a transform whose cache is already stale
// still reports the change: first the engine's systems, then the direct watchers in the order they
// were added.
void Transform::MarkDirty() {
    hasChanged_ = true;
    if (watchers_ > 0) {
        if (Engine* e = Engine::TryCurrent()) {
            e->NotifyTransformChanged(*this);
        }
    }
    if (firstWatcher_) {
        firstWatcher_->OnTransformChanged(*this);
        for (TransformWatcher* w : moreWatchers_) {
            w->OnTransformChanged(*this);
        }
    }
    if (dirty_) {
        // A stale cache means the children's are stale already, and watched ones have been told.
        return;
    }
    dirty_ = true;
    for (Transform* c : children_) {
        c->MarkDirty();
    }
}

// Recursion refreshes the parents first, so a fresh cache never sits below a stale one.
// MarkDirty's early return relies on that.
const Mat4& Transform::LocalToWorldMatrix() const {
    if (dirty_) {
        // Translation × rotation × scale, put together column by column rather than by two full
        // matrix products.
        Mat4 local = glm::mat4_cast(localRotation_);
        local[0] *= localScale_.x;
        local[1] *= localScale_.y;
        local[2] *= localScale_.z;
        local[3] = Vec4(localPosition_, 1.0f);
        if (parent_) {
            localToWorld_ = parent_->LocalToWorldMatrix() * local;
            // The rotation is cached apart from the matrix, whose columns also carry scale.
            // Normalising at each level keeps rounding errors from growing down the chain.
            worldRotation_ = glm::normalize(parent_->Rotation() * localRotation_);
        } else {
            localToWorld_ = local;
            worldRotation_ = localRotation_;
        }
        dirty_ = false;
    }
    return localToWorld_;
}

Mat4 Transform::WorldToLocalMatrix() const {
    return glm::inverse(LocalToWorldMatrix());
}

Vec3 Transform::Position() const {
    return Vec3(LocalToWorldMatrix()[3]);
}

void Transform::SetPosition(const Vec3& p) {
    SetLocalPosition(parent_ ? Vec3(parent_->WorldToLocalMatrix() * Vec4(p, 1.0f)) : p);
}

Quat Transform::Rotation() const {
    // Called for its side effect: it refreshes worldRotation_ when the cache is stale.
    LocalToWorldMatrix();
    return worldRotation_;
}

void Transform::SetRotation(const Quat& q) {
    // Takes the parent's rotation off the left: under a parent yawed 90 degrees, a world yaw of
    // 120 is stored as a local yaw of 30.
    SetLocalRotation(parent_ ? glm::normalize(glm::inverse(parent_->Rotation()) * q) : q);
}

void Transform::SetPositionAndRotation(const Vec3& p, const Quat& q) {
    // One change, so watchers and children hear of it once.
    if (parent_) {
        localPosition_ = Vec3(parent_->WorldToLocalMatrix() * Vec4(p, 1.0f));
        localRotation_ = glm::normalize(glm::normalize(glm::inverse(parent_->Rotation()) * q));
    } else {
        localPosition_ = p;
        localRotation_ = glm::normalize(q);
    }
    // Cleared so that MarkDirty doesn't stop early: the direct children are told again even if
    // this cache was stale already. The local setters below do the same.
    dirty_ = false;
    MarkDirty();
}

void Transform::SetLocalPosition(const Vec3& p) {
    localPosition_ = p;
    dirty_ = false;
    MarkDirty();
}

void Transform::SetLocalRotation(const Quat& q) {
    localRotation_ = glm::normalize(q);
    dirty_ = false;
    MarkDirty();
}

void Transform::SetLocalScale(const Vec3& s) {
    localScale_ = s;
    dirty_ = false;
    MarkDirty();
}

Vec3 Transform::LossyScale() const {
    // Multiplies local scales up the chain and leaves rotations out: 3 under a parent of 2 gives
    // 6.
    return parent_ ? parent_->LossyScale() * localScale_ : localScale_;
}

Vec3 Transform::TransformPoint(const Vec3& p) const {
    return Vec3(LocalToWorldMatrix() * Vec4(p, 1.0f));
}

Vec3 Transform::InverseTransformPoint(const Vec3& p) const {
    return Vec3(WorldToLocalMatrix() * Vec4(p, 1.0f));
}

Vec3 Transform::TransformVector(const Vec3& v) const {
    // With w = 0 the translation drops out, while rotation and scale still apply; TransformPoint
    // uses w = 1 to keep it.
    return Vec3(LocalToWorldMatrix() * Vec4(v, 0.0f));
}

void Transform::Translate(const Vec3& delta, bool relativeToSelf) {
    // TransformDirection only rotates, so a delta of length 2 moves 2 world units whatever the
    // object's scale.
    SetPosition(Position() + (relativeToSelf ? TransformDirection(delta) : delta));
}

void Transform::Rotate(const Vec3& eulerDegrees, bool relativeToSelf) {
    Quat r = math::Euler(eulerDegrees);
    if (relativeToSelf) {
        // Multiplying on the right turns about the object's own axes; on the left, as below, about
        // the world axes.
        SetLocalRotation(localRotation_ * r);
    } else {
        SetRotation(r * Rotation());
    }
}

// Swings the position around the point, then turns the object by the same rotation. For example,
// (2, 0, 0) turned 90 degrees about +Y around the origin lands at (0, 0, -2). Watchers hear of two
// changes.
void Transform::RotateAround(const Vec3& point, const Vec3& axis, float degrees) {
    Quat r = math::AngleAxis(degrees, axis);
    SetPosition(point + r * (Position() - point));
    SetRotation(r * Rotation());
}

void Transform::LookAt(const Vec3& worldPoint, const Vec3& up) {
    Vec3 d = worldPoint - Position();
    // A point almost at the object's own position gives no direction, so the rotation is left
    // alone.
    if (math::SqrMagnitude(d) > 1e-12f) {
        SetRotation(math::LookRotation(d, up));
    }
}

Transform* Transform::Root() const {
    const Transform* t = this;
    while (t->parent_) {
        t = t->parent_;
    }
    return const_cast<Transform*>(t);
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= ChildCount()) {
        Log::Error("{}: child index {} out of range", Name(), index);
        return nullptr;
    }
    return children_[static_cast<std::size_t>(index)];
}

// Takes one name off the path per pass and steps down to the first child that has it. There is no
// going back: if the first "A" has no "B", "A/B" gives nullptr even when a second "A" has one. An
// empty path also gives nullptr, as the search never leaves this object.
Transform* Transform::Find(std::string_view path) const {
    const Transform* at = this;
    while (!path.empty() && at) {
        auto slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        const Transform* next = nullptr;
        for (Transform* c : at->children_) {
            if (c->Name() == part) {
                next = c;
                break;
            }
        }
        at = next;
    }
    return const_cast<Transform*>(at == this ? nullptr : at);
}

// Searches each child's subtree before the next sibling, so a deep match under the first child
// wins over a second child of that name.
Transform* Transform::FindDeep(std::string_view name) const {
    for (Transform* c : children_) {
        if (c->Name() == name) {
            return c;
        }
        if (Transform* t = c->FindDeep(name)) {
            return t;
        }
    }
    return nullptr;
}

// A transform counts as a child of itself, which lets SetParent refuse both itself and its
// descendants with one test.
bool Transform::IsChildOf(const Transform* ancestor) const {
    for (const Transform* t = this; t; t = t->parent_) {
        if (t == ancestor) {
            return true;
        }
    }
    return false;
}

// Roots are looked up in their scene's list. The result is also 0 when there is no scene or the
// object isn't listed.
int Transform::GetSiblingIndex() const {
    const std::vector<Transform*>* list = nullptr;
    if (parent_) {
        list = &parent_->children_;
    } else if (Scene* s = gameObject()->GetScene()) {
        auto& roots = s->roots_;
        auto it = std::find(roots.begin(), roots.end(), gameObject());
        return it == roots.end() ? 0 : static_cast<int>(it - roots.begin());
    }
    if (!list) {
        return 0;
    }
    auto it = std::find(list->begin(), list->end(), this);
    return it == list->end() ? 0 : static_cast<int>(it - list->begin());
}

namespace {
// The index counts places after the item has been taken out: moving A to 1 in [A, B, C] gives [B,
// A, C]. Out-of-range values go to the nearest end, and an item not in the list changes nothing.
template <class T>
void MoveInList(std::vector<T*>& list, T* item, int index) {
    auto it = std::find(list.begin(), list.end(), item);
    if (it == list.end()) {
        return;
    }
    list.erase(it);
    index = std::clamp(index, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + index, item);
}
}  // namespace

void Transform::SetSiblingIndex(int index) {
    if (parent_) {
        MoveInList(parent_->children_, this, index);
    } else if (Scene* s = gameObject()->GetScene()) {
        MoveInList(s->roots_, gameObject(), index);
    }
}

void Transform::SetAsLastSibling() {
    // Far beyond a real child count; MoveInList clamps it to the end.
    SetSiblingIndex(1 << 30);
}

std::string Transform::Path() const {
    std::string path = Name();
    for (const Transform* t = parent_; t; t = t->parent_) {
        path = t->Name() + "/" + path;
    }
    return path;
}

// The first slot is filled before the vector, so the vector is empty whenever firstWatcher_ is
// null. Duplicates aren't checked: a watcher added twice is told twice and must be removed twice.
void Transform::AddWatcher(TransformWatcher& watcher) {
    if (!firstWatcher_) {
        firstWatcher_ = &watcher;
    } else {
        moreWatchers_.push_back(&watcher);
    }
}

void Transform::RemoveWatcher(TransformWatcher& watcher) {
    if (firstWatcher_ == &watcher) {
        // The next in order moves up, so the first stays the earliest.
        if (moreWatchers_.empty()) {
            firstWatcher_ = nullptr;
        } else {
            firstWatcher_ = moreWatchers_.front();
            moreWatchers_.erase(moreWatchers_.begin());
        }
        return;
    }
    auto it = std::find(moreWatchers_.begin(), moreWatchers_.end(), &watcher);
    if (it != moreWatchers_.end()) {
        moreWatchers_.erase(it);
    }
}

// Cuts only the link between parent and child. The root list and the stale caches are left to the
// caller, as in SetParent.
void Transform::DetachFromParent() {
    if (parent_) {
        ++hierarchyChanges_;
        auto& list = parent_->children_;
        list.erase(std::remove(list.begin(), list.end(), this), list.end());
        parent_ = nullptr;
    }
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) {
        return;
    }
    // A loop in the tree would make the walks up the parents and down the children endless.
    if (parent && parent->IsChildOf(this)) {
        Log::Error("{} cannot be parented under its own child {}", Name(), parent->Name());
        return;
    }
    Engine& engine = Engine::Current();
    // The world pose must be read before the links change, since afterwards it would be worked out
    // from the new parent.
    Vec3 worldPos = Position();
    Quat worldRot = Rotation();
    Vec3 worldScale = LossyScale();
    Scene* scene = gameObject()->GetScene();

    if (parent_) {
        DetachFromParent();
    } else {
        engine.RemoveRoot(gameObject());
    }
    if (parent) {
        ++hierarchyChanges_;
        parent_ = parent;
        parent->children_.push_back(this);
    } else {
        engine.AddRoot(scene ? *scene : engine.Scenes().ActiveScene(), gameObject());
    }
    if (worldPositionStays) {
        Vec3 parentScale = parent ? parent->LossyScale() : Vec3{1, 1, 1};
        // Divides out the new parent's scale: a world scale of 6 under a parent of 2 becomes 3. An
        // axis the parent flattens to 0 gets 0 rather than a division by zero.
        localScale_ = Vec3{parentScale.x != 0 ? worldScale.x / parentScale.x : 0,
                           parentScale.y != 0 ? worldScale.y / parentScale.y : 0,
                           parentScale.z != 0 ? worldScale.z / parentScale.z : 0};
        dirty_ = false;
        MarkDirty();
        SetRotation(worldRot);
        SetPosition(worldPos);
    } else {
        // The local values stay, but the world pose now follows the new parent, so the caches must
        // still be marked stale.
        dirty_ = false;
        MarkDirty();
    }
    engine.RefreshActivation(gameObject());
}

}  // namespace engine
