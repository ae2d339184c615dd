/*
 * Gives the outermost scope a fresh stamp and sets it back to 0 at its end.
 */
#include "engine/core/TransformCacheScope.h"

namespace engine {

TransformCacheScope::TransformCacheScope() {
    if (s_stamp != 0) return;
    m_outermost = true;
    s_stamp = ++s_lastStamp;
}

TransformCacheScope::~TransformCacheScope() {
    if (m_outermost) s_stamp = 0;
}

}  // namespace engine
