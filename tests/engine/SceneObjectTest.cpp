/*
 * Builds small object trees on a live Engine and checks how they behave when loaded, activated,
 * destroyed, searched, reordered, copied and reparented. Probe components append "tag.Hook"
 * strings to the vector that g_calls points at, so hook order can be compared as plain text.
 * OnCreated and OnEnabled are logged as soon as an object is active, while OnStarted and OnTick
 * wait for engine.Step. The fixture sets g_calls around each test; the shutdown test sets it by
 * hand because its engine has to end inside the test body.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"

using namespace engine;

namespace {

// Null means hooks go unrecorded. It borrows a vector owned by the running test, so it must be
// reset before that vector dies.
std::vector<std::string>* g_calls = nullptr;

class Probe : public ComponentOf<Probe> {
public:
    explicit Probe(std::string name = "") : tag(std::move(name)) {}
    std::string tag;
    void OnCreated() override { Note(".OnCreated"); }
    void OnEnabled() override { Note(".OnEnabled"); }
    void OnDisabled() override { Note(".OnDisabled"); }
    void OnStarted() override { Note(".OnStarted"); }
    void OnTick() override { Note(".OnTick"); }
    void OnDestroyed() override { Note(".OnDestroyed"); }
    void Note(const char* hook) {
        // The fixture's engine is destroyed after TearDown, so hooks that fire during its
        // destruction find null here and are dropped.
        if (g_calls) g_calls->push_back(tag + hook);
    }
};

class SceneObjectTest : public ::testing::Test {
protected:
    void SetUp() override { g_calls = &calls; }
    void TearDown() override { g_calls = nullptr; }
    std::vector<std::string> calls;
    // Declared after calls and therefore destroyed before it.
    Engine engine;
};

TEST_F(SceneObjectTest, EveryCreatedHookOfASceneRunsBeforeAnyStart) {
    engine.RegisterScene("Main", [](Scene&) {
        auto a = SceneObject::Create("A");
        a->AddComponent<Probe>("a");
        auto b = SceneObject::Create("B", a);
        b->AddComponent<Probe>("b");
        SceneObject::Create("C")->AddComponent<Probe>("c");
    });
    engine.LoadScene("Main");
    engine.Step(0.01f);
    // Created and Enabled run as a pair per object, in creation order. All three starts then come
    // before the first tick, within the same Step.
    std::vector<std::string> want = {"a.OnCreated", "a.OnEnabled", "b.OnCreated", "b.OnEnabled",
                                     "c.OnCreated", "c.OnEnabled", "a.OnStarted", "b.OnStarted",
                                     "c.OnStarted", "a.OnTick",    "b.OnTick",    "c.OnTick"};
    EXPECT_EQ(calls, want);
}

TEST_F(SceneObjectTest, InactiveObjectWakesOnFirstActivationOnly) {
    auto o = SceneObject::Create("O");
    // Switched off before the component is added, so AddComponent has no hook to run yet.
    o->SetActive(false);
    o->AddComponent<Probe>("p");
    EXPECT_TRUE(calls.empty());
    o->SetActive(true);
    o->SetActive(false);
    o->SetActive(true);
    engine.Step(0.01f);
    // Created appears once although the object was activated twice, and Started waits for the
    // Step, so the off and on before it adds no second start.
    std::vector<std::string> want = {"p.OnCreated", "p.OnEnabled", "p.OnDisabled",
                                     "p.OnEnabled", "p.OnStarted", "p.OnTick"};
    EXPECT_EQ(calls, want);
}

TEST_F(SceneObjectTest, DestroyTakesObjectOutAtOnceAndRefsReadNull) {
    auto parent = SceneObject::Create("Grid");
    auto cell = SceneObject::Create("Cell", parent);
    auto probe = cell->AddComponent<Probe>("cell");
    // Both handles are taken while the cell is alive; they must turn false on Destroy itself,
    // before the Step that frees the memory.
    ObjectRef ref(cell);
    Ref<Probe> pref(probe);
    SceneObject::Destroy(cell);
    EXPECT_EQ(parent->childCount(), 0u);
    EXPECT_EQ(parent->Find("Cell"), nullptr);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(pref);
    EXPECT_EQ(SceneObject::FindActive("Cell"), nullptr);
    engine.Step(0.01f);  // freed here; nothing may tick it
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "cell.OnTick"), 0);
    // Counted after the Step, so the test accepts the hook running either in Destroy or at the
    // freeing, but exactly once.
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "cell.OnDestroyed"), 1);
}

TEST_F(SceneObjectTest, FindByPathIncludesInactiveAndFindActiveDoesNot) {
    auto root = SceneObject::Create("Root");
    auto a = SceneObject::Create("a", root);
    auto b = SceneObject::Create("b", a);
    auto c = SceneObject::Create("c", b);
    // Only a's own flag changes; c becomes inactive through its ancestor, which is enough to hide
    // it from FindActive.
    a->SetActive(false);
    EXPECT_EQ(root->Find("a/b/c"), c);
    EXPECT_EQ(root->Find("a/x"), nullptr);
    EXPECT_EQ(SceneObject::FindActive("c"), nullptr);
    a->SetActive(true);
    EXPECT_EQ(SceneObject::FindActive("c"), c);
}

TEST_F(SceneObjectTest, SiblingOrderMoves) {
    auto root = SceneObject::Create("Root");
    auto a = SceneObject::Create("a", root);
    auto b = SceneObject::Create("b", root);
    auto c = SceneObject::Create("c", root);
    // The order goes from a, b, c to b, c, a; moving c to the front then gives c, b, a, which
    // leaves a at index 2.
    a->SetAsLastSibling();
    EXPECT_EQ(root->GetChild(0), b);
    EXPECT_EQ(root->LastChild(), a);
    c->SetAsFirstSibling();
    EXPECT_EQ(root->GetChild(0), c);
    EXPECT_EQ(a->GetSiblingIndex(), 2u);
}

TEST_F(SceneObjectTest, InstantiateCopiesTreeAndComponents) {
    auto tpl = SceneObject::Create("Tpl");
    // The copy takes over this inactive flag, which keeps both the template and the copy free of
    // hooks until the copy is activated.
    tpl->SetActive(false);
    tpl->AddComponent<Probe>("t");
    SceneObject::Create("Child", tpl)->SetLocalPosition({3, 4, 0});
    auto holder = SceneObject::Create("Holder");
    auto copy = SceneObject::Instantiate(*tpl, holder);
    EXPECT_EQ(copy->parent(), holder);
    EXPECT_FALSE(copy->activeSelf());
    ASSERT_NE(copy->Find("Child"), nullptr);
    EXPECT_EQ(copy->Find("Child")->localPosition(), (Vec3{3, 4, 0}));
    EXPECT_TRUE(calls.empty());
    copy->SetActive(true);
    // The "t" prefix shows that the component's tag was copied along with the component.
    EXPECT_EQ(calls.front(), "t.OnCreated");
}

TEST_F(SceneObjectTest, ReparentKeepsWorldPositionWhenAsked) {
    auto a = SceneObject::Create("a");
    a->SetLocalPosition({100, 50, 0});
    auto b = SceneObject::Create("b");
    b->SetLocalPosition({10, 10, 0});
    // With true the world position stays at 10, so the local x becomes 10 - 100 = -90.
    b->SetParent(a, true);
    EXPECT_FLOAT_EQ(b->localPosition().x, -90);
    EXPECT_FLOAT_EQ(b->position().x, 10);
    auto c = SceneObject::Create("c");
    c->SetLocalPosition({5, 5, 0});
    // With false the local position stays at 5, so the world x becomes 100 + 5 = 105.
    c->SetParent(a, false);
    EXPECT_FLOAT_EQ(c->position().x, 105);
}

}  // namespace

namespace {

// Covers an ordinary object and a persistent one. The hooks are looked up one by one, so their
// order at shutdown is left open.
TEST(EngineShutdownTest, DestroyHooksRunWhenTheEngineGoes) {
    std::vector<std::string> calls;
    g_calls = &calls;
    {
        // The inner block ends the engine while calls is still alive to receive the last hooks.
        Engine engine;
        SceneObject::Create("Scene")->AddComponent<Probe>("scene");
        engine.CreatePersistentObject("Kept")->AddComponent<Probe>("kept");
        engine.Step(0.01f);
        // Drops the creation and tick entries, so whatever is found later was logged during the
        // engine's destruction.
        calls.clear();
    }
    g_calls = nullptr;
    EXPECT_NE(std::find(calls.begin(), calls.end(), "scene.OnDestroyed"), calls.end());
    EXPECT_NE(std::find(calls.begin(), calls.end(), "kept.OnDestroyed"), calls.end());
    EXPECT_NE(std::find(calls.begin(), calls.end(), "scene.OnDisabled"), calls.end());
}

}  // namespace
