/*
 * Turns each HTTP call into a call on the LocalService. Handle looks the path up in a table of
 * lambdas, parses the body as JSON, runs the lambda and sends what it returns as a 200 reply. The
 * constructor fills the table before Start can open the port, and nothing here changes it
 * afterwards. A lambda refuses bad arguments by throwing BadRequest or by letting the JSON library
 * throw, and Handle turns both into a 400. Message bodies and secrets cross as hexadecimal text,
 * since JSON text cannot carry arbitrary bytes.
 */
#include "local_service/ServiceControl.h"

#include <cstdio>

#include "local_service/ServiceHelpers.h"

namespace localservice {

using nlohmann::json;

namespace {

struct BadRequest {
    std::string what;
};

// A missing key reads as empty text, while a value that is not a string makes the JSON library
// throw, which Handle also answers with 400.
std::string Bytes(const json& args, const char* key) {
    const std::string text = args.value(key, std::string());
    auto bytes = detail::FromHex(text);
    if (!bytes) {
        throw BadRequest{std::string(key) + " is not hexadecimal"};
    }
    return *bytes;
}

// The parser stores 7 as an unsigned number but not -7, 7.0 or "7", so those are refused here
// rather than wrapped or cut down to some other player's id.
std::uint64_t Id(const json& args, const char* key) {
    const auto it = args.find(key);
    if (it == args.end() || !it->is_number_unsigned()) {
        throw BadRequest{std::string(key) + " must be a player id"};
    }
    return it->get<std::uint64_t>();
}

// Texts from outside (form fields) may not be UTF-8; they are replaced rather than refused.
HttpReplyOut Reply(int status, const json& body) {
    // The library's default handler throws on bytes that are not UTF-8, and from the 404 or 400
    // replies that exception would leave Handle uncaught.
    return {status, body.dump(-1, ' ', false, json::error_handler_t::replace)};
}

}  // namespace

ServiceControl::ServiceControl(LocalService& service)
    : m_service(service), m_http([this](const HttpRequestIn& request) { return Handle(request); }, "control endpoint") {
    AddControls();
}

// Stopping comes first because m_controls is declared after m_http and so is destroyed before it;
// a request handled in between would look its control up in a destroyed map.
ServiceControl::~ServiceControl() { Stop(); }

bool ServiceControl::Start(std::uint16_t port) {
    if (!m_service.testMode()) {
        std::fprintf(stderr, "local service: the control endpoint exists only in test mode\n");
        return false;
    }
    return m_http.Start("127.0.0.1", port);
}

void ServiceControl::Stop() { m_http.Stop(); }

HttpReplyOut ServiceControl::Handle(const HttpRequestIn& request) {
    const auto control = m_controls.find(request.path);
    if (control == m_controls.end()) {
        return Reply(404, {{"error", "no control named \"" + request.path + "\""}});
    }
    // With exceptions turned off, broken JSON gives a discarded value, which is not an object and
    // gets the same 400 as an array or a number. An empty body counts as {}, so a control without
    // required arguments can be called with none.
    const json args = request.body.empty() ? json::object() : json::parse(request.body, nullptr, false);
    if (!args.is_object()) {
        return Reply(400, {{"error", "the body must be a JSON object"}});
    }
    try {
        return Reply(200, control->second(args));
    } catch (const BadRequest& bad) {
        return Reply(400, {{"error", bad.what}});
    } catch (const json::exception& e) {
        // Comes from at() on a missing key, or from get() and value() on a wrong type, such as a
        // score given as text.
        return Reply(400, {{"error", e.what()}});
    }
}

// The lambdas hold a reference to the service, which must therefore outlive this object. Required
// arguments are read with at() or Id, optional ones with value() and a default, and a control with
// nothing to report answers {}.
void ServiceControl::AddControls() {
    LocalService& s = m_service;
    m_controls["status"] = [&s](const json&) {
        return json{{"httpPort", s.httpPort()},
                    {"tcpPort", s.tcpPort()},
                    {"accepted", s.AcceptedConnections()},
                    {"open", s.OpenConnections()},
                    {"checked", s.CheckedConnections()}};
    };
    m_controls["guest-session"] = [&s](const json&) {
        const Session session = s.CreateGuestSession();
        return json{
            {"playerId", session.playerId}, {"token", session.token}, {"secretHex", detail::ToHex(session.secret)}};
    };
    m_controls["facebook-account"] = [&s](const json& a) {
        const std::uint64_t id = s.AddFacebookAccount(a.at("accessToken").get<std::string>(), a.value("name", ""));
        if (id == 0) {
            throw BadRequest{"that access token is empty or taken"};
        }
        return json{{"playerId", id}};
    };
    m_controls["script-reply"] = [&s](const json& a) {
        ScriptedReply reply;
        reply.errorCode = a.value("errorCode", 0);
        reply.replyType = a.value("replyType", 0);
        reply.body = Bytes(a, "bodyHex");
        reply.noReply = a.value("noReply", false);
        s.ScriptNextReply(a.at("requestType").get<std::int32_t>(), reply);
        return json::object();
    };
    // The defaults match those of HttpReplyOut, so a call with just a path and a body scripts an
    // undelayed, whole 200 reply.
    m_controls["script-http"] = [&s](const json& a) {
        HttpReplyOut reply;
        reply.status = a.value("status", 200);
        reply.body = Bytes(a, "bodyHex");
        reply.delayMs = a.value("delayMs", 0);
        reply.closeWithoutReply = a.value("closeWithoutReply", false);
        reply.truncateBodyTo = a.value("truncateBodyTo", -1);
        reply.stallBodyMs = a.value("stallBodyMs", 0);
        s.ScriptNextHttp(a.at("path").get<std::string>(), reply);
        return json::object();
    };
    m_controls["inject"] = [&s](const json& a) {
        // The typed default makes value() read the size as std::size_t; a plain 0 would read it as
        // int.
        s.InjectRaw(Bytes(a, "bytesHex"), a.value("pieceSize", std::size_t{0}));
        return json::object();
    };
    m_controls["broadcast"] = [&s](const json& a) {
        s.Broadcast(Id(a, "playerId"), a.at("type").get<std::int32_t>(), Bytes(a, "bodyHex"));
        return json::object();
    };
    m_controls["stall-heartbeat"] = [&s](const json& a) {
        s.SetHeartbeatStalled(a.value("stalled", true));
        return json::object();
    };
    m_controls["drop-connections"] = [&s](const json& a) {
        // A playerId that is present but malformed throws in Id instead of falling through to the
        // branch that drops connections without regard to the player.
        if (a.contains("playerId")) {
            s.DropConnectionsOf(Id(a, "playerId"));
        } else {
            s.DropConnections();
        }
        return json::object();
    };
    m_controls["refuse-connections"] = [&s](const json& a) {
        s.SetRefuseConnections(a.value("refuse", true));
        return json::object();
    };
    m_controls["add-opponent"] = [&s](const json& a) {
        const std::uint64_t id =
            s.AddScriptedOpponent(a.value("name", "Opponent"), a.value("lobbyId", 0), a.value("standard", 0),
                                  a.value("rangeDown", -1), a.value("rangeUp", -1));
        return json{{"playerId", id}};
    };
    m_controls["opponent-says"] = [&s](const json& a) {
        s.OpponentSays(Id(a, "opponent"), Bytes(a, "messageHex"), a.value("commandId", 0));
        return json::object();
    };
    m_controls["opponent-leaves"] = [&s](const json& a) {
        s.OpponentLeaves(Id(a, "opponent"));
        return json::object();
    };
    m_controls["opponent-loses-connection"] = [&s](const json& a) {
        s.OpponentLosesConnection(Id(a, "opponent"));
        return json::object();
    };
    m_controls["opponent-challenges"] = [&s](const json& a) {
        return json{{"key", s.OpponentChallenges(Id(a, "opponent"), Id(a, "target"), a.value("lobbyId", 1))}};
    };
    m_controls["opponent-withdraws"] = [&s](const json& a) {
        s.OpponentWithdraws(a.at("key").get<std::string>());
        return json::object();
    };
    m_controls["opponent-answer"] = [&s](const json& a) {
        // Absent and null both pass nullopt, distinct from true and false. Null is tested first
        // because get<bool>() throws on it, and the explicit optional gives both branches of the
        // conditional a common type.
        const auto it = a.find("takeUp");
        s.SetOpponentAnswer(it == a.end() || it->is_null() ? std::nullopt : std::optional<bool>(it->get<bool>()));
        return json::object();
    };
    m_controls["challenge-host"] = [&s](const json& a) {
        const std::string host = a.value("host", std::string("challenger"));
        // Checked because the comparison below would take a misspelt name for "challenger".
        if (host != "challenger" && host != "challenged") {
            throw BadRequest{"host must be \"challenger\" or \"challenged\""};
        }
        s.SetChallengedHostsRoom(host == "challenged");
        return json::object();
    };
    m_controls["opponent-inbox"] = [&s](const json& a) {
        // Created as an array so that an empty inbox is sent as [] and not as null; the frame and
        // request lists below do the same.
        json messages = json::array();
        for (const auto& m : s.OpponentInbox(Id(a, "opponent"))) {
            messages.push_back(detail::ToHex(m));
        }
        return json{{"messagesHex", messages}};
    };
    m_controls["make-friends"] = [&s](const json& a) {
        s.MakeFriends(Id(a, "a"), Id(a, "b"));
        return json::object();
    };
    m_controls["opponent-befriends"] = [&s](const json& a) {
        s.OpponentAsksFriendship(Id(a, "opponent"), Id(a, "target"));
        return json::object();
    };
    m_controls["challenges-of"] = [&s](const json& a) { return json{{"keys", s.ChallengesFrom(Id(a, "playerId"))}}; };
    m_controls["set-score"] = [&s](const json& a) {
        s.SetScore(Id(a, "playerId"), a.at("score").get<std::int32_t>());
        return json::object();
    };
    m_controls["score-of"] = [&s](const json& a) { return json{{"score", s.ScoreOf(Id(a, "playerId"))}}; };
    m_controls["access-token-of"] = [&s](const json& a) {
        return json{{"accessToken", s.AccessTokenOf(Id(a, "playerId"))}};
    };
    m_controls["profile-of"] = [&s](const json& a) {
        const auto profile = s.ProfileOf(Id(a, "playerId"));
        if (!profile) {
            throw BadRequest{"no profile for that player"};
        }
        return json{{"level", profile->level},
                    {"score", profile->score},
                    {"winTimes", profile->winTimes},
                    {"loseTimes", profile->loseTimes},
                    {"customData", profile->customData}};
    };
    m_controls["in-room"] = [&s](const json& a) { return json{{"inRoom", s.IsInRoom(Id(a, "playerId"))}}; };
    m_controls["received"] = [&s](const json&) {
        json frames = json::array();
        for (const auto& f : s.Received()) {
            frames.push_back({{"requestId", f.requestId},
                              {"type", f.messageTypeId},
                              {"bodyHex", detail::ToHex(f.body)},
                              {"checksumOk", f.checksumOk}});
        }
        return json{{"frames", frames}};
    };
    m_controls["http-requests"] = [&s](const json&) {
        json requests = json::array();
        for (const auto& r : s.HttpRequests()) {
            // The form passes through the same UTF-8 replacement as other text, so bodyHex is what
            // keeps the exact bytes.
            requests.push_back({{"path", r.path}, {"form", r.form}, {"bodyHex", detail::ToHex(r.body)}});
        }
        return json{{"requests", requests}};
    };
}

}  // namespace localservice
