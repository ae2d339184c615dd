/*
 * Converts between JSON text, JSON values and C++ scalars on top of nlohmann's library. Parse
 * turns the library's exceptions into an empty result, and the ReadValue overloads check a value's
 * type before taking it, reporting a mismatch by returning false. Floats pass through their
 * shortest decimal digits in both directions, so FromFloat and the float reader belong together.
 */
#include "engine/store/Json.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace engine::json {

std::optional<Value> Parse(std::string_view text, std::string* error) {
    try {
        return Value::parse(text.begin(), text.end());
    } catch (const nlohmann::json::exception& e) {
        if (error) *error = e.what();
        return std::nullopt;
    }
}

std::string Dump(const Value& value, int indent) {
    // The replace handler substitutes bad UTF-8, where the library's default would throw.
    return value.dump(indent, ' ', false, Value::error_handler_t::replace);
}

Value FromFloat(float f) {
    if (!std::isfinite(f)) return Value();
    // The float's shortest digits, read as a double: the double then prints with those same digits.
    char buf[64];
    // For 0.1f this gives the digits 0.1, while a plain cast to double would print as
    // 0.10000000149011612. One byte is held back for the terminator, which to_chars does not
    // write.
    auto res = std::to_chars(buf, buf + sizeof buf - 1, f);
    *res.ptr = '\0';
    return Value(std::strtod(buf, nullptr));
}

bool ReadValue(const Value& v, bool& out) {
    if (!v.is_boolean()) return false;
    out = v.get<bool>();
    return true;
}

namespace {

template <typename T>
bool ReadInteger(const Value& v, T& out) {
    // Must come first, since is_number_integer is also true for unsigned values and reading a huge
    // one as int64_t would wrap. 3000000000 is refused for int32_t but fits uint32_t.
    if (v.is_number_unsigned()) {
        uint64_t u = v.get<uint64_t>();
        if (u > static_cast<uint64_t>(std::numeric_limits<T>::max())) return false;
        out = static_cast<T>(u);
        return true;
    }
    if (v.is_number_integer()) {
        int64_t i = v.get<int64_t>();
        if constexpr (std::is_unsigned_v<T>) {
            // The sign is tested before the cast, because -1 would become the largest uint64_t and
            // pass the limit.
            if (i < 0 || static_cast<uint64_t>(i) > static_cast<uint64_t>(std::numeric_limits<T>::max())) return false;
        } else {
            if (i < static_cast<int64_t>(std::numeric_limits<T>::min()) ||
                i > static_cast<int64_t>(std::numeric_limits<T>::max()))
                return false;
        }
        out = static_cast<T>(i);
        return true;
    }
    // Floating-point numbers are refused even when whole, such as 5.0.
    return false;
}

}  // namespace

bool ReadValue(const Value& v, int32_t& out) { return ReadInteger(v, out); }
bool ReadValue(const Value& v, uint32_t& out) { return ReadInteger(v, out); }
bool ReadValue(const Value& v, int64_t& out) { return ReadInteger(v, out); }
bool ReadValue(const Value& v, uint64_t& out) { return ReadInteger(v, out); }

bool ReadValue(const Value& v, float& out) {
    if (!v.is_number()) return false;
    if (!v.is_number_float()) {
        out = static_cast<float>(v.get<double>());
        return true;
    }
    // Through the double's shortest digits: casting the double would round twice, and a few floats
    // (7.038531e-26 is one) would then read back one step off.
    char buf[64];
    double d = v.get<double>();
    auto res = std::to_chars(buf, buf + sizeof buf, d);
    float f = 0;
    // If the digits do not parse as a float in range, the double is cast directly.
    if (std::from_chars(buf, res.ptr, f).ec != std::errc()) f = static_cast<float>(d);
    out = f;
    return true;
}

bool ReadValue(const Value& v, double& out) {
    if (!v.is_number()) return false;
    out = v.get<double>();
    return true;
}

bool ReadValue(const Value& v, std::string& out) {
    if (!v.is_string()) return false;
    out = v.get<std::string>();
    return true;
}

// Accepts any value, null included, so a record can keep raw JSON.
bool ReadValue(const Value& v, Value& out) {
    out = v;
    return true;
}

}  // namespace engine::json
