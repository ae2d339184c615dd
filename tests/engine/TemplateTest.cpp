/*
 * Loads object templates from JSON files under two data folders and checks the trees, the hooks
 * and the log lines that result. A loaded template is kept by the engine's resources and stays
 * asleep: later loads answer the same object, and Instantiate makes a copy that wakes. Components
 * are built by name through ComponentRegistry, where the fixture registers Probe so that hooks can
 * be traced in g_hooks. Asynchronous loads may finish elsewhere, but their requests turn done only
 * during an engine.Step.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/Engine.h"
#include "engine/core/RectTransform.h"
#include "engine/core/SceneObject.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Resources.h"
#include "tests/rig/LogCapture.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Shared by the probes of every test here and emptied in SetUp, so entries from an earlier test
// don't leak into the next.
std::vector<std::string> g_hooks;

class Probe : public ComponentOf<Probe> {
public:
    std::string tag;
    std::string TypeName() const override { return "Probe"; }
    void OnCreated() override { g_hooks.push_back(tag + ".OnCreated"); }
    void OnStarted() override { g_hooks.push_back(tag + ".OnStarted"); }
};

class TemplateTest : public ::testing::Test {
protected:
    // Each test has a new Engine and so needs its roots set again. The registry is a process-wide
    // singleton, so the same factory is simply registered anew each time.
    void SetUp() override {
        fs::path data = WS_ENGINE_TEST_DATA;
        engine.resources().SetRoots({data / "resources", data / "resources2"});
        ComponentRegistry::Instance().Register("Probe", [](const ComponentRegistry::Json& p) {
            auto probe = std::make_unique<Probe>();
            // The second argument is the fallback for a component without a "tag" property.
            probe->tag = p.value("tag", "");
            return probe;
        });
        g_hooks.clear();
    }
    Engine engine;
};

TEST_F(TemplateTest, TreeBuildsAsAnInactiveTemplateAndCopiesWake) {
    rig::LogCapture log;
    SceneObject* tmpl = engine.resources().LoadTemplate("Prefabs/Panel");
    ASSERT_NE(tmpl, nullptr);
    EXPECT_EQ(tmpl->name(), "Panel");
    // The template's own flag is on and it is inactive only through the hierarchy. A copy placed
    // elsewhere therefore wakes without anyone having to switch it on.
    EXPECT_TRUE(tmpl->activeSelf());
    EXPECT_FALSE(tmpl->activeInHierarchy());
    EXPECT_EQ(SceneObject::FindActive("Panel"), nullptr);
    ASSERT_EQ(tmpl->childCount(), 3u);
    EXPECT_EQ(tmpl->GetChild(0)->name(), "Title");
    EXPECT_EQ(tmpl->GetChild(2)->name(), "GameObject");
    EXPECT_EQ(tmpl->GetChild(2)->localScale(), (Vec3{2, 2, 1}));
    EXPECT_FALSE(tmpl->Find("Hidden")->activeSelf());
    ASSERT_NE(tmpl->Find("Hidden/Deep"), nullptr);
    ASSERT_NE(tmpl->rectTransform(), nullptr);
    EXPECT_EQ(tmpl->rectTransform()->anchorMax, (Vec2{1, 1}));
    EXPECT_EQ(tmpl->Find("Title")->rectTransform()->anchoredPosition, (Vec2{0, -40}));
    EXPECT_EQ(tmpl->Find("Title")->rectTransform()->sizeDelta, (Vec2{300, 60}));
    // The unknown type is left out with one line; the known ones are there.
    EXPECT_EQ(tmpl->components().size(), 2u);
    EXPECT_NE(tmpl->GetComponent<Probe>(), nullptr);
    // The whole list is compared, so a second warning from the same load would fail the test too.
    EXPECT_EQ(log.Lines(LogKind::Warning),
              std::vector<std::string>{
                  "Template Prefabs/Panel: unknown component type \"NoSuchThing\" on \"Panel\" skipped"});
    // A template never runs hooks; its copies do, for their active parts only.
    engine.Step(0.02f);
    EXPECT_TRUE(g_hooks.empty());

    SceneObject* copy = engine.resources().Instantiate("Prefabs/Panel");
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, tmpl);
    EXPECT_TRUE(copy->activeInHierarchy());
    EXPECT_EQ(SceneObject::FindActive("Panel"), copy);
    // The nested probe was copied with its data although its parent is switched off.
    EXPECT_EQ(copy->Find("Hidden/Deep")->GetComponent<Probe>()->tag, "deep");
    engine.Step(0.02f);
    // Only "root" shows up: the "deep" probe sits under the inactive Hidden object, so its hooks
    // stay silent.
    EXPECT_EQ(g_hooks, (std::vector<std::string>{"root.OnCreated", "root.OnStarted"}));
    // Loaded once: the same template again.
    EXPECT_EQ(engine.resources().LoadTemplate("Prefabs/Panel"), tmpl);
}

TEST_F(TemplateTest, TemplateSurvivesSceneLoads) {
    engine.RegisterScene("Main", [](Scene&) {});
    SceneObject* tmpl = engine.resources().LoadTemplate("Prefabs/Panel");
    // The reference would read null if the scene load destroyed the template. The pointer
    // comparison below could not tell that apart from a rebuilt template at the same address.
    ObjectRef ref(tmpl);
    engine.LoadScene("Main");
    engine.Step(0.02f);
    EXPECT_TRUE(ref);
    EXPECT_EQ(engine.resources().LoadTemplate("Prefabs/Panel"), tmpl);
}

TEST_F(TemplateTest, BadTemplatesAnswerNullWithOneLine) {
    // Holds only a fragment of each message, since the full text also contains the data folder's
    // path. The first two cases show that a resource path can resolve to a ".prefab.json" or a
    // plain ".json" file.
    struct Case {
        const char* path;
        const char* linePart;
    } cases[] = {
        {"Prefabs/Broken", "Broken.prefab.json) is malformed: "},
        {"Prefabs/BadShape", "BadShape.json) is malformed: the root: \"children\" is not an array"},
        {"Prefabs/BadComponent", "is malformed: the root: a component without a \"type\""},
        {"Prefabs/Missing", "Resource not found: Prefabs/Missing"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        // Created inside the loop, so the count below covers this case alone.
        rig::LogCapture log;
        EXPECT_EQ(engine.resources().LoadTemplate(c.path), nullptr);
        EXPECT_EQ(engine.resources().Instantiate(c.path), nullptr);
        // A failed load is reported again on the second call. The assertion also guards the
        // indexing of messages below.
        ASSERT_EQ(log.messages().size(), 2u);  // one per call
        EXPECT_NE(log.messages()[0].text.find(c.linePart), std::string::npos) << log.messages()[0].text;
    }
    // Nothing half-built was left behind.
    EXPECT_EQ(SceneObject::FindActive("Broken"), nullptr);
    EXPECT_EQ(SceneObject::FindActive("BadShape"), nullptr);
}

TEST_F(TemplateTest, RootsAreSearchedInOrder) {
    EXPECT_EQ(engine.resources().LoadTemplate("Prefabs/Panel")->name(), "Panel");
    // Falls through to the second root. The object's name differs from the file's, so it comes
    // from the template data and not from the path.
    EXPECT_EQ(engine.resources().LoadTemplate("Prefabs/OnlyInSecond")->name(), "FromSecondRoot");
}

TEST_F(TemplateTest, BackgroundLoadCompletesOnlyOnCommandAndDuringAFrame) {
    // In manual mode frames alone don't finish a load: five Steps leave both requests pending,
    // including the one whose file is missing.
    engine.resources().SetBackgroundMode(Resources::BackgroundMode::Manual);
    auto hit = engine.resources().LoadAsync(ResourceKind::Template, "Prefabs/Panel");
    auto miss = engine.resources().LoadAsync(ResourceKind::Template, "Prefabs/Nope");
    for (int i = 0; i < 5; ++i) engine.Step(0.1f);
    EXPECT_FALSE(hit->isDone);
    EXPECT_FALSE(miss->isDone);
    EXPECT_EQ(engine.resources().pendingLoadCount(), 2u);

    // Capturing starts only now and still sees the "not found" line, so a missing file is reported
    // on completion and not when the load is requested.
    rig::LogCapture log;
    engine.resources().CompletePendingLoads();
    EXPECT_FALSE(hit->isDone);  // turns done on the main thread, in a frame
    engine.Step(0.1f);
    ASSERT_TRUE(hit->isDone);
    ASSERT_TRUE(miss->isDone);
    EXPECT_EQ(hit->progress, 1.0f);
    ASSERT_TRUE(hit->asset.templateObject);
    EXPECT_EQ(hit->asset.templateObject->name(), "Panel");
    // A failed request still turns done, with a null asset, so a caller has to check the asset as
    // well as isDone.
    EXPECT_TRUE(miss->asset.IsNull());
    EXPECT_TRUE(log.Contains("Resource not found: Prefabs/Nope"));
    EXPECT_EQ(engine.resources().pendingLoadCount(), 0u);
    // The template is the kept one: a later synchronous load finds the same object.
    EXPECT_EQ(engine.resources().LoadTemplate("Prefabs/Panel"), hit->asset.templateObject.Get());
}

TEST_F(TemplateTest, BackgroundLoadOnAWorkerThread) {
    engine.resources().SetBackgroundMode(Resources::BackgroundMode::Thread);
    auto request = engine.resources().LoadAsync(ResourceKind::Template, "Prefabs/Panel");
    // Holds however fast the worker is, because the flag changes only inside a Step.
    EXPECT_FALSE(request->isDone);
    // The frame limit makes a load that never completes fail the test instead of hanging it. Step
    // is what delivers the result, and the yield gives the worker a chance to run.
    for (int frame = 0; frame < 1000000 && !request->isDone; ++frame) {
        engine.Step(0);
        std::this_thread::yield();
    }
    ASSERT_TRUE(request->isDone);
    EXPECT_EQ(request->asset.templateObject->name(), "Panel");
}

}  // namespace
