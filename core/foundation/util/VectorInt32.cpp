/*
 * Writes the integer vectors as text in component order without spaces, so the components 1 and -2
 * give "(1,-2)".
 */
#include "core/foundation/util/VectorInt32.h"

#include <fmt/format.h>

namespace PublicLib {

std::string Vector2Int32::ToString() const {
    return fmt::format("({},{})", x, y);
}
std::string Vector3Int32::ToString() const {
    return fmt::format("({},{},{})", x, y, z);
}
std::string Vector4Int32::ToString() const {
    return fmt::format("({},{},{},{})", x, y, z, r);
}

}  // namespace PublicLib
