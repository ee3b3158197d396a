// How a scene or template document names its own objects: a child path of names, optionally with a
// component after a colon ("Body/Arm:Transform"). In a template the path starts below the root and
// "." is the root itself; in a scene the first name is one of the scene's roots.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

class GameObject;
class Object;

struct DocumentPath {
    std::string object;     // "Body/Arm", "." or "Player/Body"
    std::string component;  // registered or class name; empty for the object itself

    static DocumentPath Parse(std::string_view text);
    std::string ToString() const;
};

// The roots of one document and the lookups between paths and objects in it.
class DocumentScope {
public:
    DocumentScope(std::vector<GameObject*> roots, bool isTemplate)
        : roots_(std::move(roots)), isTemplate_(isTemplate) {}

    // The object or component the path names; nullptr when there is none.
    Object* Find(const DocumentPath& path) const;
    // The path of an object or component inside the document; false when it is outside.
    bool PathOf(Object* target, DocumentPath& out) const;

private:
    GameObject* FindObject(std::string_view path) const;
    std::vector<GameObject*> roots_;
    bool isTemplate_;
};

}  // namespace engine
