// JSON read and write of described records (SB_RECORD): every field by its name, base fields first.
// Reading is forgiving: a missing key keeps the member's default, and an unknown key or a value of
// the wrong kind is reported through JsonDiagnostics (file and JSON path) and skipped. JSON has no
// inf or NaN: a floating member that is not finite is written as null, and null or a number past the
// member's range reads as its default with a warning that leaves the document readable.
//
// Supported fields: bool, integers, floating types, std::string, enums (their integer value, or a
// name when JsonEnumNames<E> is given), std::vector, std::optional (JSON null = none), std::map and
// std::unordered_map with string, integer or enum keys, std::set and std::unordered_set,
// std::shared_ptr of a record (null allowed), nested records, Vec2/Vec3/Vec4, Quat, Color,
// nlohmann::json as it stands, and engine::Ref<T> (needs a JsonRefContext, see below).
// Other types can take part by specialising JsonTraits<T> with static Read and Write.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"
#include "engine/reflect/Fields.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

namespace engine {

struct JsonIssue {
    std::string path;  // JSON pointer, e.g. "/objects/3/components/0/fSpeed"
    std::string message;
    bool keptDefault = false;  // a value JSON cannot hold read as the default: the document is still good
};

// Collects what was wrong while reading one document, and logs each finding as a warning.
class JsonDiagnostics {
public:
    JsonDiagnostics() = default;
    explicit JsonDiagnostics(std::string file, std::string basePath = {});

    const std::string& File() const { return file_; }
    // The JSON pointer of the value being read.
    const std::string& Path() const { return path_; }
    // Logs "<file>: <path>: <message>" as a warning and keeps it.
    void Warn(std::string_view message);
    // As Warn, for the member `key` of the current value.
    void WarnAt(std::string_view key, std::string_view message);
    // As Warn, at a path noted earlier (references are checked after the document is read).
    void WarnWithPath(std::string path, std::string_view message);
    // As Warn, for a value read as the member's default because JSON has no form for it.
    void WarnKeptDefault(std::string_view message);

    const std::vector<JsonIssue>& Issues() const { return issues_; }
    bool Clean() const { return issues_.empty(); }
    // True when some issue's path or message contains the fragment.
    bool Has(std::string_view fragment) const;

    // Steps into a member or an array element for as long as it lives.
    class Scope {
    public:
        Scope(JsonDiagnostics& d, std::string_view key);
        Scope(JsonDiagnostics& d, std::size_t index);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        JsonDiagnostics& d_;
        std::size_t previousLength_;
    };

private:
    std::string file_;
    std::string path_;
    std::vector<JsonIssue> issues_;
};

// Hook for types outside this list: specialise with
//   static void Read(const nlohmann::json&, T&, JsonDiagnostics&);  static nlohmann::json Write(const T&);
template <class T, class Enable = void>
struct JsonTraits;

// Optional names for an enum, so JSON may say "Run" instead of 2. Specialise with
//   static constexpr std::pair<E, std::string_view> kNames[] = {{E::Idle, "Idle"}, ...};
// Values are still written as integers.
template <class E>
struct JsonEnumNames;

// While a scene or template document is read or written, references to objects become paths. The
// content loader installs one of these (Scope); without one a reference reads as empty with a warning
// and writes as null.
class JsonRefContext {
public:
    virtual ~JsonRefContext() = default;
    // `bind` stores the object that `value` names once it is known; it returns false when that object
    // has no part of the field's type. The context may call it later, once the document is built.
    // `target` is the field's target type (GameObject, a component type, TextAsset).
    virtual void ReadRef(const nlohmann::json& value, std::type_index target,
                         std::function<bool(Object*)> bind, JsonDiagnostics& diag) = 0;
    virtual nlohmann::json WriteRef(Object* target) = 0;

    static JsonRefContext* Current();

    class Scope {
    public:
        explicit Scope(JsonRefContext* context);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        JsonRefContext* previous_;
    };
};

namespace json_detail {

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};

template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};

template <class T>
struct IsSharedPtr : std::false_type {};
template <class T>
struct IsSharedPtr<std::shared_ptr<T>> : std::true_type {};

template <class T>
struct IsMap : std::false_type {};
template <class K, class V, class C, class A>
struct IsMap<std::map<K, V, C, A>> : std::true_type {};
template <class K, class V, class H, class E, class A>
struct IsMap<std::unordered_map<K, V, H, E, A>> : std::true_type {};

template <class T>
struct IsSet : std::false_type {};
template <class K, class C, class A>
struct IsSet<std::set<K, C, A>> : std::true_type {};
template <class K, class H, class E, class A>
struct IsSet<std::unordered_set<K, H, E, A>> : std::true_type {};

template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {};

template <class T>
concept HasTraits = requires(const nlohmann::json& j, T& t, const T& ct, JsonDiagnostics& d) {
    JsonTraits<T>::Read(j, t, d);
    { JsonTraits<T>::Write(ct) } -> std::convertible_to<nlohmann::json>;
};

template <class E>
concept HasEnumNames = requires {
    JsonEnumNames<E>::kNames;
};

template <class T>
inline constexpr bool kAlwaysFalse = false;

// Non-template pieces, in JsonFields.cpp.
void Mismatch(JsonDiagnostics& d, std::string_view expected, const nlohmann::json& j);
void ReadVec(const nlohmann::json& j, float* out, int n, JsonDiagnostics& d);
void ReadQuat(const nlohmann::json& j, Quat& out, JsonDiagnostics& d);
void ReadColor(const nlohmann::json& j, Color& out, JsonDiagnostics& d);
nlohmann::json WriteVec(const float* v, int n);
nlohmann::json WriteQuat(const Quat& q);
nlohmann::json WriteColor(const Color& c);
void ReadRefThrough(const nlohmann::json& j, std::type_index target, std::function<bool(Object*)> bind,
                    JsonDiagnostics& d);
nlohmann::json WriteRefThrough(Object* target);

// A double that rounds to a finite F: below the largest F plus half its last step.
template <class F>
bool FitsFloating(double v) {
    if (!std::isfinite(v)) {
        return false;
    }
    if constexpr (std::numeric_limits<F>::max() < std::numeric_limits<double>::max()) {
        const auto top = static_cast<double>(std::numeric_limits<F>::max());
        const double step = top - static_cast<double>(std::nextafter(std::numeric_limits<F>::max(), F{0}));
        return std::abs(v) < top + step / 2;
    }
    return true;
}

// A floating member: null (how a non-finite value is written) or a number past its range keeps `out`.
template <class F>
bool ReadFloating(const nlohmann::json& j, F& out, JsonDiagnostics& d) {
    if (!j.is_number() && !j.is_null()) {
        Mismatch(d, "a number", j);
        return false;
    }
    const double v = j.is_null() ? std::numeric_limits<double>::quiet_NaN() : j.get<double>();
    if (!FitsFloating<F>(v)) {
        d.WarnKeptDefault("no finite number in range (" + j.dump() + "), kept the default");
        return false;
    }
    out = static_cast<F>(v);
    return true;
}

template <class F>
nlohmann::json WriteFloating(F v) {
    return std::isfinite(v) ? nlohmann::json(v) : nlohmann::json(nullptr);
}

template <class I, class V>
void StoreInRange(V v, I& out, JsonDiagnostics& d) {
    if (std::in_range<I>(v)) {
        out = static_cast<I>(v);
    } else {
        d.Warn("value " + std::to_string(v) + " is out of range");
    }
}

template <class I>
void ReadInteger(const nlohmann::json& j, I& out, JsonDiagnostics& d) {
    if (j.is_number_unsigned()) {
        StoreInRange(j.get<std::uint64_t>(), out, d);
    } else if (j.is_number_integer()) {
        StoreInRange(j.get<std::int64_t>(), out, d);
    } else if (j.is_number_float()) {
        d.Warn("expected a whole number, got " + j.dump());
    } else {
        Mismatch(d, "a whole number", j);
    }
}

// Map keys are JSON member names; integer and enum keys are written in decimal.
template <class K>
bool ReadKey(const std::string& text, K& key, JsonDiagnostics& d) {
    if constexpr (std::is_same_v<K, std::string>) {
        key = text;
        return true;
    } else if constexpr (std::is_enum_v<K> || std::is_integral_v<K>) {
        using I = typename std::conditional_t<std::is_enum_v<K>, std::underlying_type<K>,
                                              std::type_identity<K>>::type;
        I v{};
        auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
        if (ec != std::errc{} || end != text.data() + text.size()) {
            d.WarnAt(text, "key is not a whole number in range");
            return false;
        }
        key = static_cast<K>(v);
        return true;
    } else {
        static_assert(kAlwaysFalse<K>, "map keys must be strings, integers or enums");
    }
}

template <class K>
std::string WriteKey(const K& key) {
    if constexpr (std::is_same_v<K, std::string>) {
        return key;
    } else if constexpr (std::is_enum_v<K>) {
        return std::to_string(static_cast<std::underlying_type_t<K>>(key));
    } else {
        return std::to_string(key);
    }
}

template <class T>
void Read(const nlohmann::json& j, T& out, JsonDiagnostics& d);
template <class T>
nlohmann::json Write(const T& v);

// Reads the described fields of `out` from the members of `j`; members named in `skip` are the
// caller's (e.g. a component's "type") and are not reported as unknown.
template <reflect::Record T>
void ReadFields(const nlohmann::json& j, T& out, JsonDiagnostics& d,
                std::span<const std::string_view> skip = {}) {
    if (!j.is_object()) {
        Mismatch(d, "an object", j);
        return;
    }
    std::vector<std::string_view> known(skip.begin(), skip.end());
    out.VisitFields([&](const char* name, auto& field) {
        known.emplace_back(name);
        auto it = j.find(name);
        if (it == j.end()) {
            return;
        }
        JsonDiagnostics::Scope scope(d, name);
        json_detail::Read(*it, field, d);
    });
    for (auto it = j.begin(); it != j.end(); ++it) {
        bool isKnown = false;
        for (std::string_view k : known) {
            isKnown = isKnown || k == it.key();
        }
        if (!isKnown) {
            d.WarnAt(it.key(), "unknown key");
        }
    }
}

template <reflect::Record T>
nlohmann::json WriteFields(const T& v) {
    nlohmann::json j = nlohmann::json::object();
    v.VisitFields([&](const char* name, const auto& field) { j[name] = json_detail::Write(field); });
    return j;
}

template <class T>
void Read(const nlohmann::json& j, T& out, JsonDiagnostics& d) {
    if constexpr (HasTraits<T>) {
        JsonTraits<T>::Read(j, out, d);
    } else if constexpr (std::is_same_v<T, nlohmann::json>) {
        out = j;
    } else if constexpr (std::is_same_v<T, bool>) {
        if (j.is_boolean()) {
            out = j.get<bool>();
        } else {
            Mismatch(d, "true or false", j);
        }
    } else if constexpr (std::is_integral_v<T>) {
        ReadInteger(j, out, d);
    } else if constexpr (std::is_floating_point_v<T>) {
        ReadFloating(j, out, d);
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (j.is_string()) {
            out = j.get<std::string>();
        } else {
            Mismatch(d, "a string", j);
        }
    } else if constexpr (std::is_enum_v<T>) {
        if constexpr (HasEnumNames<T>) {
            if (j.is_string()) {
                for (const auto& [value, name] : JsonEnumNames<T>::kNames) {
                    if (name == j.get_ref<const std::string&>()) {
                        out = value;
                        return;
                    }
                }
                d.Warn("unknown name " + j.dump());
                return;
            }
        }
        std::underlying_type_t<T> v = static_cast<std::underlying_type_t<T>>(out);
        if (j.is_number_integer()) {
            ReadInteger(j, v, d);
            out = static_cast<T>(v);
        } else {
            Mismatch(d, HasEnumNames<T> ? "a whole number or a name" : "a whole number", j);
        }
    } else if constexpr (std::is_same_v<T, Vec2> || std::is_same_v<T, Vec3> || std::is_same_v<T, Vec4>) {
        ReadVec(j, &out.x, static_cast<int>(T::length()), d);
    } else if constexpr (std::is_same_v<T, Quat>) {
        ReadQuat(j, out, d);
    } else if constexpr (std::is_same_v<T, Color>) {
        ReadColor(j, out, d);
    } else if constexpr (IsOptional<T>::value) {
        if (j.is_null()) {
            out.reset();
        } else {
            if (!out) {
                out.emplace();
            }
            json_detail::Read(j, *out, d);
        }
    } else if constexpr (IsSharedPtr<T>::value) {
        if (j.is_null()) {
            out.reset();
        } else {
            auto p = std::make_shared<typename T::element_type>();
            json_detail::Read(j, *p, d);
            out = std::move(p);
        }
    } else if constexpr (IsVector<T>::value) {
        if (!j.is_array()) {
            Mismatch(d, "an array", j);
            return;
        }
        // Elements are read in place: a reference field keeps its address until it is resolved.
        out.clear();
        out.resize(j.size());
        for (std::size_t i = 0; i < j.size(); ++i) {
            JsonDiagnostics::Scope scope(d, i);
            if constexpr (std::is_same_v<typename T::value_type, bool>) {
                bool b = out[i];  // std::vector<bool> hands out proxies
                json_detail::Read(j[i], b, d);
                out[i] = b;
            } else {
                json_detail::Read(j[i], out[i], d);
            }
        }
    } else if constexpr (IsSet<T>::value) {
        if (!j.is_array()) {
            Mismatch(d, "an array", j);
            return;
        }
        out.clear();
        for (std::size_t i = 0; i < j.size(); ++i) {
            JsonDiagnostics::Scope scope(d, i);
            typename T::value_type v{};
            json_detail::Read(j[i], v, d);
            out.insert(std::move(v));
        }
    } else if constexpr (IsMap<T>::value) {
        if (!j.is_object()) {
            Mismatch(d, "an object", j);
            return;
        }
        out.clear();
        for (auto it = j.begin(); it != j.end(); ++it) {
            typename T::key_type key{};
            if (!ReadKey(it.key(), key, d)) {
                continue;
            }
            JsonDiagnostics::Scope scope(d, it.key());
            json_detail::Read(it.value(), out[key], d);
        }
    } else if constexpr (IsRef<T>::value) {
        using Target = std::remove_cvref_t<decltype(*out.Get())>;
        if (j.is_null()) {
            out.Reset();
            return;
        }
        ReadRefThrough(
            j, typeid(Target),
            [&out](Object* o) {
                Target* t = nullptr;
                if constexpr (std::is_same_v<Target, GameObject>) {
                    auto* c = dynamic_cast<Component*>(o);
                    t = c ? c->gameObject() : dynamic_cast<GameObject*>(o);
                } else if constexpr (std::is_base_of_v<Component, Target>) {
                    auto* g = dynamic_cast<GameObject*>(o);
                    t = g ? g->GetComponent<Target>() : dynamic_cast<Target*>(o);
                } else {
                    t = dynamic_cast<Target*>(o);
                }
                if (!t) {
                    return false;
                }
                out = Ref<Target>(t);
                return true;
            },
            d);
    } else if constexpr (reflect::Record<T>) {
        ReadFields(j, out, d);
    } else {
        static_assert(kAlwaysFalse<T>, "this field type has no JSON form; add a JsonTraits specialisation");
    }
}

template <class T>
nlohmann::json Write(const T& v) {
    if constexpr (HasTraits<T>) {
        return JsonTraits<T>::Write(v);
    } else if constexpr (std::is_same_v<T, nlohmann::json>) {
        return v;
    } else if constexpr (std::is_floating_point_v<T>) {
        return WriteFloating(v);
    } else if constexpr (std::is_same_v<T, bool> || std::is_integral_v<T> || std::is_same_v<T, std::string>) {
        return nlohmann::json(v);
    } else if constexpr (std::is_enum_v<T>) {
        return nlohmann::json(static_cast<std::underlying_type_t<T>>(v));
    } else if constexpr (std::is_same_v<T, Vec2> || std::is_same_v<T, Vec3> || std::is_same_v<T, Vec4>) {
        return WriteVec(&v.x, static_cast<int>(T::length()));
    } else if constexpr (std::is_same_v<T, Quat>) {
        return WriteQuat(v);
    } else if constexpr (std::is_same_v<T, Color>) {
        return WriteColor(v);
    } else if constexpr (IsOptional<T>::value || IsSharedPtr<T>::value) {
        return v ? json_detail::Write(*v) : nlohmann::json(nullptr);
    } else if constexpr (IsVector<T>::value || IsSet<T>::value) {
        nlohmann::json j = nlohmann::json::array();
        for (const auto& e : v) {
            j.push_back(json_detail::Write(e));
        }
        return j;
    } else if constexpr (IsMap<T>::value) {
        nlohmann::json j = nlohmann::json::object();
        for (const auto& [key, value] : v) {
            j[WriteKey(key)] = json_detail::Write(value);
        }
        return j;
    } else if constexpr (IsRef<T>::value) {
        return WriteRefThrough(v.Get());
    } else if constexpr (reflect::Record<T>) {
        return WriteFields(v);
    } else {
        static_assert(kAlwaysFalse<T>, "this field type has no JSON form; add a JsonTraits specialisation");
    }
}

}  // namespace json_detail

// Reads `out` from `j`; what cannot be read is reported to `diag` and left as it was.
template <class T>
void FromJson(const nlohmann::json& j, T& out, JsonDiagnostics& diag) {
    json_detail::Read(j, out, diag);
}

template <class T>
nlohmann::json ToJson(const T& value) {
    return json_detail::Write(value);
}

}  // namespace engine
