// Position, rotation and scale of an object, and its place in the hierarchy.
// World values are cached and recomputed when the object or one of its parents moves.
#pragma once

#include "engine/core/Component.h"
#include "engine/math/Math.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace engine {

class Transform;

// Hears of every change of a transform it watches, or of one of its parents, straight from the
// transform: a system keeps its own record of that transform in step without looking it up.
class TransformWatcher {
public:
    virtual void OnTransformChanged(Transform& transform) = 0;

protected:
    ~TransformWatcher() = default;
};

class Transform final : public Component {
public:
    std::string TypeName() const override { return "Transform"; }

    Vec3 Position() const;
    void SetPosition(const Vec3& p);
    Quat Rotation() const;
    void SetRotation(const Quat& q);
    Vec3 EulerAngles() const { return math::ToEuler(Rotation()); }
    void SetEulerAngles(const Vec3& degrees) { SetRotation(math::Euler(degrees)); }
    void SetPositionAndRotation(const Vec3& p, const Quat& q);

    const Vec3& LocalPosition() const { return localPosition_; }
    void SetLocalPosition(const Vec3& p);
    const Quat& LocalRotation() const { return localRotation_; }
    void SetLocalRotation(const Quat& q);
    Vec3 LocalEulerAngles() const { return math::ToEuler(localRotation_); }
    void SetLocalEulerAngles(const Vec3& degrees) { SetLocalRotation(math::Euler(degrees)); }
    const Vec3& LocalScale() const { return localScale_; }
    void SetLocalScale(const Vec3& s);
    // World scale, ignoring the skew that rotated non-uniform parents give.
    Vec3 LossyScale() const;

    Vec3 Forward() const { return Rotation() * math::kForward; }
    Vec3 Right() const { return Rotation() * math::kRight; }
    Vec3 Up() const { return Rotation() * math::kUp; }
    void SetForward(const Vec3& f) { SetRotation(math::LookRotation(f)); }

    const Mat4& LocalToWorldMatrix() const;
    Mat4 WorldToLocalMatrix() const;
    Vec3 TransformPoint(const Vec3& p) const;
    Vec3 InverseTransformPoint(const Vec3& p) const;
    Vec3 TransformDirection(const Vec3& d) const { return Rotation() * d; }
    Vec3 InverseTransformDirection(const Vec3& d) const { return math::Inverse(Rotation()) * d; }
    Vec3 TransformVector(const Vec3& v) const;

    void Translate(const Vec3& delta, bool relativeToSelf = true);
    void Rotate(const Vec3& eulerDegrees, bool relativeToSelf = true);
    void RotateAround(const Vec3& point, const Vec3& axis, float degrees);
    void LookAt(const Vec3& worldPoint, const Vec3& up = math::kUp);

    // Hierarchy.
    Transform* Parent() const { return parent_; }
    // worldPositionStays keeps the world pose; otherwise the local values are kept.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    Transform* Root() const;
    int ChildCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const;
    const std::vector<Transform*>& Children() const { return children_; }
    // A direct child by name, or a path of names separated by '/'.
    Transform* Find(std::string_view nameOrPath) const;
    // Depth-first search of the whole subtree (not this object) by name.
    Transform* FindDeep(std::string_view name) const;
    bool IsChildOf(const Transform* ancestor) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    // The path of names from the root, e.g. "Root/Arm/Hand".
    std::string Path() const;

    // Set whenever this transform or a parent moves; cleared by whoever watches it.
    bool HasChanged() const { return hasChanged_; }
    void SetHasChanged(bool v) { hasChanged_ = v; }
    // While watched, each change of this transform, or of a parent, is told to the engine's systems
    // (EngineSystem::OnTransformChanged).
    void AddWatcher() { ++watchers_; }
    void RemoveWatcher() {
        if (watchers_ > 0) {
            --watchers_;
        }
    }
    // The watcher is told directly, in the order watchers were added, until it is removed. Watchers
    // may not add or remove watchers of this transform while being told.
    void AddWatcher(TransformWatcher& watcher);
    void RemoveWatcher(TransformWatcher& watcher);
    // Counts every change of a parent anywhere, so a record that depends on the chain of parents
    // knows when to look at it again.
    static std::uint64_t HierarchyChanges() { return hierarchyChanges_; }

private:
    friend class GameObject;
    friend class Engine;
    void MarkDirty();
    void DetachFromParent();

    Vec3 localPosition_{0, 0, 0};
    Quat localRotation_{1, 0, 0, 0};
    Vec3 localScale_{1, 1, 1};
    Transform* parent_ = nullptr;             // engine-internal link; owners are in the object table
    std::vector<Transform*> children_;        // sibling order
    mutable Mat4 localToWorld_{1.0f};         // cache
    mutable Quat worldRotation_{1, 0, 0, 0};  // cache
    mutable bool dirty_ = true;               // caches stale
    bool hasChanged_ = true;
    int watchers_ = 0;  // systems that want to hear of changes
    // Told directly of changes: the first in the object itself (most transforms have one, and a
    // change then reads no other memory), the later ones in order after it.
    TransformWatcher* firstWatcher_ = nullptr;
    std::vector<TransformWatcher*> moreWatchers_;
    static inline std::uint64_t hierarchyChanges_ = 0;
};

}  // namespace engine
