// The error a deserialiser throws for input it refuses (malformed, cut short, of another type, too large).
#pragma once

#include <stdexcept>
#include <string>

namespace PublicLib {

class SerializationException : public std::runtime_error {
public:
    explicit SerializationException(const std::string& what) : std::runtime_error(what) {}
};

}  // namespace PublicLib
