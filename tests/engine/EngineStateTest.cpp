#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/ResetAtShutdown.h"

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
ResetAtShutdown g_resetTable([] {
    g_trace.push_back("table reset");
    g_staticTable.clear();
});
}  // namespace

TEST(EngineStateTest, LocalsAndStaticStateEndWithTheirEngineSoTheNextStartsClean) {
    g_trace.clear();
    {
        Engine first;
        first.Local<Pool>().words = {"CAT", "DOG"};
        first.Local<Cache>();
        EXPECT_EQ(&first.Local<Pool>(), first.FindLocal<Pool>());
        g_staticTable = {1, 2, 3};
    }
    EXPECT_EQ(g_trace, (std::vector<std::string>{"cache gone", "pool gone", "table reset"}));
    EXPECT_TRUE(g_staticTable.empty());

    Engine second;
    EXPECT_EQ(second.FindLocal<Pool>(), nullptr);
    EXPECT_TRUE(second.Local<Pool>().words.empty());
}
