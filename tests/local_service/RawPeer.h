/*
 * Talks to the service in both of its protocols, binary frames over TCP and signed forms over
 * HTTP, with blocking sockets and a deadline on reads. Received bytes pass through Fill into one
 * buffer, from which ReadFrame cuts whole frames and of which ReadAll returns a copy. Connect has
 * to succeed before anything is sent or read, and connecting again starts with an empty buffer.
 * For HTTP, SignedForm builds the body, HttpPost wraps it, and HttpReply and ReplyCode take the
 * answer apart.
 */
#pragma once

// A peer of the local service written on plain sockets, as a hostile client would be: it frames
// requests by hand, signs forms by hand, and can stop half way.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <openssl/evp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cctype>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>

#include "local_service/ServiceFrame.h"
#include "local_service/ServiceHelpers.h"

namespace lstest {

// One decoded reply. On the wire its header is 14 bytes, big-endian: id (2), code (4), type (4)
// and body length (4), followed by the body.
struct ServerFrame {
    std::uint16_t requestId = 0;
    std::int32_t code = 0;
    std::int32_t type = 0;
    std::string body;
};

class RawPeer {
public:
    RawPeer() = default;
    // The peer owns its descriptor. A copy would close the same number a second time, perhaps
    // after the system had given it to another socket.
    RawPeer(const RawPeer&) = delete;
    RawPeer& operator=(const RawPeer&) = delete;
    ~RawPeer() { Close(); }

    // From `from` when given (an IPv4 loopback address such as "127.0.0.2"), else from where the system picks.
    bool Connect(std::uint16_t port, const char* host = "127.0.0.1", const char* from = nullptr) {
        Close();
        const bool v6 = std::string(host).find(':') != std::string::npos;
        m_fd = ::socket(v6 ? AF_INET6 : AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        // Binding before connecting fixes the source address; the port stays 0, so the system
        // picks it. With an IPv6 host `from` is ignored.
        if (from != nullptr && !v6) {
            sockaddr_in source{};
            source.sin_family = AF_INET;
            ::inet_pton(AF_INET, from, &source.sin_addr);
            if (::bind(m_fd, reinterpret_cast<sockaddr*>(&source), sizeof source) != 0) {
                Close();
                return false;
            }
        }
        // Large enough for either address family; `length` tells connect which of the two was
        // filled in.
        sockaddr_storage storage{};
        socklen_t length = 0;
        if (v6) {
            auto* a = reinterpret_cast<sockaddr_in6*>(&storage);
            a->sin6_family = AF_INET6;
            a->sin6_port = htons(port);
            ::inet_pton(AF_INET6, host, &a->sin6_addr);
            length = sizeof *a;
        } else {
            auto* a = reinterpret_cast<sockaddr_in*>(&storage);
            a->sin_family = AF_INET;
            a->sin_port = htons(port);
            ::inet_pton(AF_INET, host, &a->sin_addr);
            length = sizeof *a;
        }
        if (::connect(m_fd, reinterpret_cast<sockaddr*>(&storage), length) != 0) {
            Close();
            return false;
        }
        return true;
    }

    // May be called at any time and more than once. It also drops unread bytes and the ended flag,
    // so after a reconnect nothing of the old connection is taken for the new one's.
    void Close() {
        if (m_fd >= 0) {
            ::close(m_fd);
            m_fd = -1;
        }
        m_in.clear();
        m_ended = false;
    }

    bool Send(const std::string& bytes) {
        std::size_t sent = 0;
        while (sent < bytes.size()) {
            // send may take only part of the bytes, hence the loop. MSG_NOSIGNAL turns a write to
            // a closed connection into an error return; without it SIGPIPE would end the whole
            // test process.
            const ssize_t n = ::send(m_fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
            if (n <= 0) {
                return false;
            }
            sent += static_cast<std::size_t>(n);
        }
        return true;
    }

    // A client frame signed with the secret (a wrong secret gives a bad checksum).
    static std::string Frame(std::uint16_t id, std::int32_t type, const std::string& body, const std::string& secret) {
        return localservice::ServiceFrame::Client(id, type, body, secret);
    }

    bool SendFrame(std::uint16_t id, std::int32_t type, const std::string& body, const std::string& secret) {
        return Send(Frame(id, type, body, secret));
    }

    // The next server frame, or none when the time-out passes or the service closes the connection.
    std::optional<ServerFrame> ReadFrame(int timeoutMs = 5000) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        while (true) {
            // The buffer is looked at before the socket, so a frame that has already arrived is
            // returned even if the deadline has passed or the service has closed since.
            if (m_in.size() >= 14) {
                // Reads a big-endian number of up to four bytes: 01 2C gives (1 << 8) | 44 = 300.
                // The cast to unsigned char keeps bytes from 80 up from being sign-extended.
                const auto be = [this](std::size_t at, int bytes) {
                    std::uint32_t v = 0;
                    for (int i = 0; i < bytes; ++i) {
                        v = (v << 8) | static_cast<unsigned char>(m_in[at + static_cast<std::size_t>(i)]);
                    }
                    return v;
                };
                // With a length of 5 the frame is complete at 14 + 5 = 19 bytes; until then the
                // loop goes on reading.
                const std::size_t length = be(10, 4);
                if (m_in.size() >= 14 + length) {
                    ServerFrame f{static_cast<std::uint16_t>(be(0, 2)), static_cast<std::int32_t>(be(2, 4)),
                                  static_cast<std::int32_t>(be(6, 4)), m_in.substr(14, length)};
                    // Only this frame is removed. One read may bring several frames, and the rest
                    // waits for the next call.
                    m_in.erase(0, 14 + length);
                    return f;
                }
            }
            if (!Fill(until)) {
                return std::nullopt;
            }
        }
    }

    // True once the service has closed the connection (within the time-out).
    bool ClosedByPeer(int timeoutMs = 5000) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        // Bytes that arrive meanwhile stay in the buffer. A time-out leaves m_ended false, which
        // is how a quiet connection is told from a closed one.
        while (Fill(until)) {
        }
        return m_ended;
    }

    // Everything until the service closes the connection or the time-out passes.
    std::string ReadAll(int timeoutMs = 5000) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        while (Fill(until)) {
        }
        // A copy: the buffer is not emptied, so a second call returns the same bytes again with
        // any newer ones behind them.
        return m_in;
    }

    int fd() const { return m_fd; }

private:
    // Waits for one chunk until the deadline. False means nothing more for now; only m_ended says
    // that the connection is over. The time left is cut to whole milliseconds, so less than one
    // counts as none.
    bool Fill(std::chrono::steady_clock::time_point until) {
        if (m_fd < 0 || m_ended) {
            return false;
        }
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            return false;
        }
        pollfd p{m_fd, POLLIN, 0};
        if (::poll(&p, 1, static_cast<int>(left.count())) <= 0) {
            return false;
        }
        char chunk[4096];
        const ssize_t n = ::recv(m_fd, chunk, sizeof chunk, 0);
        // 0 is an orderly close and a negative value an error such as a reset; both count as the
        // end, and the flag holds until Close.
        if (n <= 0) {
            m_ended = true;
            return false;
        }
        m_in.append(chunk, static_cast<std::size_t>(n));
        return true;
    }

    int m_fd = -1;
    std::string m_in;
    bool m_ended = false;
};

inline std::string Base64(const std::string& bytes) {
    // Four characters for each started group of three bytes, plus one for the NUL that
    // EVP_EncodeBlock writes. 4 bytes take 4 * 2 + 1 = 9, and the resize below leaves 8.
    std::string out(4 * ((bytes.size() + 2) / 3) + 1, '\0');
    const int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                                  reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()));
    out.resize(static_cast<std::size_t>(n));
    return out;
}

inline std::string FormEscape(const std::string& text) {
    std::string out;
    // Everything but ASCII letters and digits is escaped, so Base64's "+" becomes %2B, which a
    // form reader would otherwise turn into a space. The unsigned type keeps isalnum within its
    // allowed range and the hex at two digits.
    for (unsigned char c : text) {
        if (std::isalnum(c) != 0) {
            out.push_back(static_cast<char>(c));
        } else {
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", c);
            out += hex;
        }
    }
    return out;
}

// A signed form as the SDK sends it: the checksum mixes in the secret; each form has a `once` of its own unless
// one is given.
inline std::string SignedForm(const std::string& protoBytes, const std::string& token, const std::string& secret,
                              const std::string& appKey = "0123456789localservicekey0000000", std::string once = {}) {
    // Atomic, so that threads building forms at the same time get different numbers; the first one
    // gives "17000000001".
    static std::atomic<int> s_once{0};
    const std::string protoStr = Base64(protoBytes);
    if (once.empty()) {
        once = "1700000000" + std::to_string(++s_once);
    }
    // The checksum is taken over the values before escaping, with the names in alphabetical order.
    // The form below has its own order and escapes protoStr and token.
    const std::string base = "appKey=" + appKey + "&once=" + once + "&protoStr=" + protoStr + "&requestId=7" +
                             "&token" + token + "&version=2";
    return "appKey=" + appKey + "&protoStr=" + FormEscape(protoStr) +
           "&requestId=7&version=2&token=" + FormEscape(token) + "&once=" + once +
           "&checkSum=" + localservice::detail::Md5Hex(base + secret);
}

// The path comes without its leading slash. "Connection: close" has the service end the connection
// after the reply, so ReadAll returns then and does not wait for its time-out.
inline std::string HttpPost(const std::string& path, const std::string& body) {
    return "POST /" + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/x-www-form-urlencoded\r\n" +
           "Content-Length: " + std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
}

// The status and body of one reply (the first in the text), or status 0.
inline std::pair<int, std::string> HttpReply(const std::string& text) {
    if (text.rfind("HTTP/1.1 ", 0) != 0) {
        return {0, {}};
    }
    const auto end = text.find("\r\n\r\n");
    const auto lengthAt = text.find("Content-Length: ");
    if (end == std::string::npos || lengthAt == std::string::npos) {
        return {0, {}};
    }
    // 16 is the length of "Content-Length: ", and stoul stops at the line end. Below, 9 skips
    // "HTTP/1.1 ", and substr gives a shorter body if the text was cut off.
    const std::size_t length = std::stoul(text.substr(lengthAt + 16));
    return {std::atoi(text.c_str() + 9), text.substr(end + 4, length)};
}

// The little-endian result code in front of an HTTP reply body.
inline std::int32_t ReplyCode(const std::string& body) {
    if (body.size() < 4) {
        return -1;
    }
    std::uint32_t v = 0;
    // Starts from the last byte, as the lowest comes first: 64 00 00 00 gives 100. A body too
    // short for a code gives -1 above.
    for (int i = 3; i >= 0; --i) {
        v = (v << 8) | static_cast<unsigned char>(body[static_cast<std::size_t>(i)]);
    }
    return static_cast<std::int32_t>(v);
}

}  // namespace lstest
