#pragma once

#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

extern char** environ;

namespace rig {

// Environment variables set (or, with nullopt, removed) for one test; each is put back as it was on the way out.
class ScopedEnv {
public:
    ScopedEnv(std::initializer_list<std::pair<std::string, std::optional<std::string>>> values) {
        for (const auto& [name, value] : values) {
            const char* old = std::getenv(name.c_str());
            m_saved.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
            Put(name, value);
        }
    }
    // Every variable whose name starts with prefix removed; those set meanwhile go again at the end.
    struct Prefix {
        std::string_view prefix;
    };
    explicit ScopedEnv(Prefix removed) : m_prefix(removed.prefix) {
        for (const auto& name : NamesWith(m_prefix)) {
            m_saved.emplace_back(name, std::optional<std::string>(std::getenv(name.c_str())));
            Put(name, std::nullopt);
        }
    }
    // One more variable set (or removed) until the end, and put back then like the others.
    void Set(const std::string& name, const std::optional<std::string>& value) {
        bool saved = false;
        for (const auto& entry : m_saved) saved = saved || entry.first == name;
        if (!saved) {
            const char* old = std::getenv(name.c_str());
            m_saved.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
        }
        Put(name, value);
    }
    ~ScopedEnv() {
        if (!m_prefix.empty())
            for (const auto& name : NamesWith(m_prefix)) Put(name, std::nullopt);
        for (auto it = m_saved.rbegin(); it != m_saved.rend(); ++it) Put(it->first, it->second);
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    static std::vector<std::string> NamesWith(const std::string& prefix) {
        std::vector<std::string> names;
        for (char** entry = environ; entry && *entry; ++entry) {
            const std::string_view text(*entry);
            const auto eq = text.find('=');
            if (eq != std::string_view::npos && text.substr(0, eq).starts_with(prefix))
                names.emplace_back(text.substr(0, eq));
        }
        return names;
    }
    static void Put(const std::string& name, const std::optional<std::string>& value) {
        if (value)
            ::setenv(name.c_str(), value->c_str(), 1);
        else
            ::unsetenv(name.c_str());
    }
    std::string m_prefix;
    std::vector<std::pair<std::string, std::optional<std::string>>> m_saved;
};

}  // namespace rig
