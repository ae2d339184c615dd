/*
 * Turns the bytes arriving on a socket into HTTP/1.x requests, passes each to one handler and
 * writes back its reply. SocketServer calls Received with the connection's input buffer, which
 * keeps partial requests between calls and may hold several at once. Malformed or oversized
 * requests are answered with an error status without reaching the handler. A handler's reply can
 * also ask for faults: a delay, a dropped connection, or a body that is cut short or stalls.
 * Delays run on the server's timer, with the connection paused while a whole reply is held back.
 */
#include "local_service/MiniHttpServer.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <optional>

namespace localservice {

namespace {

const char* Reason(int status) {
    switch (status) {
        case 200:
            return "OK";
        case 400:
            return "Bad Request";
        case 403:
            return "Forbidden";
        case 404:
            return "Not Found";
        case 411:
            return "Length Required";
        case 413:
            return "Content Too Large";
        case 431:
            return "Request Header Fields Too Large";
        case 500:
            return "Internal Server Error";
        case 501:
            return "Not Implemented";
        default:
            // Handlers may pick a status that isn't listed; the line then still has a phrase after
            // the number.
            return "Status";
    }
}

std::string Lower(std::string_view text) {
    std::string out(text);
    // The parameter is unsigned char because tolower is undefined for negative values, which a
    // plain char above 127 can be.
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}

// The value of a header (names compared without case), or none.
std::optional<std::string> Header(std::string_view headers, std::string_view name) {
    // Starting at the first line break skips the request line. For "GET / HTTP/1.1\r\nHost: a" the
    // break is at 14 and the header line runs from 16 to 23.
    std::size_t at = headers.find("\r\n");
    while (at != std::string_view::npos) {
        const std::size_t start = at + 2;
        // The last header has no line break after it, since the caller cuts the text before the
        // blank line; find then gives npos and min turns that into the end of the text.
        const std::size_t end = std::min(headers.find("\r\n", start), headers.size());
        const std::string_view line = headers.substr(start, end - start);
        const auto colon = line.find(':');
        if (colon != std::string_view::npos && Lower(line.substr(0, colon)) == Lower(name)) {
            std::string_view value = line.substr(colon + 1);
            while (!value.empty() && (value.front() == ' ' || value.front() == '\t')) {
                value.remove_prefix(1);
            }
            while (!value.empty() && (value.back() == ' ' || value.back() == '\t')) {
                value.remove_suffix(1);
            }
            return std::string(value);
        }
        at = end < headers.size() ? end : std::string_view::npos;
    }
    return std::nullopt;
}

// Digits only, and no more than the cap allows.
std::optional<std::size_t> ContentLength(const std::string& text) {
    // Twelve digits at most keep stoull from overflowing, and the digit test rejects signs and
    // spaces, so stoull has no reason to throw.
    if (text.empty() || text.size() > 12 || !std::all_of(text.begin(), text.end(), ::isdigit)) {
        return std::nullopt;
    }
    return static_cast<std::size_t>(std::stoull(text));
}

}  // namespace

MiniHttpServer::MiniHttpServer(Handler handler, std::string name, SocketLimits limits)
    : m_handler(std::move(handler)),
      m_server(std::move(name), limits,
               {nullptr, [this](const SocketServer::PeerPtr& peer, std::string& input) { Received(peer, input); },
                nullptr}) {}

// Stops the server before the members go, because its callbacks use this object and m_handler.
MiniHttpServer::~MiniHttpServer() { Stop(); }

bool MiniHttpServer::Start(const std::string& host, std::uint16_t port) { return m_server.Start(host, port); }

void MiniHttpServer::Stop() { m_server.Stop(); }

void MiniHttpServer::Received(const SocketServer::PeerPtr& peer, std::string& input) {
    while (peer->open()) {
        const std::size_t headerEnd = input.find("\r\n\r\n");
        if (headerEnd == std::string::npos) {
            // Without this limit a peer that never sends the blank line would make the buffer grow
            // on and on.
            if (input.size() > kMaxHeader) {
                Reply(peer, {431, ""}, false);
                input.clear();
            }
            return;
        }
        // The header block can also arrive complete but too long in one go, which the check above
        // doesn't see.
        if (headerEnd > kMaxHeader) {
            Reply(peer, {431, ""}, false);
            input.clear();
            return;
        }
        const std::string_view headers(input.data(), headerEnd);
        const std::string_view line = headers.substr(0, headers.find("\r\n"));
        const auto sp1 = line.find(' ');
        // Without a first space there can't be a second, so npos is passed on and one test covers
        // both. "GET /a HTTP/1.1" gives 3 and 6, hence the path "/a", stored below as "a".
        const auto sp2 = sp1 == std::string_view::npos ? sp1 : line.find(' ', sp1 + 1);
        if (sp2 == std::string_view::npos || line.substr(sp2 + 1).rfind("HTTP/1.", 0) != 0) {
            Reply(peer, {400, ""}, false);
            input.clear();
            return;
        }
        if (Header(headers, "transfer-encoding")) {
            Reply(peer, {501, ""}, false);  // no chunked bodies here
            input.clear();
            return;
        }
        std::size_t length = 0;
        if (const auto text = Header(headers, "content-length")) {
            const auto parsed = ContentLength(*text);
            if (!parsed) {
                Reply(peer, {400, ""}, false);
                input.clear();
                return;
            }
            if (*parsed > kMaxBody) {
                std::fprintf(stderr, "local service: an HTTP body of %zu bytes is over the %zu-byte cap\n", *parsed,
                             kMaxBody);
                Reply(peer, {413, ""}, false);
                input.clear();
                return;
            }
            length = *parsed;
        }
        // The 4 is the blank line's "\r\n\r\n". The input stays untouched, so the next call parses
        // the headers again from the start.
        if (input.size() < headerEnd + 4 + length) {
            return;  // the rest of the body is on its way
        }
        HttpRequestIn request;
        request.connection = peer->id();
        request.address = peer->address();
        request.method = std::string(line.substr(0, sp1));
        request.path = std::string(line.substr(sp1 + 1, sp2 - sp1 - 1));
        if (!request.path.empty() && request.path[0] == '/') {
            request.path.erase(0, 1);
        }
        // Has to be read before the erase below, as headers and line are views into input.
        const auto connection = Header(headers, "connection");
        const bool keepAlive = !connection || Lower(*connection) != "close";
        request.body = input.substr(headerEnd + 4, length);
        // Removes exactly one request. With headerEnd at 40 and a body of 5 bytes that is 49, and
        // a request sent right behind it is now at the front for the next round.
        input.erase(0, headerEnd + 4 + length);

        const HttpReplyOut reply = m_handler(request);
        if (reply.delayMs > 0) {
            // Nothing more is read from this connection until the delayed reply is out.
            peer->Pause();
            // The reply is captured by value because the local one is gone when the timer fires.
            m_server.After(reply.delayMs, [this, peer, reply, keepAlive] {
                Reply(peer, reply, keepAlive);
                peer->Resume();
            });
            return;
        }
        Reply(peer, reply, keepAlive);
    }
}

void MiniHttpServer::Reply(const SocketServer::PeerPtr& peer, const HttpReplyOut& reply, bool keepAlive) {
    if (reply.closeWithoutReply) {
        peer->Close();
        return;
    }
    const bool cut = reply.truncateBodyTo >= 0;
    // A cut reply must end the connection, or the client would take the next reply's bytes for the
    // missing part of the body. Error statuses close it as well.
    keepAlive = keepAlive && !cut && reply.status < 400;
    std::string out = "HTTP/1.1 " + std::to_string(reply.status) + " " + Reason(reply.status) + "\r\n";
    // Gives the full body size even when the body is cut: 100 bytes truncated to 30 still announce
    // 100, so the client can tell that 70 are missing.
    out += "Content-Type: application/octet-stream\r\nContent-Length: " + std::to_string(reply.body.size()) + "\r\n";
    out += keepAlive ? "Connection: keep-alive\r\n\r\n" : "Connection: close\r\n\r\n";
    out += cut ? reply.body.substr(0, static_cast<std::size_t>(reply.truncateBodyTo)) : reply.body;
    peer->Send(std::move(out));
    if (cut && reply.stallBodyMs > 0) {
        // The status line and a part of the body now, the rest later: a reply that stalls mid-body.
        const std::size_t sent = std::min(reply.body.size(), static_cast<std::size_t>(reply.truncateBodyTo));
        // The rest is copied into the callback since reply is only a reference. The early return
        // below leaves the closing to this callback, after the rest has been sent.
        m_server.After(reply.stallBodyMs, [peer, rest = reply.body.substr(sent)] {
            peer->Send(rest);
            peer->CloseAfterSending();
        });
        return;
    }
    if (!keepAlive) {
        peer->CloseAfterSending();
    }
}

}  // namespace localservice
