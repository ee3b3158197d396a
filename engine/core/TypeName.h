// Readable class names for logs: the demangled name without its namespaces.
#pragma once

#include <string>
#include <typeinfo>

namespace engine {

std::string ShortTypeName(const std::type_info& type);

}  // namespace engine
