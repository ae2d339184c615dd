#pragma once

#include <google/protobuf/message.h>

#include <concepts>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "online_sdk/core/ProtoCodec.h"

namespace pvpsdk {

// Files of the SDK's writable folder and the UTC clock. `path` empty means the writable folder;
// otherwise it ends in "/".
class Toolkit {
public:
    static std::string GetWritablePath();
    static void SetWritablePathForTests(std::string path);

    // Writes through name + ".tmp" and a rename, so a reader sees the old or the new file whole.
    // Writes the bytes to a temporary file of the given mode, flushes it to the disk and renames
    // it over the file: a reader finds the old file or the whole new one. False when any step
    // failed (a full disk, a folder that cannot be made); the old file is then left as it was.
    static bool WriteWhole(const std::string& fullName, std::string_view bytes, unsigned mode);
    static std::string SaveFile(const std::string& name, std::string_view bytes, const std::string& path = {});
    template <class T>
    requires std::derived_from<T, google::protobuf::Message>
    static std::string SaveFile(const std::string& name, const T& record, const std::string& path = {}) {
        return SaveFile(name, ProtoCodec::Serialize(record), path);
    }
    // Appends, making the folder and file when missing; false when the write failed.
    static bool AppendFile(const std::string& name, std::string_view text, const std::string& path = {});
    static std::string LoadFile(const std::string& name, const std::string& path = {});
    template <class T>
    requires std::derived_from<T, google::protobuf::Message>
    static std::optional<T> LoadFile(const std::string& name, const std::string& path = {}) {
        const std::string bytes = LoadFile(name, path);
        if (bytes.empty()) {
            return std::nullopt;
        }
        return ProtoCodec::Parse<T>(bytes);
    }
    static void DeleteFile(const std::string& name, const std::string& path = {});
    static bool FileExists(const std::string& name, const std::string& path = {});

    static std::int64_t GetTimeStamp();  // milliseconds since 1970 UTC
    static std::int32_t GetUnixTime();   // seconds since 1970 UTC
    static std::string GetDateTime();    // UTC time of day, "HH:MM:SS"
    static std::string FullName(const std::string& name, const std::string& path);
};

}  // namespace pvpsdk
