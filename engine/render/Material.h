// A material: a colour and named float, vector and colour parameters that game code sets.
#pragma once

#include "engine/math/Math.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

// Keeps one main colour plus three separate tables of named floats, vectors and colours, so the
// same name can hold a value in each. Setters insert or overwrite, while a lookup of a missing
// name gives a default and adds nothing. The std::less<> comparator lets lookups search by
// string_view without building a string. Copying a material copies its tables, so the copy changes
// independently.
class Material {
public:
    explicit Material(std::string name = "Default", Color color = Color::White())
        : name_(std::move(name)), color_(color) {}

    const std::string& Name() const { return name_; }
    void SetName(std::string n) { name_ = std::move(n); }
    const Color& GetColor() const { return color_; }
    void SetColor(const Color& c) { color_ = c; }

    bool HasProperty(std::string_view name) const;
    float GetFloat(std::string_view name) const;
    void SetFloat(std::string_view name, float v) { floats_[std::string(name)] = v; }
    Vec4 GetVector(std::string_view name) const;
    void SetVector(std::string_view name, const Vec4& v) { vectors_[std::string(name)] = v; }
    Color GetColor(std::string_view name) const;
    void SetColor(std::string_view name, const Color& c) { colors_[std::string(name)] = c; }

private:
    std::string name_;
    Color color_;
    std::map<std::string, float, std::less<>> floats_;
    std::map<std::string, Vec4, std::less<>> vectors_;
    std::map<std::string, Color, std::less<>> colors_;
};

}  // namespace engine
