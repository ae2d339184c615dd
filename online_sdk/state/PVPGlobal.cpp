#include "online_sdk/state/PVPGlobal.h"

#include "online_sdk/toolkit/Config.h"

namespace pvpsdk {

void PVPGlobal::Init(const std::string& appKey)
{
    Config::SetAppKeyAndUri(appKey, Config::UriForKey(appKey));
}

std::vector<std::uint64_t> PVPGlobal::AppPlayerInfoIds()
{
    std::lock_guard lock(s_infosLock);
    std::vector<std::uint64_t> ids;
    ids.reserve(s_appPlayerInfos.size());
    for (const auto& [id, info] : s_appPlayerInfos) {
        ids.push_back(id);
    }
    return ids;
}

void PVPGlobal::SetAppPlayerInfo(const AppPlayerInfo& info)
{
    std::lock_guard lock(s_infosLock);
    s_appPlayerInfos[info.playerId] = info;
}

void PVPGlobal::ClearAppPlayerInfos()
{
    std::lock_guard lock(s_infosLock);
    s_appPlayerInfos.clear();
}

std::optional<AppPlayerInfo> PVPGlobal::FindAppPlayerInfo(std::uint64_t playerId)
{
    std::lock_guard lock(s_infosLock);
    if (auto it = s_appPlayerInfos.find(playerId); it != s_appPlayerInfos.end()) {
        return it->second;
    }
    return std::nullopt;
}

}  // namespace pvpsdk
