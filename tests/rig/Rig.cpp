/*
 * Builds a headless engine over a temporary data folder, then lets a test drive it frame by frame.
 * Input calls only queue events, so nothing reacts to them until a frame is stepped; taps and
 * drags step their own frames, while a lone press, release or Back key leaves that to the test.
 * Every stepping helper except Stall goes through Step, which keeps the manual clock and the
 * engine in time. Objects are looked up by path and turned into screen points, which the pointer
 * calls then aim at.
 */
#include "tests/rig/Rig.h"

#include <cstdlib>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/core/RectTransform.h"
#include "engine/platform/TempFolder.h"
#include "engine/render/Drawing.h"
#include "engine/store/DataFolder.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiComponents.h"
#include "engine/ui/UiSystem.h"

namespace rig {

using engine::InputEvent;
using engine::InputEventType;
using engine::SceneObject;
using engine::Vec2;

namespace {

// The test's own data folder; a rig without one would read and write saves that are not its own.
std::filesystem::path MakeTempFolder() {
    auto folder = engine::TempFolder::Make("wordsearch-test-");
    if (folder.empty()) throw std::runtime_error("rig: no temporary folder can be made for the test's data");
    return folder;
}

}  // namespace

Rig::Rig(RigOptions options) : m_quiet(options.quietStderr) {
    m_dataFolder = MakeTempFolder();
    if (m_quiet) engine::Log::SetStderrEnabled(false);
    // Set through m_environment, so the variable is put back when the members go, after the
    // destructor's body.
    m_environment.Set(engine::DataFolder::kEnvVar, m_dataFolder.string());
    engine::DataFolder::SetPath(m_dataFolder);
    engine::Services services;
    // Naming a folder is enough to get a store, even with `preferences` off; with neither,
    // m_preferences stays null.
    if (options.preferences || !options.preferencesFolder.empty())
        services.preferences = m_preferences = std::make_shared<engine::PreferenceStore>(
            options.preferencesFolder.empty() ? m_dataFolder : options.preferencesFolder);
    if (options.android) services.android = m_android;
    services.audio = options.audio;
    if (options.drawing) engine::UseRealDrawing(services);
    // The services are moved away here, so each one has to be filled in before this line.
    m_engine = std::make_unique<engine::Engine>(std::move(services));
    m_engine->SetScreenSize(options.screenWidth, options.screenHeight);
    m_engine->SetSceneLoadFrames(1);
    m_engine->SetMonotonicClock(m_realClock);
    if (options.installUi) {
        engine::ui::RegisterUiComponents();
        engine::ui::Install(*m_engine);
    }
}

Rig::~Rig() {
    // The engine goes first, while its data folder still exists; left to member destruction, it
    // would outlive the folder.
    m_engine.reset();
    std::error_code ec;
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::filesystem::remove_all(m_dataFolder, ec);
    if (m_quiet) engine::Log::SetStderrEnabled(true);
}

void Rig::Step(float dt) {
    m_realClock->Advance(dt);
    m_engine->Step(dt);
}

void Rig::Steps(int frames, float dt) {
    for (int i = 0; i < frames; ++i) Step(dt);
}

void Rig::RunFor(double seconds, float dt) {
    // The small allowance lets a sum of frames that rounds just short of the end count as reached,
    // instead of costing one more frame.
    double end = m_engine->time().unscaledTime + seconds - 1e-9;
    while (m_engine->time().unscaledTime < end) Step(dt);
}

void Rig::Stall(double seconds) {
    m_realClock->Advance(seconds);
    m_engine->StepRealTime();
}

bool Rig::RunUntil(const std::function<bool()>& pred, int maxFrames, float dt) {
    for (int i = 0; i < maxFrames; ++i) {
        if (pred()) return true;
        Step(dt);
    }
    // Asked once more after the last frame, so with maxFrames 3 the predicate runs up to four
    // times, and with 0 it is still asked once.
    return pred();
}

void Rig::PointerDown(Vec2 screen) { m_engine->input().Queue({InputEventType::PointerDown, screen, {}, {}}); }
void Rig::PointerMove(Vec2 screen) { m_engine->input().Queue({InputEventType::PointerMove, screen, {}, {}}); }
void Rig::PointerUp(Vec2 screen) { m_engine->input().Queue({InputEventType::PointerUp, screen, {}, {}}); }

void Rig::Tap(Vec2 screen) {
    PointerDown(screen);
    Step();
    PointerUp(screen);
    Step();
}

void Rig::Drag(Vec2 from, Vec2 to, int moves) {
    PointerDown(from);
    Step();
    if (moves < 1) moves = 1;
    for (int i = 1; i <= moves; ++i) {
        // With 5 moves t runs 0.2, 0.4 up to 1, so the last move is already at `to` when the
        // release comes.
        float t = static_cast<float>(i) / static_cast<float>(moves);
        PointerMove({engine::Lerp(from.x, to.x, t), engine::Lerp(from.y, to.y, t)});
        Step();
    }
    PointerUp(to);
    Step();
}

std::optional<Vec2> Rig::ScreenCenterOf(const SceneObject* object) const {
    if (!object) return std::nullopt;
    // Objects changed since the last frame may still have old rectangles, so a pending layout is
    // run before measuring.
    if (m_engine->layoutDirty()) engine::ui::RunLayoutPass(*m_engine);
    if (auto rt = object->rectTransform()) return object->TransformPoint(rt->rect().center());
    auto p = object->position();
    return Vec2{p.x, p.y};
}

bool Rig::TapObject(const std::string& path) {
    SceneObject* o = Find(path);
    if (!o || !o->activeInHierarchy()) return false;
    auto c = ScreenCenterOf(o);
    if (!c) return false;
    Tap(*c);
    return true;
}

bool Rig::DragBetween(const std::string& fromPath, const std::string& toPath, int moves) {
    // Both centres are taken before the press; a target that moves during the drag is not
    // followed.
    auto a = ScreenCenterOf(Find(fromPath));
    auto b = ScreenCenterOf(Find(toPath));
    if (!a || !b) return false;
    Drag(*a, *b, moves);
    return true;
}

void Rig::PressBack() { m_engine->input().Queue({InputEventType::KeyDown, {}, engine::Key::Escape, {}}); }

SceneObject* Rig::Find(const std::string& path) const {
    std::string first = path.substr(0, path.find('/'));
    std::string rest = path.find('/') == std::string::npos ? "" : path.substr(path.find('/') + 1);
    SceneObject* found = nullptr;
    m_engine->ForEachRoot([&](SceneObject& root) {
        if (found || root.IsDestroyed() || root.name() != first) return;
        found = rest.empty() ? &root : root.Find(rest);
    });
    if (found) return found;
    // Also reached when a root matched but the rest of the path was not under it. For
    // "Panel/Title", each root is searched for a Panel at any depth, and Title is then looked up
    // from there.
    m_engine->ForEachRoot([&](SceneObject& root) {
        if (found) return;
        SceneObject* start = root.name() == first ? &root : root.FindDeep(first);
        if (start) found = rest.empty() ? start : start->Find(rest);
    });
    return found;
}

std::string Rig::TextOf(const std::string& path) const {
    SceneObject* o = Find(path);
    if (!o) return {};
    auto t = o->GetComponent<engine::ui::Text>();
    return t ? t->text : std::string{};
}

bool Rig::IsActive(const std::string& path) const {
    SceneObject* o = Find(path);
    return o && o->activeInHierarchy();
}

std::vector<std::string> Rig::ActiveChildren(const std::string& path) const {
    std::vector<std::string> out;
    SceneObject* o = Find(path);
    if (!o) return out;
    // Judged by each child's own flag, so children of a hidden parent are still listed.
    for (auto& ch : o->children())
        if (ch->activeSelf() && !ch->IsDestroyed()) out.push_back(ch->name());
    return out;
}

}  // namespace rig
