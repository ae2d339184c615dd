/*
 * Logs a broken invariant with its condition, message and source position, then aborts in builds
 * without NDEBUG or with WS_VERIFY_ABORTS; in others it returns to the caller.
 */
#include "engine/core/Verify.h"

#include <cstdlib>
#include <string>

#include "engine/core/Log.h"

namespace engine::detail {

bool VerifyAborts() {
#if !defined(NDEBUG) || defined(WS_VERIFY_ABORTS)
    return true;
#else
    return false;
#endif
}

void VerifyFailed(const char* condition, std::string_view message, const char* file, int line) {
    Log::Error("Invariant broken: " + std::string(message) + " (" + condition + ") at " + file + ":" +
               std::to_string(line));
    if (VerifyAborts()) std::abort();
}

}  // namespace engine::detail
