// Pointer notifications a UI component can answer: press, drag (with the movement of each event),
// release and click. The UI system routes them to the topmost element under the pointer.
#pragma once

#include "engine/math/Math.h"

namespace engine {

class GameObject;

struct PointerEventData {
    int pointerId = 0;
    Vec2 position{0, 0};  // screen pixels, origin bottom left
    Vec2 delta{0, 0};     // movement since the last event
    Vec2 pressPosition{0, 0};
    bool dragging = false;
    bool useDragThreshold = true;
    bool eligibleForClick = false;
    GameObject* pointerPress = nullptr;           // valid during the call only
    GameObject* pointerDrag = nullptr;            // valid during the call only
    GameObject* pointerCurrentRaycast = nullptr;  // the element under the pointer, valid during the call
};

class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& e) = 0;
};
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& e) = 0;
};
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& e) = 0;
};
class IInitializePotentialDragHandler {
public:
    virtual ~IInitializePotentialDragHandler() = default;
    virtual void OnInitializePotentialDrag(PointerEventData& e) = 0;
};
class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& e) = 0;
};
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& e) = 0;
};
class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& e) = 0;
};

}  // namespace engine
