// The small tuple records of the utility library, carried all over the game (parameter values, effect
// hosts, bomb units, number groups).
//
// They copy as values, field by field (a shallow copy, as the copy constructor is meant to be). Where
// one tuple must be seen by several owners at once, hold it in a std::shared_ptr. They define no
// equality of their own.
#pragma once

#include "engine/reflect/Fields.h"

#include <utility>

namespace PublicLib {

template <class T, class U>
struct Pair {
    T first{};
    U second{};

    Pair() = default;
    Pair(T _first, U _second) : first(std::move(_first)), second(std::move(_second)) {}

    SB_RECORD(Pair, first, second)
};

template <class T, class U, class V>
struct Triple {
    T first{};
    U second{};
    V third{};

    Triple() = default;
    Triple(T _first, U _second, V _third)
        : first(std::move(_first)), second(std::move(_second)), third(std::move(_third)) {}
};

template <class T, class U, class V, class N>
struct Quadra {
    T first{};
    U second{};
    V third{};
    N forth{};

    Quadra() = default;
    Quadra(T _first, U _second, V _third, N _forth)
        : first(std::move(_first)),
          second(std::move(_second)),
          third(std::move(_third)),
          forth(std::move(_forth)) {}
};

struct PairIntInt {
    Pair<int, int> kPairUse;

    PairIntInt(int _iFirst, int _iSecond) : kPairUse(_iFirst, _iSecond) {}
};

}  // namespace PublicLib
