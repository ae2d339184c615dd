#pragma once

#include <string_view>

namespace engine::detail {
void VerifyFailed(const char* condition, std::string_view message, const char* file, int line);
// True in debug and sanitizer builds, where a broken invariant aborts.
bool VerifyAborts();
}  // namespace engine::detail

// Checks an invariant of our own code (a cycle in the tree, a frame started inside a frame), never outside input:
// bad input gets its log line and a safe default instead. A broken invariant aborts in debug and sanitizer builds
// and logs an error in release, where the expression answers false so the caller can still back out:
//
//     if (!ENGINE_VERIFY(parent != this, "an object cannot become a child of itself")) return;
#define ENGINE_VERIFY(condition, message) \
    (static_cast<bool>(condition) ? true  \
                                  : (::engine::detail::VerifyFailed(#condition, message, __FILE__, __LINE__), false))
