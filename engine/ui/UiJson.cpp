/*
 * Reads single properties out of a template's JSON with type checks, and translates between scene
 * objects and the relative paths that name them. The readers share one pattern: look the key up,
 * return quietly if it is absent, report through BadProperty if the value has the wrong form, and
 * write `out` only once the value has passed. PathBelow builds paths in the form that
 * ResolveObjectPath takes apart.
 */
#include "engine/ui/UiJson.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

namespace engine::ui {

namespace {

// -1 marks a character that is no hex digit; ParseHexColor tests for it before combining two
// digits.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

void BadProperty(const char* type, const char* key, const char* want) {
    Log::Error(std::string(type) + ": property '" + key + "' is not " + want + "; default kept");
}

}  // namespace

bool ParseHexColor(std::string_view hex, Color& out) {
    if (!hex.empty() && hex.front() == '#') hex.remove_prefix(1);
    if (hex.size() != 6 && hex.size() != 8) return false;
    // Alpha starts at 1 for the six-digit form. Each pair becomes a byte divided by 255: "#FF8000"
    // gives 255, 128 and 0, so 1, about 0.502 and 0. `out` is assigned after the last pair, so a
    // bad digit near the end leaves no half-written colour.
    float ch[4] = {0, 0, 0, 1};
    for (size_t i = 0; i < hex.size() / 2; ++i) {
        int hi = HexDigit(hex[2 * i]), lo = HexDigit(hex[2 * i + 1]);
        if (hi < 0 || lo < 0) return false;
        ch[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    out = {ch[0], ch[1], ch[2], ch[3]};
    return true;
}

void ReadFloat(const UiJsonValue& props, const char* type, const char* key, float& out) {
    auto it = props.find(key);
    if (it == props.end()) return;
    if (!it->is_number()) return BadProperty(type, key, "a number");
    out = it->get<float>();
}

void ReadInt(const UiJsonValue& props, const char* type, const char* key, int& out) {
    auto it = props.find(key);
    if (it == props.end()) return;
    if (!it->is_number()) return BadProperty(type, key, "a number");
    // A number with a fraction is cut towards zero: 2.9 gives 2 and -2.9 gives -2.
    out = it->is_number_integer() ? it->get<int>() : static_cast<int>(it->get<double>());
}

void ReadBool(const UiJsonValue& props, const char* type, const char* key, bool& out) {
    auto it = props.find(key);
    if (it == props.end()) return;
    if (!it->is_boolean()) return BadProperty(type, key, "true or false");
    out = it->get<bool>();
}

void ReadString(const UiJsonValue& props, const char* type, const char* key, std::string& out) {
    auto it = props.find(key);
    if (it == props.end()) return;
    if (!it->is_string()) return BadProperty(type, key, "a string");
    out = it->get<std::string>();
}

void ReadVec2(const UiJsonValue& props, const char* type, const char* key, Vec2& out) {
    auto it = props.find(key);
    if (it == props.end()) return;
    if (it->is_array() && it->size() == 2 && (*it)[0].is_number() && (*it)[1].is_number()) {
        out = {(*it)[0].get<float>(), (*it)[1].get<float>()};
        return;
    }
    // The contains tests must come first, because operator[] on a const JSON object may not be
    // given a missing key.
    if (it->is_object() && it->contains("x") && it->contains("y") && (*it)["x"].is_number() && (*it)["y"].is_number()) {
        out = {(*it)["x"].get<float>(), (*it)["y"].get<float>()};
        return;
    }
    BadProperty(type, key, "a pair of numbers");
}

void ReadColor(const UiJsonValue& props, const char* type, const char* key, Color& out) {
    auto it = props.find(key);
    if (it == props.end()) return;
    if (it->is_string()) {
        if (!ParseHexColor(it->get<std::string>(), out)) BadProperty(type, key, "a colour");
        return;
    }
    if (it->is_array() && (it->size() == 3 || it->size() == 4)) {
        // A three-element array keeps alpha at 1. The numbers are passed on as written, with no
        // clamp to 0..1.
        float ch[4] = {1, 1, 1, 1};
        for (size_t i = 0; i < it->size(); ++i) {
            if (!(*it)[i].is_number()) return BadProperty(type, key, "a colour");
            ch[i] = (*it)[i].get<float>();
        }
        out = {ch[0], ch[1], ch[2], ch[3]};
        return;
    }
    BadProperty(type, key, "a colour");
}

void ReadEnumIndex(const UiJsonValue& props, const char* type, const char* key, const char* const* names, int count,
                   int& out) {
    auto it = props.find(key);
    if (it == props.end()) return;
    // With three names, index 2 is taken, while 3 and -1 fall through to the error at the end. A
    // number stored as floating point, even 1.0, is not accepted as an index.
    if (it->is_number_integer()) {
        int v = it->get<int>();
        if (v >= 0 && v < count) {
            out = v;
            return;
        }
    } else if (it->is_string()) {
        auto s = it->get<std::string>();
        for (int i = 0; i < count; ++i)
            if (s == names[i]) {
                out = i;
                return;
            }
    }
    BadProperty(type, key, "a known value");
}

SceneObject* ResolveObjectPath(SceneObject* from, std::string_view path) {
    SceneObject* cur = from;
    while (cur && !path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        // Empty parts are skipped, so "a//b" reads as "a/b", and "/a" still starts at `from` and
        // not at a root. When a step below yields null, the loop ends and null is returned.
        if (part.empty() || part == ".") continue;
        if (part == "..") {
            cur = cur->parent();
            continue;
        }
        cur = cur->Find(part);
    }
    return cur;
}

std::string PathBelow(const SceneObject* owner, const SceneObject* target) {
    if (!owner || !target) return {};
    if (owner == target) return ".";
    std::string path;
    // Climbs from the target and puts each name in front: for c inside b inside the owner, "c"
    // becomes "b/c". Running out of parents without meeting the owner gives the empty string.
    for (const SceneObject* o = target; o; o = o->parent()) {
        if (o == owner) return path;
        path = path.empty() ? o->name() : o->name() + "/" + path;
    }
    return {};
}

}  // namespace engine::ui
