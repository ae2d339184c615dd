#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/OrderedMap.h"
#include "engine/store/Json.h"

// The one typed door to the preference store. An empty key is never written and always reads the default.
// Every write is saved to disk at once, so a killed process keeps what the player did.
class LocalPrefsHelper {
public:
    // While one lives, writes stay in memory and reach the disk together, in one atomic write, when the
    // outermost ends: a reward and its once-only marker are never stored one without the other.
    class Batch {
    public:
        Batch();
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;
    };

    // Runs `then` once what was written so far is on disk: at once outside a batch, otherwise right after the
    // outermost batch's write (in the order asked). Copies elsewhere (the online record) follow the disk this way,
    // so a process killed in between never leaves them ahead of it.
    static void AfterWrite(std::function<void()> then);

    static void SaveIntData(const std::string& key, int32_t data);
    static int32_t GetIntData(const std::string& key, int32_t defaultValue);
    static void SaveStringData(const std::string& key, const std::string& data);
    static std::string GetStringData(const std::string& key, const std::string& defaultValue);
    static void SaveBoolData(const std::string& key, bool data);
    static bool GetBoolData(const std::string& key);

    // Records take part through ToValue/ReadValue (see engine/store/Json.h).
    template <typename T>
    static void SaveObjectData(const std::string& key, const T& data) {
        using engine::json::ToValue;
        SaveJsonText(key, engine::json::Dump(ToValue(data)));
    }
    // Null, with the error "No such data!", when the stored text is not a record.
    template <typename T>
    static std::optional<T> GetObjectData(const std::string& key) {
        using engine::json::ReadValue;
        auto value = engine::json::Parse(GetStringData(key, ""));
        T out{};
        if (!value || !value->is_object() || !ReadValue(*value, out)) {
            engine::Log::Error("No such data!");
            return std::nullopt;
        }
        return out;
    }
    template <typename T>
    static void SaveListData(const std::string& key, const std::vector<T>& data) {
        SaveJsonText(key, engine::json::Dump(engine::json::ListShape(data)));
    }
    // Empty when nothing is stored; empty with "No such data!" when the stored text does not parse.
    template <typename T>
    static std::vector<T> GetListData(const std::string& key) {
        std::string text = GetStringData(key, "");
        if (text.empty()) return {};
        auto value = engine::json::Parse(text);
        if (!value) {
            engine::Log::Error("No such data!");
            return {};
        }
        auto list = engine::json::ReadListShape<T>(*value);
        return list ? std::move(*list) : std::vector<T>{};
    }
    template <typename K, typename V>
    static void SaveDicData(const std::string& key, const engine::OrderedMap<K, V>& data) {
        SaveJsonText(key, engine::json::Dump(engine::json::DictionaryShape(data)));
    }
    template <typename K, typename V>
    static engine::OrderedMap<K, V> GetDicData(const std::string& key) {
        std::string text = GetStringData(key, "");
        if (text.empty()) return {};
        auto value = engine::json::Parse(text);
        if (!value) {
            engine::Log::Error("No such data!");
            return {};
        }
        auto map = engine::json::ReadDictionaryShape<K, V>(*value);
        return map ? std::move(*map) : engine::OrderedMap<K, V>{};
    }

private:
    static void Write();
    static void SaveJsonText(const std::string& key, const std::string& text);
};
