/*
 * Runs a helper executable over two pipes and talks to it in lines. Start makes the data folder,
 * and Spawn launches the child with its stdin and stdout on the pipes. Send writes commands;
 * WaitFor polls for output and cuts it into lines, which go both to the full log and to the unread
 * queue. Nothing is read outside WaitFor, so Saw knows just the lines that earlier waits took in.
 * A descriptor of -1 marks an end that is closed or was never opened.
 */
#include "tests/common/PeerProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

extern char** environ;

namespace onlinetest {

PeerProcess::~PeerProcess() {
    if (m_in >= 0) ::close(m_in);
    if (m_pid > 0) {
        // Closing stdin ends it; give it a moment, then make sure.
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        int status = 0;
        // With WNOHANG, 0 means the child still runs; its pid (now reaped) or -1 on an error ends
        // the loop.
        while (::waitpid(m_pid, &status, WNOHANG) == 0) {
            if (std::chrono::steady_clock::now() > until) {
                ::kill(m_pid, SIGKILL);
                ::waitpid(m_pid, &status, 0);
                break;
            }
            ::usleep(5000);
        }
    }
    // Closed last, so that a child still reporting while it shuts down has a reader on its pipe.
    if (m_out >= 0) ::close(m_out);
}

bool PeerProcess::Start(const std::string& executable, const std::string& baseUri, const std::string& appKey,
                        const std::string& dataDir) {
    std::error_code error;
    std::filesystem::create_directories(dataDir, error);
    if (error) {
        std::fprintf(stderr, "peer process: cannot make %s: %s\n", dataDir.c_str(), error.message().c_str());
        return false;
    }
    // What the helper reads its SDK settings from (peertest::SettingsFromEnvironment).
    return Spawn(executable,
                 {{"WS_SDK_AWS_HTTP_URI", baseUri}, {"WS_SDK_APP_KEY", appKey}, {"WS_SDK_DATA_DIR", dataDir}});
}

bool PeerProcess::Spawn(const std::string& executable, const std::map<std::string, std::string>& env) {
    int toChild[2], fromChild[2];
    // Close-on-exec keeps the original pipe ends out of the child; the copies dup2 makes on 0 and
    // 1 stay open. If the child held the write end of its own stdin, it would never see end of
    // file there.
    if (::pipe2(toChild, O_CLOEXEC) != 0) return false;
    if (::pipe2(fromChild, O_CLOEXEC) != 0) {
        ::close(toChild[0]);
        ::close(toChild[1]);
        return false;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, toChild[0], 0);
    posix_spawn_file_actions_adddup2(&actions, fromChild[1], 1);

    std::vector<std::string> vars;
    // Inherited variables that `env` sets again are left out, so an overridden name does not
    // appear twice with two values.
    for (char** e = environ; *e != nullptr; ++e) {
        std::string var = *e;
        if (env.count(var.substr(0, var.find('='))) == 0) vars.push_back(var);
    }
    for (const auto& [k, v] : env) vars.push_back(k + "=" + v);
    // These pointers lead into the strings of `vars`, which must not change until posix_spawn has
    // returned.
    std::vector<char*> envp;
    for (auto& v : vars) envp.push_back(v.data());
    envp.push_back(nullptr);
    std::string exe = executable;
    char* argv[] = {exe.data(), nullptr};
    // The error number is the return value, not errno, and the path is used as given, without a
    // PATH search.
    const int error = ::posix_spawn(&m_pid, argv[0], &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    ::close(toChild[0]);
    ::close(fromChild[1]);
    m_in = toChild[1];
    m_out = fromChild[0];
    if (error != 0) {
        std::fprintf(stderr, "peer process: cannot start %s: %s\n", argv[0], std::strerror(error));
        // After a failed start the pid means nothing; -1 keeps the destructor from waiting for it
        // or killing it. The destructor still closes the two pipe ends.
        m_pid = -1;
        return false;
    }
    return true;
}

void PeerProcess::Send(const std::string& line) {
    const std::string bytes = line + "\n";
    size_t sent = 0;
    while (m_in >= 0 && sent < bytes.size()) {
        // A write may take only part of the bytes; the loop sends the rest.
        ssize_t n = ::write(m_in, bytes.data() + sent, bytes.size() - sent);
        if (n <= 0) break;
        sent += static_cast<size_t>(n);
    }
}

std::optional<std::string> PeerProcess::WaitFor(const std::string& prefix, const std::function<void()>& between,
                                                int timeoutMs) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        for (auto it = m_unread.begin(); it != m_unread.end(); ++it) {
            if (it->rfind(prefix, 0) == 0) {
                // Only the line waited for goes: an earlier line may be the one the next wait is for.
                std::string line = *it;
                m_unread.erase(it);
                return line;
            }
        }
        // Tested after the search, so a line already read is found even when the time is up or the
        // peer has closed its end.
        if (std::chrono::steady_clock::now() > until || m_out < 0) return std::nullopt;
        if (between) between();
        pollfd p{m_out, POLLIN, 0};
        // Waits at most 2 ms, so `between` runs often while the peer is silent.
        if (::poll(&p, 1, 2) > 0) {
            char chunk[4096];
            ssize_t n = ::read(m_out, chunk, sizeof chunk);
            if (n <= 0) {
                ::close(m_out);
                m_out = -1;
                continue;
            }
            m_partial.append(chunk, static_cast<size_t>(n));
            // A read can end in the middle of a line: "ready\nope" gives the line "ready", and
            // "ope" stays in m_partial until its newline comes.
            for (size_t nl; (nl = m_partial.find('\n')) != std::string::npos;) {
                std::string line = m_partial.substr(0, nl);
                m_partial.erase(0, nl + 1);
                lines.push_back(line);
                m_unread.push_back(line);
            }
        }
    }
}

bool PeerProcess::Saw(const std::string& prefix) const {
    for (const auto& l : lines)
        if (l.rfind(prefix, 0) == 0) return true;
    return false;
}

std::string Field(const std::string& line, const std::string& key) {
    // The leading space keeps a key from matching the tail of a longer one. For "board" in "opened
    // 1 board=AB/CD words=AB,CD" the match is at 8, the value starts at 8 + 5 + 2 = 15 and the
    // next space is at 20, giving the 5 letters "AB/CD". For the last field find returns npos, and
    // substr stops at the end of the line.
    auto at = line.find(" " + key + "=");
    if (at == std::string::npos) return {};
    at += key.size() + 2;
    return line.substr(at, line.find(' ', at) - at);
}

}  // namespace onlinetest
