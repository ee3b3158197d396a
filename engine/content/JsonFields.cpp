/*
 * Backs the header's templates with what needs no template: the path of the value being read, the
 * per-thread reference context, and the forms of vectors, rotations, colours and references.
 * Readers take an output that already holds its default and overwrite just what the JSON supplies,
 * so a refused value leaves that default in place and adds an issue. Nested Scope objects lengthen
 * and shorten one shared path string, which is why an issue can name its place without the path
 * being passed along. References are handed to whichever context is installed on the calling
 * thread.
 */
#include "engine/content/JsonFields.h"

#include "engine/core/Log.h"

namespace engine {

namespace {
// One per thread, so a document read on one thread does not see a context installed on another.
thread_local JsonRefContext* tCurrentRefContext = nullptr;

// JSON pointer escaping: "~" and "/" inside a key.
void AppendKey(std::string& path, std::string_view key) {
    // Key "a/b~c" is appended as "/a~1b~0c". Each source character is looked at once, so the "~"
    // of an escape is not escaped again.
    path += '/';
    for (char c : key) {
        if (c == '~') {
            path += "~0";
        } else if (c == '/') {
            path += "~1";
        } else {
            path += c;
        }
    }
}
}  // namespace

JsonDiagnostics::JsonDiagnostics(std::string file, std::string basePath)
    : file_(std::move(file)), path_(std::move(basePath)) {}

void JsonDiagnostics::Warn(std::string_view message) {
    // Passes a copy of path_, so the move inside WarnWithPath cannot empty the path still in use.
    WarnWithPath(path_, message);
}

void JsonDiagnostics::WarnWithPath(std::string path, std::string_view message) {
    std::string where = path.empty() ? "/" : std::move(path);
    Log::Warning("{}: {}: {}", file_.empty() ? "<json>" : file_, where, message);
    issues_.push_back({std::move(where), std::string(message)});
}

void JsonDiagnostics::WarnKeptDefault(std::string_view message) {
    Warn(message);
    // Warn has just appended the issue, so back() is the one to mark.
    issues_.back().keptDefault = true;
}

void JsonDiagnostics::WarnAt(std::string_view key, std::string_view message) {
    Scope scope(*this, key);
    Warn(message);
}

bool JsonDiagnostics::Has(std::string_view fragment) const {
    for (const JsonIssue& i : issues_) {
        if (i.path.find(fragment) != std::string::npos || i.message.find(fragment) != std::string::npos) {
            return true;
        }
    }
    return false;
}

// Remembers the length, not the text: "/objects" has length 8, grows to "/objects/3" for index 3,
// and is cut back to 8 at the end. Scopes must therefore end in reverse order of their creation.
JsonDiagnostics::Scope::Scope(JsonDiagnostics& d, std::string_view key)
    : d_(d), previousLength_(d.path_.size()) {
    AppendKey(d_.path_, key);
}

JsonDiagnostics::Scope::Scope(JsonDiagnostics& d, std::size_t index)
    : d_(d), previousLength_(d.path_.size()) {
    d_.path_ += '/';
    d_.path_ += std::to_string(index);
}

JsonDiagnostics::Scope::~Scope() {
    d_.path_.resize(previousLength_);
}

JsonRefContext* JsonRefContext::Current() {
    return tCurrentRefContext;
}

// Contexts nest: the one in force is saved before it is replaced, and the destructor puts it back.
// Passing null hides an outer context for a while.
JsonRefContext::Scope::Scope(JsonRefContext* context) : previous_(tCurrentRefContext) {
    tCurrentRefContext = context;
}

JsonRefContext::Scope::~Scope() {
    tCurrentRefContext = previous_;
}

namespace json_detail {

namespace {
constexpr const char* kVecNames[] = {"x", "y", "z", "w"};
constexpr const char* kColorNames[] = {"r", "g", "b", "a"};

bool ReadFloat(const nlohmann::json& j, float& out, JsonDiagnostics& d) {
    return ReadFloating(j, out, d);
}

// An array of `minCount` to `n` numbers, or an object with some of the named members.
bool ReadComponents(const nlohmann::json& j, float* out, int n, int minCount, const char* const* names,
                    JsonDiagnostics& d) {
    if (j.is_array()) {
        // For a colour (3 to 4) an array of 2 or 5 is refused, and for a Vec3 (3 to 3) just 3 will
        // do. The upper bound also protects `values`, so n must not exceed 4.
        if (static_cast<int>(j.size()) < minCount || static_cast<int>(j.size()) > n) {
            d.Warn(minCount == n
                       ? "expected " + std::to_string(n) + " numbers, got " + std::to_string(j.size())
                       : "expected " + std::to_string(minCount) + " to " + std::to_string(n) +
                             " numbers, got " + std::to_string(j.size()));
            return false;
        }
        // Array elements are gathered here first, so one bad element leaves all of `out`
        // untouched: [1, null, 3] changes no component.
        float values[4] = {};
        for (std::size_t i = 0; i < j.size(); ++i) {
            JsonDiagnostics::Scope scope(d, i);
            if (!ReadFloat(j[i], values[i], d)) {
                return false;
            }
        }
        // Copies as many as were given: a colour of three numbers keeps the alpha already in
        // `out`.
        for (std::size_t i = 0; i < j.size(); ++i) {
            out[i] = values[i];
        }
        return true;
    }
    if (j.is_object()) {
        for (auto it = j.begin(); it != j.end(); ++it) {
            int index = -1;
            for (int i = 0; i < n; ++i) {
                if (it.key() == names[i]) {
                    index = i;
                }
            }
            JsonDiagnostics::Scope scope(d, it.key());
            if (index < 0) {
                d.Warn("unknown key");
            } else {
                // Object members stand alone, unlike array elements: a bad one keeps its old value
                // while the others are still stored, and the result is true either way.
                ReadFloat(it.value(), out[index], d);
            }
        }
        return true;
    }
    Mismatch(d, "an array of numbers or an object", j);
    return false;
}

nlohmann::json WriteComponents(const float* v, int n, const char* const* names) {
    nlohmann::json j = nlohmann::json::object();
    for (int i = 0; i < n; ++i) {
        j[names[i]] = WriteFloating(v[i]);
    }
    return j;
}
}  // namespace

void Mismatch(JsonDiagnostics& d, std::string_view expected, const nlohmann::json& j) {
    d.Warn("expected " + std::string(expected) + ", got " + j.type_name());
}

void ReadVec(const nlohmann::json& j, float* out, int n, JsonDiagnostics& d) {
    ReadComponents(j, out, n, n, kVecNames, d);
}

void ReadQuat(const nlohmann::json& j, Quat& out, JsonDiagnostics& d) {
    if (j.is_array()) {
        // Authored rotations are Euler degrees.
        Vec3 euler{0, 0, 0};
        // Converted only when all three angles were read, so a faulty array keeps the old
        // rotation.
        if (ReadComponents(j, &euler.x, 3, 3, kVecNames, d)) {
            out = math::Euler(euler);
        }
        return;
    }
    if (j.is_object()) {
        // Starts from the current value, so members the object leaves out come back unchanged.
        float q[4] = {out.x, out.y, out.z, out.w};
        ReadComponents(j, q, 4, 4, kVecNames, d);
        out.x = q[0];
        out.y = q[1];
        out.z = q[2];
        out.w = q[3];
        return;
    }
    Mismatch(d, "Euler degrees [x, y, z] or {x, y, z, w}", j);
}

void ReadColor(const nlohmann::json& j, Color& out, JsonDiagnostics& d) {
    float c[4] = {out.r, out.g, out.b, out.a};
    ReadComponents(j, c, 4, 3, kColorNames, d);
    out = Color{c[0], c[1], c[2], c[3]};
}

nlohmann::json WriteVec(const float* v, int n) {
    nlohmann::json j = nlohmann::json::array();
    for (int i = 0; i < n; ++i) {
        j.push_back(WriteFloating(v[i]));
    }
    return j;
}

nlohmann::json WriteQuat(const Quat& q) {
    // Exact form: Euler angles would not give the same quaternion back.
    float v[4] = {q.x, q.y, q.z, q.w};
    // The object form matters: ReadQuat takes an array as Euler degrees.
    return WriteComponents(v, 4, kVecNames);
}

nlohmann::json WriteColor(const Color& c) {
    float v[4] = {c.r, c.g, c.b, c.a};
    return WriteComponents(v, 4, kColorNames);
}

void ReadRefThrough(const nlohmann::json& j, std::type_index target, std::function<bool(Object*)> bind,
                    JsonDiagnostics& d) {
    // The context may keep `bind` beyond this call, so what it captures has to stay at the same
    // address until the reference is resolved.
    if (JsonRefContext* ctx = JsonRefContext::Current()) {
        ctx->ReadRef(j, target, std::move(bind), d);
    } else if (!j.is_null()) {
        d.Warn("a reference can only be read inside a scene or template document");
    }
}

nlohmann::json WriteRefThrough(Object* target) {
    if (JsonRefContext* ctx = JsonRefContext::Current()) {
        return ctx->WriteRef(target);
    }
    return nullptr;
}

}  // namespace json_detail
}  // namespace engine
