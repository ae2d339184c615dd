#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/OrderedMap.h"

// JSON of plain records, with members in declared order.
//
// Writing: Write(obj, "member", value) for each member in declaration order. 64-bit integers are kept exact;
// a float is written with the fewest digits that read back as the same float. Strings that are not valid UTF-8
// are written with U+FFFD in place of the bad bytes.
// Reading is tolerant: Read(obj, "member", field) leaves the field as it was when the member is missing or
// has an unusable type, and members the record does not know are ignored.
// A record type takes part by giving, in its own namespace, `Value ToValue(const R&)` and
// `bool ReadValue(const Value&, R&)` (found by argument-dependent lookup); vectors of records then work too.
namespace engine::json {

using Value = nlohmann::ordered_json;

// Null on a syntax error (with the parser's message in *error when asked).
std::optional<Value> Parse(std::string_view text, std::string* error = nullptr);
// Compact when indent < 0. Never throws.
std::string Dump(const Value& value, int indent = -1);

// The shortest decimal that reads back as `f`, as a JSON number. NaN and infinities become null.
Value FromFloat(float f);

inline Value ToValue(bool v) { return Value(v); }
inline Value ToValue(int32_t v) { return Value(v); }
inline Value ToValue(uint32_t v) { return Value(v); }
inline Value ToValue(int64_t v) { return Value(v); }
inline Value ToValue(uint64_t v) { return Value(v); }
inline Value ToValue(float v) { return FromFloat(v); }
inline Value ToValue(double v) { return Value(v); }
inline Value ToValue(const std::string& v) { return Value(v); }
inline Value ToValue(const char* v) { return Value(v); }
inline Value ToValue(const Value& v) { return v; }

// Each answers false (and leaves `out` alone) when the value has another type or is out of range.
bool ReadValue(const Value& v, bool& out);
bool ReadValue(const Value& v, int32_t& out);
bool ReadValue(const Value& v, uint32_t& out);
bool ReadValue(const Value& v, int64_t& out);
bool ReadValue(const Value& v, uint64_t& out);
bool ReadValue(const Value& v, float& out);
bool ReadValue(const Value& v, double& out);
bool ReadValue(const Value& v, std::string& out);
bool ReadValue(const Value& v, Value& out);

template <typename T>
Value ToValue(const std::vector<T>& list) {
    Value arr = Value::array();
    for (const auto& item : list) arr.push_back(ToValue(item));
    return arr;
}

// An array reads element by element; an element of the wrong type reads as a default T.
template <typename T>
bool ReadValue(const Value& v, std::vector<T>& out) {
    if (!v.is_array()) return false;
    std::vector<T> list;
    list.reserve(v.size());
    for (const auto& item : v) {
        T element{};
        ReadValue(item, element);
        list.push_back(std::move(element));
    }
    out = std::move(list);
    return true;
}

template <typename T>
void Write(Value& object, std::string_view member, const T& value) {
    object[std::string(member)] = ToValue(value);
}

template <typename T>
void Read(const Value& object, std::string_view member, T& field) {
    if (!object.is_object()) return;
    auto it = object.find(std::string(member));
    if (it == object.end()) return;
    ReadValue(*it, field);
}

// Lists saved as {"target":[...]}.
template <typename T>
Value ListShape(const std::vector<T>& list) {
    Value obj = Value::object();
    obj["target"] = ToValue(list);
    return obj;
}
// Null when the value is not an object; an empty list when "target" is missing or not an array.
template <typename T>
std::optional<std::vector<T>> ReadListShape(const Value& v) {
    if (!v.is_object()) return std::nullopt;
    std::vector<T> list;
    Read(v, "target", list);
    return list;
}

// Dictionaries saved as {"keys":[...],"values":[...]}, pairs in the map's order.
template <typename K, typename V>
Value DictionaryShape(const OrderedMap<K, V>& map) {
    Value keys = Value::array(), values = Value::array();
    for (const auto& [k, val] : map) {
        keys.push_back(ToValue(k));
        values.push_back(ToValue(val));
    }
    Value obj = Value::object();
    obj["keys"] = std::move(keys);
    obj["values"] = std::move(values);
    return obj;
}
// The first n pairs, n being the shorter list's length. Null when the value is not an object or a key repeats.
template <typename K, typename V>
std::optional<OrderedMap<K, V>> ReadDictionaryShape(const Value& v) {
    if (!v.is_object()) return std::nullopt;
    std::vector<K> keys;
    std::vector<V> values;
    Read(v, "keys", keys);
    Read(v, "values", values);
    OrderedMap<K, V> map;
    size_t n = keys.size() < values.size() ? keys.size() : values.size();
    for (size_t i = 0; i < n; ++i)
        if (!map.TryAdd(keys[i], std::move(values[i]))) return std::nullopt;
    return map;
}

}  // namespace engine::json
