// Marker base of every event payload. A payload is a small value record of a type of its own and that
// type is the event's identity; payloads are final so the static type at a Call is the exact type.
#pragma once

#include <concepts>
#include <type_traits>

struct IEvent {};

// What Register, Call and the recorders accept: a final record deriving from IEvent.
template <class T>
concept EventPayload = std::derived_from<T, IEvent> && !std::same_as<T, IEvent> && std::is_final_v<T>;
