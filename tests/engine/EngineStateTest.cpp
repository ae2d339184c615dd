/*
 * Checks that what is tied to an Engine ends with it: locals it holds by type, and static data
 * cleared by a ResetAtShutdown function. Destructors and the reset write into one trace, so their
 * order can be compared. The second test tries to close a loop in the object tree and expects
 * either an abort or a refusal, depending on the build.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/ResetAtShutdown.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Verify.h"
#include "tests/rig/LogCapture.h"

using namespace engine;

namespace {
std::vector<std::string> g_trace;

struct Pool {
    std::vector<std::string> words;
    ~Pool() { g_trace.push_back("pool gone"); }
};
struct Cache {
    ~Cache() { g_trace.push_back("cache gone"); }
};

std::vector<int> g_staticTable;
// Registered once as a static, and declared after the two vectors it uses so that they exist
// before it.
ResetAtShutdown g_resetTable([] {
    g_trace.push_back("table reset");
    g_staticTable.clear();
});
}  // namespace

TEST(EngineStateTest, LocalsAndStaticStateEndWithTheirEngineSoTheNextStartsClean) {
    // Any engine that ended earlier in this process may have left a "table reset" line.
    g_trace.clear();
    {
        Engine first;
        first.Local<Pool>().words = {"CAT", "DOG"};
        first.Local<Cache>();
        // Local creates the object on first use and then returns the same one; FindLocal only
        // looks, so it gives null for the second engine below.
        EXPECT_EQ(&first.Local<Pool>(), first.FindLocal<Pool>());
        g_staticTable = {1, 2, 3};
    }
    // Locals go in reverse order of creation, and the static resets come after them.
    EXPECT_EQ(g_trace, (std::vector<std::string>{"cache gone", "pool gone", "table reset"}));
    EXPECT_TRUE(g_staticTable.empty());

    Engine second;
    EXPECT_EQ(second.FindLocal<Pool>(), nullptr);
    EXPECT_TRUE(second.Local<Pool>().words.empty());
}

TEST(EngineVerifyTest, ACycleInTheTreeAbortsInDebugBuildsAndIsRefusedWithALineInRelease) {
    // Builds its own engine, so it can run whole inside the death test's child process. It returns
    // true if the parent is still the root and the child still below it.
    auto makeCycle = [] {
        Engine engine;
        SceneObject* parent = SceneObject::Create("Parent");
        SceneObject* child = SceneObject::Create("Child", parent);
        parent->SetParent(child);
        return parent->parent() == nullptr && child->parent() == parent;
    };
    if (detail::VerifyAborts()) {
        GTEST_FLAG_SET(death_test_style, "threadsafe");
        EXPECT_DEATH(makeCycle(), "Invariant broken: SetParent: an object cannot become a child of itself");
    } else {
        // Has to exist before makeCycle runs, or the refusal's line would be missed.
        rig::LogCapture log;
        EXPECT_TRUE(makeCycle());  // the tree is left as it was
        EXPECT_TRUE(log.ContainsPart("Invariant broken: SetParent: an object cannot become a child of itself"));
    }
}
