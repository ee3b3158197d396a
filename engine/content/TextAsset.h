// A text resource (a table, a list) loaded by path; components refer to it with Ref<TextAsset>.
#pragma once

#include "engine/core/Object.h"

#include <string>

namespace engine {

class TextAsset final : public Object {
public:
    TextAsset(std::string name, std::string text) : name_(std::move(name)), text_(std::move(text)) {}

    std::string TypeName() const override { return "TextAsset"; }
    // The file name without folder and extension.
    const std::string& Name() const { return name_; }
    const std::string& Text() const { return text_; }

private:
    std::string name_;
    std::string text_;
};

}  // namespace engine
