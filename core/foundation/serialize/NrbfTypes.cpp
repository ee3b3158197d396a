/*
 * Gives the framework type name for a primitive code, which QualifiedName places between "System."
 * and the core library name when building a list's class name.
 */
#include "core/foundation/serialize/NrbfTypes.h"

namespace PublicLib::nrbf {

std::string_view FrameworkName(PrimitiveType p) {
    switch (p) {
        case PrimitiveType::Boolean:
            return "Boolean";
        case PrimitiveType::Byte:
            return "Byte";
        case PrimitiveType::SByte:
            return "SByte";
        case PrimitiveType::Int16:
            return "Int16";
        case PrimitiveType::UInt16:
            return "UInt16";
        case PrimitiveType::Int32:
            return "Int32";
        case PrimitiveType::UInt32:
            return "UInt32";
        case PrimitiveType::Int64:
            return "Int64";
        case PrimitiveType::UInt64:
            return "UInt64";
        case PrimitiveType::Single:
            return "Single";
        case PrimitiveType::Double:
            return "Double";
        // PrimitiveOf yields none of the codes left over here for a primitive field, so list names
        // do not use this.
        default:
            return "Object";
    }
}

}  // namespace PublicLib::nrbf
