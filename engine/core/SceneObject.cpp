/*
 * Runs the scene tree: creating, cloning, moving, switching, destroying and searching objects, and
 * working out their transforms. Ownership runs downward through unique_ptr lists held by scenes
 * and parents, so a move or a destroy first detaches the object from its list and then hands the
 * pointer on. Activity changes flow from UpdateActiveInHierarchy into ActivateComponent and
 * DeactivateComponents, which call the component hooks in the order created, enabled, disabled.
 * Changes to the tree bump a process-wide shape count, and those that affect placement also drop
 * cached matrices and ask the engine for a layout pass.
 */
#include "engine/core/SceneObject.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Scene.h"
#include "engine/core/Verify.h"

namespace engine {
namespace {

// Ids are unique in the process, so one never names an object of an earlier engine.
uint64_t NextId() {
    static std::atomic<uint64_t> last{0};
    // The increment is atomic, so two threads making objects at once still get different ids. The
    // first id handed out is 1.
    return ++last;
}

}  // namespace

SceneObject::SceneObject(std::string name) : m_name(std::move(name)), m_id(NextId()) { ShapeChanged(); }

SceneObject::~SceneObject() {
    // Tokens are shared and can outlive the object, so they are marked dead here, while the
    // components still exist; the members are destroyed only after this body ends.
    ShapeChanged();
    m_token->alive = false;
    for (auto& c : m_components) c->m_token->alive = false;
}

Engine* SceneObject::engine() const { return m_scene ? &m_scene->engine() : nullptr; }

// The tree changed in a way a layout pass may answer.
void SceneObject::MarkLayoutDirty() const {
    // The cache is dropped even for a loose object, which has no engine to mark.
    TransformCacheScope::Invalidate();
    if (Engine* e = engine()) e->MarkLayoutDirty();
}

SceneObject* SceneObject::Create(std::string name, SceneObject* parent) {
    auto obj = std::make_unique<SceneObject>(std::move(name));
    SceneObject* raw = obj.get();
    if (parent) {
        raw->m_parent = parent;
        raw->m_scene = parent->m_scene;
        // A new object has its own flag on, so its state in the hierarchy is simply the parent's.
        // It has no components yet, so no hook needs to run.
        raw->m_activeInHierarchy = parent->m_activeInHierarchy;
        parent->m_children.push_back(std::move(obj));
    } else if (auto e = Engine::Current()) {  // no object to go through: the live engine's active scene
        // An engine with no active scene loads one first, which is why activeScene() is read again
        // below.
        if (!e->activeScene()) e->LoadScene("");
        Scene* s = e->activeScene();
        raw->m_scene = s;
        s->m_roots.push_back(std::move(obj));
    } else {
        Log::Error("SceneObject::Create without an engine or parent");
        return nullptr;
    }
    // The constructor counted a change before the object was linked. This second count covers the
    // link itself, so a walk made in between is seen as out of date.
    ShapeChanged();
    raw->MarkLayoutDirty();
    return raw;
}

// Builds a loose copy, with no scene and no engine, and runs no activation hooks. Components go
// straight into the list instead of through AttachComponent, which would activate them while the
// tree is half built; Instantiate registers and wakes them afterwards. Destroyed components and
// children are skipped.
std::unique_ptr<SceneObject> SceneObject::CloneTree(const SceneObject& original) {
    auto copy = std::make_unique<SceneObject>(original.m_name);
    copy->m_activeSelf = original.m_activeSelf;
    copy->m_localPosition = original.m_localPosition;
    copy->m_localScale = original.m_localScale;
    copy->m_localEuler = original.m_localEuler;
    for (auto& c : original.m_components) {
        if (c->IsDestroyed()) continue;
        auto cc = c->Clone();
        if (!cc) {
            Log::Warning("Component of " + original.m_name + " cannot be copied; left out");
            continue;
        }
        cc->m_owner = copy.get();
        // The cached pointer must name the copy's own rectangle, not the one in the original.
        if (auto rt = dynamic_cast<RectTransform*>(cc.get())) copy->m_rectTransform = rt;
        copy->m_components.push_back(std::move(cc));
    }
    for (auto& ch : original.m_children) {
        if (ch->m_destroyed) continue;
        auto cch = CloneTree(*ch);
        cch->m_parent = copy.get();
        copy->m_children.push_back(std::move(cch));
    }
    return copy;
}

SceneObject* SceneObject::Instantiate(const SceneObject& original, SceneObject* parent, bool keepWorldPosition) {
    // Read from the original, because the copy's place depends on the parent it is about to get.
    Vec3 worldPos = original.position();
    auto copy = CloneTree(original);
    SceneObject* raw = copy.get();
    if (parent) {
        raw->m_parent = parent;
        parent->m_children.push_back(std::move(copy));
        // The scene has to be set through the whole subtree before engine() is asked below, since
        // an object finds its engine through its scene.
        raw->SetSceneRecursive(parent->m_scene);
    } else if (Engine* live = Engine::Current()) {  // as Create without a parent
        if (!live->activeScene()) live->LoadScene("");
        live->activeScene()->m_roots.push_back(std::move(copy));
        raw->SetSceneRecursive(live->activeScene());
    } else {
        Log::Error("SceneObject::Instantiate without an engine or parent");
        return nullptr;
    }
    Engine* e = raw->engine();
    if (keepWorldPosition) raw->SetPosition(worldPos);
    // Register in creation order (pre-order), then wake what is active.
    std::function<void(SceneObject&, bool)> adopt = [&](SceneObject& o, bool parentActive) {
        o.m_activeInHierarchy = parentActive && o.m_activeSelf;
        if (e)
            for (auto& c : o.m_components) e->RegisterComponent(EngineKey{}, c.get());
        for (auto& ch : o.m_children) adopt(*ch, o.m_activeInHierarchy);
    };
    adopt(*raw, parent ? parent->m_activeInHierarchy : true);
    std::function<void(SceneObject&)> wake = [&](SceneObject& o) {
        if (!o.m_activeInHierarchy || o.m_destroyed) return;
        o.ActivateComponents();
        // Walks by index and reads the size again on each turn, because a hook may add children
        // and make the vector reallocate, which would break an iterator.
        for (size_t i = 0; i < o.m_children.size(); ++i) wake(*o.m_children[i]);
    };
    wake(*raw);
    ShapeChanged();
    raw->MarkLayoutDirty();
    return raw;
}

void SceneObject::SetSceneRecursive(Scene* scene) {
    m_scene = scene;
    for (auto& ch : m_children) ch->SetSceneRecursive(scene);
}

void SceneObject::MarkDestroyedRecursive() {
    ShapeChanged();
    // The object is flagged before its components hear OnDestroyed, so a hook that asks finds its
    // owner already destroyed. Components destroyed earlier are passed over and do not get the
    // hook twice.
    m_destroyed = true;
    m_token->alive = false;
    for (auto& c : m_components) {
        if (!c->m_destroyed) {
            c->OnDestroyed();
            c->m_destroyed = true;
            c->m_token->alive = false;
        }
    }
    for (auto& ch : m_children) ch->MarkDestroyedRecursive();
}

// Moves this object out of the list that owns it, the parent's children or else the scene's roots,
// and gives the ownership to the caller. Returns null when no list holds it. m_parent and m_scene
// keep their old values; SetParent still reads m_scene after detaching.
std::unique_ptr<SceneObject> SceneObject::DetachFromParent() {
    std::vector<std::unique_ptr<SceneObject>>* list = nullptr;
    if (m_parent)
        list = &m_parent->m_children;
    else if (m_scene)
        list = &m_scene->m_roots;
    if (!list) return nullptr;
    auto it = std::find_if(list->begin(), list->end(), [this](auto& p) { return p.get() == this; });
    if (it == list->end()) return nullptr;
    auto owned = std::move(*it);
    list->erase(it);
    ShapeChanged();
    return owned;
}

void SceneObject::Destroy(SceneObject* object) {
    if (!object || object->m_destroyed) return;
    // Switching off comes first, so OnDisabled runs before OnDestroyed and while the object is
    // still linked to its parent. With the own flag off the result is false whatever the parent's
    // state, and the change reaches the active descendants.
    if (object->m_activeInHierarchy) {
        object->m_activeSelf = false;
        object->UpdateActiveInHierarchy(object->m_parent ? object->m_parent->m_activeInHierarchy : true);
    }
    object->MarkDestroyedRecursive();
    Engine* e = object->engine();
    auto owned = object->DetachFromParent();
    TransformCacheScope::Invalidate();
    if (!owned) return;  // not in a tree: owned by someone else
    if (!e) return;      // a loose tree: freed now, as there is no frame end to wait for
    // The engine takes ownership instead of the object being freed here, so a hook may destroy its
    // own object and still return into live memory.
    e->Bury(EngineKey{}, std::move(owned));
    e->MarkLayoutDirty();
}

void SceneObject::Destroy(Component* component) {
    if (!component || component->m_destroyed) return;
    SceneObject* owner = component->m_owner;
    // OnDisabled is owed only when OnEnabled has run. The flag is cleared before the call, so a
    // hook that comes back here does not trigger it a second time.
    if (component->m_enabledCalled) {
        component->m_enabledCalled = false;
        component->OnDisabled();
    }
    component->OnDestroyed();
    component->m_destroyed = true;
    ShapeChanged();
    component->m_token->alive = false;
    if (!owner) return;
    // The object falls back to its stored local position once the rectangle is gone, so matrices
    // built from the rectangle must be dropped.
    if (owner->m_rectTransform == component) {
        owner->m_rectTransform = nullptr;
        TransformCacheScope::Invalidate();
    }
    auto& list = owner->m_components;
    auto it = std::find_if(list.begin(), list.end(), [component](auto& p) { return p.get() == component; });
    if (it == list.end()) return;
    auto owned = std::move(*it);
    list.erase(it);
    // Without an engine, the component is freed when this function returns.
    if (Engine* e = owner->engine()) e->BuryComponent(EngineKey{}, std::move(owned));
}

SceneObject* SceneObject::FindActive(std::string_view name) {
    Engine* e = Engine::Current();  // a search of every loaded scene: there is no object to go through
    if (!e) return nullptr;
    SceneObject* found = nullptr;
    std::function<bool(SceneObject&)> visit = [&](SceneObject& o) {
        // An inactive object has no active descendants, so its whole branch can be skipped.
        if (!o.m_activeInHierarchy) return false;
        if (o.m_name == name) {
            found = &o;
            return true;
        }
        for (auto& ch : o.m_children)
            if (visit(*ch)) return true;
        return false;
    };
    e->ForEachRoot([&](SceneObject& root) {
        // ForEachRoot is given no way to stop early, so the roots after a match are just passed
        // over.
        if (!found) visit(root);
    });
    return found;
}

void SceneObject::SetActive(bool active) {
    if (m_destroyed || m_activeSelf == active) return;
    m_activeSelf = active;
    UpdateActiveInHierarchy(m_parent ? m_parent->m_activeInHierarchy : true);
    MarkLayoutDirty();
}

// Recomputes the effective state from the parent's and the own flag, and goes down only where it
// changes. If a parent is switched on while a child's own flag is off, the child gets true &&
// false = false, equal to what it had, and its branch is left alone. The flag is stored before
// hooks run, so they read the new state. Parents are handled before children.
void SceneObject::UpdateActiveInHierarchy(bool parentActive) {
    bool now = parentActive && m_activeSelf;
    if (now == m_activeInHierarchy) return;
    m_activeInHierarchy = now;
    ShapeChanged();
    if (now) {
        ActivateComponents();
    } else {
        DeactivateComponents();
    }
    for (size_t i = 0; i < m_children.size(); ++i) m_children[i]->UpdateActiveInHierarchy(m_activeInHierarchy);
}

void SceneObject::ActivateComponents() {
    // Indexed because a hook may add components to this same list.
    for (size_t i = 0; i < m_components.size(); ++i) {
        if (!m_activeInHierarchy || m_destroyed) return;  // a hook may deactivate or destroy us
        ActivateComponent(*m_components[i]);
    }
}

// Brings one component as far as its flags allow, and may be called repeatedly: OnCreated runs
// once, OnEnabled once per switch-on, and the start is queued once. Each flag is set before its
// hook, so a nested call made from inside the hook does not repeat it.
void SceneObject::ActivateComponent(Component& c) {
    Engine* e = engine();
    // Leaves with no flag touched, so a later call still runs the full sequence.
    if (e && e->deferHooks(EngineKey{})) return;
    if (c.m_destroyed) return;
    if (!c.m_created) {
        c.m_created = true;
        c.OnCreated();
        // OnCreated may have destroyed the component or switched the owner off, in which case
        // OnEnabled must not follow.
        if (c.m_destroyed || !m_activeInHierarchy) return;
    }
    if (c.m_enabled && !c.m_enabledCalled) {
        c.m_enabledCalled = true;
        c.OnEnabled();
        if (!c.m_started && !c.m_startQueued) {
            c.m_startQueued = true;
            if (e) e->QueueStart(EngineKey{}, &c);
        }
    }
}

void SceneObject::DeactivateComponents() {
    for (size_t i = 0; i < m_components.size(); ++i) {
        auto& c = *m_components[i];
        if (c.m_enabledCalled) {
            c.m_enabledCalled = false;
            c.OnDisabled();
        }
    }
}

Component* SceneObject::AttachComponent(std::unique_ptr<Component> component) {
    if (!component) return nullptr;
    Component* raw = component.get();
    // The owner is set first, because engine() and GetComponent on a component go through it.
    raw->m_owner = this;
    ShapeChanged();
    if (auto rt = dynamic_cast<RectTransform*>(raw)) {
        // A rectangle takes over a placement the plain transform had; one filled in beforehand is kept.
        Vec3 p = m_localPosition;
        m_rectTransform = rt;
        TransformCacheScope::Invalidate();
        // A plain position of (10, 20, 0) becomes an anchored position of (10, 20) with anchoredZ
        // 0. A position of all zeros counts as never set, so the rectangle's own values stand.
        if (p.x != 0 || p.y != 0 || p.z != 0) {
            rt->anchoredPosition = {p.x, p.y};
            rt->anchoredZ = p.z;
        }
    }
    m_components.push_back(std::move(component));
    if (Engine* e = engine()) e->RegisterComponent(EngineKey{}, raw);
    // Activation comes last, when the component is listed and registered, so its hooks can find it
    // on the object.
    if (m_activeInHierarchy) ActivateComponent(*raw);
    return raw;
}

SceneObject* SceneObject::GetChild(size_t index) const {
    return index < m_children.size() ? m_children[index].get() : nullptr;
}

size_t SceneObject::GetSiblingIndex() const {
    const std::vector<std::unique_ptr<SceneObject>>* list = nullptr;
    if (m_parent)
        list = &m_parent->m_children;
    else if (m_scene)
        list = &m_scene->m_roots;
    if (!list) return 0;
    for (size_t i = 0; i < list->size(); ++i)
        if ((*list)[i].get() == this) return i;
    // An object found in no list also gets 0, the same answer as a first sibling.
    return 0;
}

void SceneObject::SetSiblingIndex(size_t index) {
    std::vector<std::unique_ptr<SceneObject>>* list = nullptr;
    if (m_parent)
        list = &m_parent->m_children;
    else if (m_scene)
        list = &m_scene->m_roots;
    if (!list) return;
    size_t cur = GetSiblingIndex();
    if (index >= list->size()) index = list->size() - 1;
    if (cur == index) return;
    auto owned = std::move((*list)[cur]);
    list->erase(list->begin() + static_cast<std::ptrdiff_t>(cur));
    // The index is the final position, counted after the removal. Moving A from 0 to 2 in A B C D
    // leaves B C D, and inserting at 2 gives B C A D.
    list->insert(list->begin() + static_cast<std::ptrdiff_t>(index), std::move(owned));
    ShapeChanged();
    MarkLayoutDirty();
}

void SceneObject::SetAsLastSibling() {
    const std::vector<std::unique_ptr<SceneObject>>* list =
        m_parent ? &m_parent->m_children : (m_scene ? &m_scene->m_roots : nullptr);
    if (list && !list->empty()) SetSiblingIndex(list->size() - 1);
}

bool SceneObject::IsChildOf(const SceneObject* ancestor) const {
    for (auto p = m_parent; p; p = p->m_parent)
        if (p == ancestor) return true;
    return false;
}

void SceneObject::SetParent(SceneObject* parent, bool keepWorldPosition) {
    if (m_destroyed || parent == m_parent) {
        // Setting the parent it already has still moves the object to the end of its siblings.
        if (parent == m_parent) SetAsLastSibling();
        return;
    }
    // A parent inside this object's own subtree would make the ownership a loop cut off from the
    // scene.
    if (!ENGINE_VERIFY(!parent || (parent != this && !parent->IsChildOf(this)),
                       "SetParent: an object cannot become a child of itself"))
        return;
    // World position and activity are read before the move, since both depend on the old parent.
    Vec3 world = position();
    auto owned = DetachFromParent();
    if (!owned) return;
    bool wasActive = m_activeInHierarchy;
    if (parent) {
        m_parent = parent;
        parent->m_children.push_back(std::move(owned));
        SetSceneRecursive(parent->m_scene);
    } else {
        m_parent = nullptr;
        Scene* s = m_scene;
        if (Engine* e = engine(); e && e->activeScene()) s = e->activeScene();
        if (!s) return;  // nowhere to go; cannot happen inside an engine
        s->m_roots.push_back(std::move(owned));
        SetSceneRecursive(s);
    }
    // Placement is restored before the activity update, so hooks that run there see the final
    // position.
    if (keepWorldPosition) SetPosition(world);
    bool parentActive = m_parent ? m_parent->m_activeInHierarchy : true;
    if ((parentActive && m_activeSelf) != wasActive) UpdateActiveInHierarchy(parentActive);
    ShapeChanged();
    MarkLayoutDirty();
}

SceneObject* SceneObject::Find(std::string_view path) const {
    const SceneObject* cur = this;
    size_t start = 0;
    // Takes one path part per turn and goes down one level. For "a/b" the first turn looks for "a"
    // among the children and sets start to 2; the second looks for "b" under it, finds no further
    // slash and stops. A missing part makes cur null and ends the search.
    while (cur && start <= path.size()) {
        size_t slash = path.find('/', start);
        std::string_view part =
            path.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
        const SceneObject* next = nullptr;
        for (auto& ch : cur->m_children)
            if (!ch->m_destroyed && ch->m_name == part) {
                next = ch.get();
                break;
            }
        cur = next;
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    return const_cast<SceneObject*>(cur == this ? nullptr : cur);
}

SceneObject* SceneObject::FindDeep(std::string_view name) const {
    for (auto& ch : m_children) {
        if (ch->m_destroyed) continue;
        if (ch->m_name == name) return ch.get();
        if (auto f = ch->FindDeep(name)) return f;
    }
    return nullptr;
}

void SceneObject::DestroyChildrenWithNamePart(std::string_view part) {
    // Matches are gathered first because Destroy erases from m_children, which would upset the
    // loop over it.
    std::vector<SceneObject*> doomed;
    for (auto& ch : m_children)
        if (ch->m_name.find(part) != std::string::npos) doomed.push_back(ch.get());
    for (auto* d : doomed) Destroy(d);
}

void SceneObject::ForEachDescendant(const std::function<void(SceneObject&)>& fn) const {
    for (size_t i = 0; i < m_children.size(); ++i) {
        SceneObject& ch = *m_children[i];
        fn(ch);
        ch.ForEachDescendant(fn);
    }
}

Vec3 SceneObject::localPosition() const {
    if (m_rectTransform) {
        Vec2 ref = m_rectTransform->AnchorReference();
        return {ref.x + m_rectTransform->anchoredPosition.x, ref.y + m_rectTransform->anchoredPosition.y,
                m_rectTransform->anchoredZ};
    }
    return m_localPosition;
}

void SceneObject::SetLocalPosition(Vec3 p) {
    if (m_rectTransform) {
        Vec2 ref = m_rectTransform->AnchorReference();
        // Inverse of localPosition(). With the anchor reference at (100, 50), setting (130, 40)
        // stores (30, -10), and reading adds the reference back to give (130, 40).
        m_rectTransform->anchoredPosition = {p.x - ref.x, p.y - ref.y};
        m_rectTransform->anchoredZ = p.z;
    } else {
        m_localPosition = p;
    }
    // No layout reads a place, save the ones it sets: a root canvas's and a grid's children's. Moving anything else
    // (a letter shaking under the finger) leaves every layout as it is and costs no layout pass.
    TransformCacheScope::Invalidate();
    if (PlacedByLayout()) MarkLayoutDirty();
}

bool SceneObject::PlacedByLayout() const {
    if (!m_rectTransform) return false;
    if (m_rectTransform->isRootCanvas) return true;
    if (!m_parent) return false;
    // A parent's component announces that it places children through a bit in its FrameHooks mask.
    for (const auto& c : m_parent->m_components)
        if (c->FrameHooks() & Component::kPlacesChildrenHook) return true;
    return false;
}

// No layout reads a scale or a turn, save the one a root canvas takes from the screen: a spinning or pulsing
// object does not cost a layout pass each frame.
void SceneObject::SetLocalScale(Vec3 s) {
    m_localScale = s;
    TransformCacheScope::Invalidate();
    if (m_rectTransform && m_rectTransform->isRootCanvas) MarkLayoutDirty();
}

void SceneObject::SetLocalEulerAngles(Vec3 e) {
    m_localEuler = e;
    TransformCacheScope::Invalidate();
    if (m_rectTransform && m_rectTransform->isRootCanvas) MarkLayoutDirty();
}

// Order of work is scale, then turn about z, then move. Tilts about x and y only shorten the other
// axis in this flat matrix: a y angle of 60 degrees has cosine 0.5, so an x scale of 2 acts as 1.
Affine2 SceneObject::LocalMatrix() const {
    Vec3 p = localPosition();
    // Most objects are neither turned nor tilted: no trigonometry for them.
    if (m_localEuler.x == 0 && m_localEuler.y == 0 && m_localEuler.z == 0)
        return {m_localScale.x, 0, 0, m_localScale.y, p.x, p.y};
    float rz = m_localEuler.z * kDegToRad;
    float sx = m_localScale.x * std::cos(m_localEuler.y * kDegToRad);
    float sy = m_localScale.y * std::cos(m_localEuler.x * kDegToRad);
    float cz = std::cos(rz), sz = std::sin(rz);
    return {cz * sx, sz * sx, -sz * sy, cz * sy, p.x, p.y};
}

Affine2 SceneObject::WorldMatrix() const {
    if (TransformCacheScope::stamp() != 0) {
        // Inside a scope the recursion keeps a matrix for the ancestors too, so siblings share
        // their parent's result. Outside one, the loop below multiplies up the chain and stores
        // nothing.
        if (const Affine2* kept = m_keptWorld.Get()) return *kept;
        Affine2 m = m_parent ? m_parent->WorldMatrix() * LocalMatrix() : LocalMatrix();
        m_keptWorld.Keep(m);
        return m;
    }
    Affine2 m = LocalMatrix();
    for (auto p = m_parent; p; p = p->m_parent) m = p->LocalMatrix() * m;
    return m;
}

Vec3 SceneObject::position() const {
    Vec2 w = WorldMatrix().Apply({0, 0});
    // Only x and y go through the parents; z is the local value, and SetPosition likewise passes z
    // on unchanged.
    return {w.x, w.y, localPosition().z};
}

void SceneObject::SetPosition(Vec3 worldPosition) {
    Vec2 local{worldPosition.x, worldPosition.y};
    if (m_parent) local = m_parent->WorldMatrix().Inverse().Apply(local);
    SetLocalPosition({local.x, local.y, worldPosition.z});
}

void Component::SetEnabled(bool enabled) {
    if (m_enabled == enabled) return;
    m_enabled = enabled;
    SceneObject::ShapeChanged();
    // Under an inactive owner only the flag is recorded; ActivateComponent reads it when the owner
    // is switched on.
    if (!m_owner || !m_owner->activeInHierarchy() || m_destroyed) return;
    if (enabled) {
        m_owner->ActivateComponent(*this);
    } else if (m_enabledCalled) {
        m_enabledCalled = false;
        OnDisabled();
    }
}

Engine* Component::engine() const { return m_owner ? m_owner->engine() : nullptr; }

bool Component::isActiveAndEnabled() const {
    return m_enabled && !m_destroyed && m_owner && m_owner->activeInHierarchy();
}

// Defined where SceneObject is a complete type, which destroying the unique_ptrs in m_roots
// requires.
Scene::~Scene() = default;

// Looks at the roots alone, not their descendants, and finds inactive ones too.
SceneObject* Scene::FindRoot(const std::string& name) const {
    for (auto& r : m_roots)
        if (!r->IsDestroyed() && r->name() == name) return r.get();
    return nullptr;
}

}  // namespace engine
