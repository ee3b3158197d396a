// Deep copy of described fields, as Instantiate does it: records and shared records are copied, not
// shared, and every Ref that points into the copied tree is pointed at its copy.
#pragma once

#include "engine/content/JsonFields.h"
#include "engine/core/Ref.h"

#include <unordered_map>
#include <vector>

namespace engine {

// Original identity -> its copy, for every object and component of a copied tree.
using RefRemap = std::unordered_map<InstanceId, Object*>;

namespace copy_detail {

template <class T>
struct IsConstShared : std::false_type {};
template <class T>
struct IsConstShared<std::shared_ptr<const T>> : std::true_type {};

template <class T>
void CopyValue(const T& from, T& to, const RefRemap& remap);

template <reflect::Record T>
void CopyFields(const T& from, T& to, const RefRemap& remap) {
    std::vector<const void*> source;
    from.VisitFields([&](const char*, const auto& field) { source.push_back(&field); });
    std::size_t i = 0;
    to.VisitFields([&](const char*, auto& field) {
        using F = std::remove_cvref_t<decltype(field)>;
        CopyValue(*static_cast<const F*>(source[i++]), field, remap);
    });
}

template <class T>
void CopyValue(const T& from, T& to, const RefRemap& remap) {
    if constexpr (json_detail::IsRef<T>::value) {
        using Target = std::remove_cvref_t<decltype(*from.Get())>;
        auto it = remap.find(from.Id());
        to = it == remap.end() ? from : Ref<Target>(dynamic_cast<Target*>(it->second));
    } else if constexpr (IsConstShared<T>::value) {
        to = from;  // a read-only asset (a controller, say) is shared, not copied
    } else if constexpr (json_detail::IsSharedPtr<T>::value) {
        if (!from) {
            to.reset();
        } else {
            auto p = std::make_shared<typename T::element_type>();
            CopyValue(*from, *p, remap);
            to = std::move(p);
        }
    } else if constexpr (json_detail::IsOptional<T>::value) {
        if (!from) {
            to.reset();
        } else {
            to.emplace();
            CopyValue(*from, *to, remap);
        }
    } else if constexpr (std::is_same_v<T, std::vector<bool>>) {
        to = from;
    } else if constexpr (json_detail::IsVector<T>::value) {
        to.clear();
        to.resize(from.size());
        for (std::size_t i = 0; i < from.size(); ++i) {
            CopyValue(from[i], to[i], remap);
        }
    } else if constexpr (json_detail::IsMap<T>::value) {
        to.clear();
        for (const auto& [key, value] : from) {
            CopyValue(value, to[key], remap);
        }
    } else if constexpr (reflect::Record<T>) {
        // Field by field, so references and shared records inside are handled too.
        copy_detail::CopyFields(from, to, remap);
    } else {
        to = from;
    }
}

}  // namespace copy_detail

// Copies every described field of `from` into `to`, remapping references through `remap`.
template <reflect::Record T>
void CopyFields(const T& from, T& to, const RefRemap& remap) {
    copy_detail::CopyFields(from, to, remap);
}

}  // namespace engine
