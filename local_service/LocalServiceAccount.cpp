// The account side of the local service over HTTP: profile lookups, account updates and the leaderboard pages.
#include <algorithm>
#include <cstdio>

#include "local_service/GameWire.h"
#include "local_service/LocalService.h"
#include "local_service/ServiceFrame.h"

namespace localservice {

using namespace detail;
using namespace wire;

// Answers signed HTTP form requests on behalf of one logged-in player. HandleAccountHttp finds a
// handler by path, takes the lock, checks session, checksum and once in that order, then decodes
// the request body and runs the handler with the caller's id and profile. The handlers work on the
// shared profiles, scores and friends while that lock is held, and take none themselves. Failures
// travel as a code in the reply body; the HTTP status stays 200.
const std::map<std::string, LocalService::AccountHandler, std::less<>>& LocalService::AccountHandlers() {
    // Built on the first call and shared by later ones. HandleAccountHttp matches the path exactly
    // against these keys, so a new request needs a row here to be reached.
    static const std::map<std::string, AccountHandler, std::less<>> handlers = {
        {"User/UpdateInfo", &LocalService::OnUpdateInfo},
        {"Social/GetAppInfo", &LocalService::OnGetAppInfo},
        {"Social/SearchStranger", &LocalService::OnSearchStranger},
        {"Leaderboard/GetList", &LocalService::OnLeaderboardList},
    };
    return handlers;
}

std::optional<HttpReplyOut> LocalService::HandleAccountHttp(const std::string& path,
                                                            const std::map<std::string, std::string>& form) {
    const auto& handlers = AccountHandlers();
    const auto handler = handlers.find(path);
    // An empty optional tells the caller that the path is none of these requests, which is
    // different from a reply that carries an error code.
    if (handler == handlers.end()) {
        return std::nullopt;
    }
    std::lock_guard lock(m_lock);
    // A field that was not sent reads as an empty string, so missing and empty input take the same
    // way through the checks below.
    const auto field = [&](const char* key) {
        auto it = form.find(key);
        return it == form.end() ? std::string() : it->second;
    };
    Session* session = FindSession(field("token"));
    if (session == nullptr) {
        return HttpReplyOut{200, CodeReply(kNeedLogin)};
    }
    const std::string base = "appKey=" + field("appKey") + "&once=" + field("once") + "&protoStr=" + field("protoStr") +
                             "&requestId=" + field("requestId") + "&token" + field("token") +
                             "&version=" + field("version");
    // The session's secret is appended to the signed text but is never read from the form. This
    // test comes before the one on `once`, so a request with a wrong checksum does not reach
    // FreshOnce.
    if (Md5Hex(base + session->secret) != field("checkSum")) {
        return HttpReplyOut{200, CodeReply(kCheckSumError)};
    }
    // A signed request is answered once: the same `once` again within the window is a replay.
    if (field("once").size() > bounds::kOnce || !FreshOnce(session->token, field("once"))) {
        std::fprintf(stderr, "local service: a signed request repeats a once of its session, refused\n");
        return HttpReplyOut{200, CodeReply(kCheckSumError)};
    }
    const auto bytes = FromBase64(field("protoStr"));
    if (!bytes) {
        return HttpReplyOut{200, CodeReply(kParamError)};
    }
    const std::uint64_t me = session->playerId;
    AccountCall call{me, *bytes, EnsureProfile(me)};
    return (this->*handler->second)(call);
}

// An empty field in the request means "keep the present value": a request with only an icon leaves
// the country as it was. The reply returns both values as they stand afterwards.
HttpReplyOut LocalService::OnUpdateInfo(AccountCall& call) {
    PVPProtobuf_Token::User_UpdateInfo_Request q;
    call.Parse(q);
    if (q.country_code().size() > bounds::kCountry || q.icon().size() > bounds::kIcon) {
        return HttpReplyOut{200, CodeReply(kParamError)};
    }
    // The change is made on a copy, so each refusal below can return with the live profile
    // untouched.
    Profile updated = call.profile;
    if (!q.country_code().empty()) {
        updated.country = q.country_code();
    }
    if (!q.icon().empty()) {
        updated.icon = q.icon();
    }
    if (!FitsWith(call.me, call.profile, updated)) {
        return HttpReplyOut{200, CodeReply(kParamError)};
    }
    // The store is written before memory. If that fails, the player keeps the old profile and gets
    // kDbError.
    if (!Persist(updated)) {
        return HttpReplyOut{200, CodeReply(kDbError)};
    }
    call.profile = updated;
    PVPProtobuf_Token::User_UpdateInfo_Response r;
    r.set_country_code(call.profile.country);
    r.set_icon(call.profile.icon);
    return HttpReplyOut{200, CodeReply(0, Bytes(r))};
}

HttpReplyOut LocalService::OnGetAppInfo(AccountCall& call) {
    PVPProtobuf_Token::Social_GetAppInfo_Request q;
    call.Parse(q);
    // Profiles are keyed by player id, so finding one by access token walks through them until the
    // first match.
    for (const auto& [id, p] : m_profiles) {
        if (p.accessToken == q.player_info_access_token()) {
            PVPProtobuf_Token::Social_GetAppInfo_Response r;
            auto* info = r.mutable_app_player_infos();
            info->set_player_id(id);
            info->set_name(p.name);
            info->set_avatar(p.avatar);
            info->set_level(p.level);
            info->set_score(p.score);
            info->set_win_times(p.winTimes);
            info->set_lose_times(p.loseTimes);
            info->set_number(p.number);
            info->set_custom_data_number(p.customDataNumber);
            PutPairs(info->mutable_custom_data(), p.customData);
            info->set_country_code(p.country);
            info->set_app_login_type(p.loginType);
            return HttpReplyOut{200, CodeReply(0, Bytes(r))};
        }
    }
    return HttpReplyOut{200, CodeReply(kNoSuchPlayer)};
}

HttpReplyOut LocalService::OnSearchStranger(AccountCall& call) {
    PVPProtobuf_Token::Social_SearchStranger_Request q;
    call.Parse(q);
    PVPProtobuf_Token::Social_SearchStranger_Response r;
    for (const auto& [id, p] : m_profiles) {
        // An empty search string is found in every name, so it is ruled out explicitly and yields
        // an empty list. The match is a case-sensitive substring: "est4" finds "Guest42", "guest"
        // does not.
        if (id != call.me && !q.search_str().empty() && p.name.find(q.search_str()) != std::string::npos) {
            auto* s = r.add_strangers();
            s->set_player_id(id);
            s->set_name(p.name);
            s->set_avatar(p.avatar);
        }
    }
    return HttpReplyOut{200, CodeReply(0, Bytes(r))};
}

HttpReplyOut LocalService::OnLeaderboardList(AccountCall& call) {
    PVPProtobuf_Token::Leaderboard_GetList_Request q;
    call.Parse(q);
    if (q.meta().id() != "id1") {
        return HttpReplyOut{200, CodeReply(13001)};
    }
    const std::uint64_t me = call.me;
    std::vector<std::pair<std::int32_t, std::uint64_t>> rows;
    for (const auto& [id, score] : m_scores) {
        // With spatial dimension 2 the board holds just the caller and the caller's friends; with
        // another value it holds everyone who has a score.
        if (q.meta().spatial_dimension() != 2 || id == me || m_friends[me].count(id) != 0) {
            rows.emplace_back(score, id);
        }
    }
    // Highest score first. Equal scores are ordered by the lower player id, which keeps the order
    // the same from page to page.
    std::sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) {
        return a.first != b.first ? a.first > b.first : a.second < b.second;
    });
    // A negative offset starts at the first row; cast directly to an unsigned type it would become
    // a huge index.
    const std::size_t from = q.offset() < 0 ? 0 : static_cast<std::size_t>(q.offset());
    // A page holds at most kLeaderboardRows rows, whatever length was asked for: the reply stays far within what a
    // client reads.
    const std::size_t count = q.length() < 0 || q.length() > bounds::kLeaderboardRows
                                  ? static_cast<std::size_t>(bounds::kLeaderboardRows)
                                  : static_cast<std::size_t>(q.length());
    PVPProtobuf_Token::Leaderboard_GetList_Response r;
    *r.mutable_meta() = q.meta();
    r.set_offset(static_cast<std::int32_t>(from));
    std::size_t i = from;
    // With 25 rows, offset 20 and a count of 10, this sends indexes 20 to 24. An offset past the
    // end sends no rows.
    for (; i < rows.size() && i < from + count; ++i) {
        EnsureProfile(rows[i].second);
        const Profile& p = m_profiles[rows[i].second];
        auto* m = r.add_member_infos();
        m->set_player_id(p.id);
        m->set_name(p.name);
        m->set_avatar(p.avatar);
        m->set_score(rows[i].first);
        m->set_country_code(p.country);
        m->set_level(p.level);
        m->set_win_times(p.winTimes);
        m->set_lose_times(p.loseTimes);
        // The rank counts from 1 over the whole sorted list, not within the page: index 20 gets
        // 21. Tied players get different ranks.
        m->set_order(static_cast<std::uint32_t>(i + 1));
        m->set_player_info_access_token(p.accessToken);
        m->set_icon(p.icon);
    }
    // The next page starts at the first row not sent; -1 says that the list is finished.
    r.set_next_offset(i < rows.size() ? static_cast<std::int32_t>(i) : -1);
    return HttpReplyOut{200, CodeReply(0, Bytes(r))};
}

}  // namespace localservice
