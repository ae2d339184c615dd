/*
 * Keeps the screens, controllers, templates and page stack of the running engine, and brings
 * screens and items up from templates. Showing a screen finds or creates it, presents it (effects
 * stopped, anchored, hooks run, stacked) and then starts its show effect. Hiding either happens at
 * once or is left to the completion of a tween. Tween callbacks hold raw screen pointers, so
 * running effects are ended through KillEffects before a screen is shown, hidden or destroyed. The
 * page stack holds raw pointers too, so a screen leaves it in the same call that frees the screen.
 */
#include "app/ui/UIManager.h"

#include <algorithm>

#include "app/services/ResourcesManager.h"
#include "app/ui/BaseItem.h"
#include "app/ui/BaseManager.h"
#include "app/ui/BaseUI.h"
#include "app/ui/ClassRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/RectTransform.h"
#include "engine/tween/SceneTweens.h"
#include "engine/ui/Image.h"

using engine::Log;
using engine::SceneObject;

namespace {

// Reached through CurrentLocal, so the statics of UIManager share one set. The two unique_ptr maps
// own their objects; a raw BaseUI* or BaseManager* stays valid for as long as its entry exists.
struct State {
    engine::OrderedMap<std::string, std::unique_ptr<BaseUI>> uiDatas;
    engine::OrderedMap<std::string, std::unique_ptr<BaseManager>> managers;
    engine::OrderedMap<std::string, engine::ObjectRef> prefabs;
    // Not owning: points at screens held by uiDatas. The last element is the top, and a screen
    // appears at most once because PopNode takes it out before pushing it.
    std::vector<BaseUI*> pageNodes;
    engine::ObjectRef fixedRoot, normalRoot, popupRoot, shareRoot;
};

State& S() { return engine::CurrentLocal<State>(); }

// Searches by name only while ref is empty; later calls reuse the object remembered in it.
SceneObject* FindRoot(engine::ObjectRef& ref, const char* name) {
    if (!ref) ref = engine::ObjectRef(SceneObject::FindActive(name));
    return ref.Get();
}

float ScreenWidth() { return static_cast<float>(engine::Screen::width()); }

}  // namespace

engine::OrderedMap<std::string, std::unique_ptr<BaseUI>>& UIManager::allUIDatas() { return S().uiDatas; }
engine::OrderedMap<std::string, std::unique_ptr<BaseManager>>& UIManager::allManagers() { return S().managers; }
engine::OrderedMap<std::string, engine::ObjectRef>& UIManager::allPrefabs() { return S().prefabs; }
const std::vector<BaseUI*>& UIManager::currentPageNodes() { return S().pageNodes; }

SceneObject* UIManager::LayerRoot(UIType type) {
    auto& s = S();
    switch (type) {
        case UIType::Normal:
            return FindRoot(s.normalRoot, "NormalRoot");
        case UIType::Fixed:
            return FindRoot(s.fixedRoot, "FixedRoot");
        case UIType::PopUp:
            return FindRoot(s.popupRoot, "PopupRoot");
        case UIType::Share:
            return FindRoot(s.shareRoot, "ShareRoot");
        case UIType::None:
            return nullptr;
    }
    // Reached only by a value outside the enum, for example one cast from a number.
    return nullptr;
}

// The waiting form of Show puts LoadingUI up before it tries to create the screen, so a failed
// creation has to take it down again. When LoadingUI itself is what failed to be created, there is
// no entry to find and nothing happens.
void UIManager::HideLoadingAfterFailure() {
    auto loading = S().uiDatas.Find("LoadingUI");
    if (loading && *loading && (*loading)->isActive()) Hide("LoadingUI", UIEffect::Nothing);
}

BaseUI* UIManager::FindOrCreateScreen(const std::string& name, SceneObject* copyParent) {
    auto& s = S();
    // A known screen is returned as it is, hidden or not; copyParent matters only for the first
    // creation.
    if (auto found = s.uiDatas.Find(name)) return found->get();
    auto created = ClassRegistry::CreateUI(name);
    if (!created) {
        Log::Error("UIData Reflection faild");
        HideLoadingAfterFailure();
        return nullptr;
    }
    SceneObject* copy = InstantiatePrefab(name, copyParent);
    if (!copy) {
        Log::Error("UIPrefab Instantiate faild");
        HideLoadingAfterFailure();
        return nullptr;
    }
    // Registered only now that both the class instance and the scene copy exist. A failure above
    // therefore leaves no half-built entry, and the next Show of that name tries again.
    created->name = name;
    created->sceneObject = engine::ObjectRef(copy);
    // Taken before the move below, which leaves created empty.
    BaseUI* ui = created.get();
    s.uiDatas.Set(name, std::move(created));
    return ui;
}

void UIManager::Present(BaseUI* ui, SceneObject* anchorParent) {
    // Comes first: a hide still running would otherwise finish later and hide the screen just
    // shown. Killing it also restores position and scale before the anchoring below.
    KillEffects(ui);
    ui->SetLeaving(false);
    ui->AnchorUISceneObject(ui->sceneObject.Get(), anchorParent);
    // The creation hooks are skipped once isAwaked is set, while OnStarted and Active run on every
    // showing.
    if (!ui->isAwaked) {
        ui->OnCreated();
        ui->AdaptResolution();
    }
    ui->OnStarted();
    ui->Active();
    PopNode(ui);
}

BaseUI* UIManager::Show(const std::string& name, UIEffect effectType, SceneObject* parent) {
    BaseUI* ui = FindOrCreateScreen(name, nullptr);
    if (!ui) return nullptr;
    // Placed before the effect is added, because the slide effects read the anchored y position
    // and keep it while they move x.
    Present(ui, parent);
    AddEffectToUI(ui, effectType);
    return ui;
}

BaseUI* UIManager::Show(const std::string& name, bool waitingForComplete, SceneObject* parent) {
    Show("LoadingUI", UIEffect::Nothing, nullptr);
    // The copy is made under the caller's parent, then moved to its layer root.
    BaseUI* ui = FindOrCreateScreen(name, parent);
    if (!ui) return nullptr;
    Present(ui, nullptr);
    // Placed out of sight with y kept and z set to 0: on a screen 1080 wide, x becomes -2160.
    if (auto obj = ui->sceneObject.Get()) {
        auto p = obj->localPosition();
        obj->SetLocalPosition({-2 * ScreenWidth(), p.y, 0});
    }
    return ui;
}

void UIManager::Hide(const std::string& name, UIEffect effectType) {
    auto found = S().uiDatas.Find(name);
    if (!found || !*found) {
        Log::Warning("Hide faild \xEF\xBC\x8Cui is null");
        return;
    }
    // The entry stays in uiDatas after hiding, so the next Show reuses the same instance and does
    // not load again.
    BaseUI* ui = found->get();
    KillEffects(ui);
    // Without an effect the screen is hidden before this call returns. With a hide effect, the
    // tween's completion calls ui->Hide(), so the screen is still active when this call returns.
    if (effectType == UIEffect::Nothing) {
        ui->Hide();
        ui->SetLeaving(false);
    } else
        AddEffectToUI(ui, effectType);
}

void UIManager::HideAll() {
    auto& datas = S().uiDatas;
    // The pointers are copied first, so a Hide hook that opens another screen does not change the
    // map while it is being walked. A screen added that way is not hidden by this call.
    std::vector<BaseUI*> screens;
    for (auto& [name, ui] : datas) screens.push_back(ui.get());
    for (auto ui : screens) {
        KillEffects(ui);
        ui->Hide();
        ui->SetLeaving(false);
    }
}

// Both CreateItem forms end here. Unlike screens, items enter no registry: each call makes a new
// one, and until Attach the local unique_ptr owns it, so an early return frees it.
BaseItem* UIManager::BringUpItem(const std::string& name, SceneObject* parent, SceneObject* targetGo,
                                 const std::any* data) {
    auto item = ClassRegistry::CreateItem(name);
    if (!item) {
        Log::Error("UIData Reflection faild");
        return nullptr;
    }
    // With a targetGo no template is loaded and parent is ignored.
    SceneObject* obj = targetGo ? targetGo : InstantiatePrefab(name, parent);
    if (!obj) {
        Log::Error("UIPrefab Instantiate faild");
        return nullptr;
    }
    item->name = name;
    item->AnchorUISceneObject(obj);
    item->OnCreated();
    item->AdaptResolution();
    item->OnStarted();
    // Data arrives after OnStarted and before Active, so the item is filled before it is
    // activated. An empty std::any counts as no data.
    if (data && data->has_value()) item->Refresh(*data);
    item->Active();
    // The item's scene object owns the item from now on, so it lives exactly as long as its object.
    return ItemHolder::Attach(obj, std::move(item));
}

BaseItem* UIManager::CreateItem(const std::string& name, SceneObject* parent, const std::any& data) {
    return BringUpItem(name, parent, nullptr, &data);
}

BaseItem* UIManager::CreateItem(const std::string& name, SceneObject* parent, SceneObject* targetGo) {
    return BringUpItem(name, parent, targetGo, nullptr);
}

BaseManager* UIManager::CreateManager(const std::string& name, const std::any& data) {
    auto& s = S();
    BaseManager* manager = nullptr;
    if (auto found = s.managers.Find(name)) {
        manager = found->get();
    } else {
        auto created = ClassRegistry::CreateManager(name);
        if (!created) {
            Log::Error("manager Reflection faild");
            return nullptr;
        }
        manager = created.get();
        // Registered before its hooks run, so a lookup by name made inside OnCreated or OnStarted
        // finds this controller and does not create a second one.
        s.managers.Set(name, std::move(created));
    }
    // OnCreated is skipped once isAwaked is set; OnStarted runs on every call, also for a
    // controller that already existed.
    if (!manager->isAwaked) manager->OnCreated();
    manager->OnStarted();
    return manager;
}

// Finds hidden screens too, and does not create one.
BaseUI* UIManager::GetUIInstance(const std::string& name) {
    auto found = S().uiDatas.Find(name);
    return found ? found->get() : nullptr;
}

std::string UIManager::GetCurrentShowUI() {
    SceneObject* root = LayerRoot(UIType::Normal);
    if (!root) return "";
    // Walks from the last sibling down, since PopNode moves the newest stacked screen there. The
    // i-- in the condition lets the unsigned index stop cleanly at 0, also with no children. The
    // name returned is the template name that InstantiatePrefab gave the copy.
    for (size_t i = root->childCount(); i-- > 0;) {
        SceneObject* child = root->GetChild(i);
        if (child && child->activeSelf()) return child->name();
    }
    return "";
}

bool UIManager::IsBangs(int screenWidth, int screenHeight) {
    // Also avoids dividing by zero. Portrait sizes are expected: 1080 x 2340 gives about 2.17 and
    // counts as notched, 1080 x 1920 gives about 1.78 and does not, and 2340 x 1080 gives about
    // 0.46.
    if (screenWidth <= 0) return false;
    return static_cast<float>(screenHeight) / static_cast<float>(screenWidth) > 2.15f;
}

bool UIManager::IsBangs() { return IsBangs(engine::Screen::width(), engine::Screen::height()); }

void UIManager::KeepTapsOutOfTheNotch(SceneObject* layer) {
    constexpr float kNotch = 80;
    auto rect = layer ? layer->rectTransform() : nullptr;
    // The band doubles as the mark that this layer is done; without that check a second call would
    // lower the top edge by another 80 units.
    if (!rect || !IsBangs() || layer->Find("NotchBand")) return;
    rect->SetOffsetMax(rect->offsetMax() - engine::Vec2{0, kNotch});
    SceneObject* band = SceneObject::Create("NotchBand", layer);
    auto bandRect = band->AddComponent<engine::RectTransform>();
    // Anchored along the layer's new top edge with its pivot at the bottom, the band grows upward
    // by kNotch and covers exactly the strip the layer gave up. A width delta of 0 between anchors
    // 0 and 1 means the full width of the layer.
    bandRect->anchorMin = {0, 1};
    bandRect->anchorMax = {1, 1};
    bandRect->pivot = {0.5f, 0};
    bandRect->anchoredPosition = {0, 0};
    bandRect->sizeDelta = {0, kNotch};
    // First sibling, so it is drawn behind the layer's other children.
    band->SetAsFirstSibling();
    if (auto picture = layer->GetComponent<engine::ui::Image>()) {
        auto copy = band->AddComponent<engine::ui::Image>();
        copy->sprite = picture->sprite;
        copy->color = picture->color;
        copy->raycastTarget = false;
    }
}

void UIManager::KillEffects(BaseUI* ui) {
    if (!ui) return;
    if (ui->hideEffect) {
        // Killed without completion, so hideDone does not run and the screen stays open.
        ui->hideEffect.Kill(false);
        ui->hideEffect = {};
        ui->SetLeaving(false);
        // A screen kept open mid-slide goes back where the slide began.
        if (auto obj = ui->transform.Get()) {
            obj->SetLocalPosition(ui->hideHomePosition);
            obj->SetLocalScale(ui->hideHomeScale);
        }
    }
    if (ui->showEffect) {
        // Jumps to the end state (the screen's placement) and runs the completion.
        ui->showEffect.Kill(true);
        ui->showEffect = {};
    }
}

void UIManager::AddEffectToUI(BaseUI* ui, UIEffect effectType) {
    if (!ui) return;
    SceneObject* obj = ui->transform.Get();
    if (!obj) return;
    // One effect at a time: the new one replaces whatever still runs.
    KillEffects(ui);
    float w = ScreenWidth();
    // Read after KillEffects, which may just have moved the object back from the middle of a hide
    // slide; read earlier, y could belong to a half-finished effect.
    auto y = obj->localPosition().y;
    // Numbers each effect so that a completion clears the handle only when no newer effect has
    // started. If effect 3 completes after effect 4 began, the handle of 4 stays.
    const int serial = ++ui->effectSerial;
    auto showDone = [ui, serial] {
        if (ui->effectSerial == serial) ui->showEffect = {};
        ui->OnShowEffectComplete();
    };
    auto hideDone = [ui, serial] {
        if (ui->effectSerial == serial) ui->hideEffect = {};
        ui->Hide();
        ui->SetLeaving(false);
    };
    // A hide starts from the screen's placement; a killed hide puts it back there. From then on the screen
    // has given its answer: its controls and the Back key wait for its next showing.
    auto rememberHome = [ui, obj] {
        ui->SetLeaving(true);
        ui->hideHomePosition = obj->localPosition();
        ui->hideHomeScale = obj->localScale();
    };
    // The effects that move or scale the whole object set the start state first and then tween to
    // the end state. A width of 1080 makes RightIn run from x = 2160 to 0 in 0.3 seconds, and
    // RightOut from 0 to 2160 in 0.4.
    switch (effectType) {
        case UIEffect::RightIn:
            obj->SetLocalPosition({2 * w, y, 0});
            ui->showEffect =
                engine::TweenLocalX(obj, 0, 0.3f).SetEase(engine::Ease::OutSine).SetUpdate(true).OnComplete(showDone);
            break;
        case UIEffect::LeftIn:
            obj->SetLocalPosition({-2 * w, y, 0});
            ui->showEffect = engine::TweenLocalX(obj, 0, 0.3f).SetEase(engine::Ease::OutSine).OnComplete(showDone);
            break;
        case UIEffect::SmallToLarge:
            obj->SetLocalScale({0, 0, 0});
            ui->showEffect = engine::TweenScale(obj, 1.0f, 0.3f).SetEase(engine::Ease::InOutQuart).OnComplete(showDone);
            break;
        case UIEffect::RightOut:
            // Set before rememberHome, so the remembered place has x = 0 and a killed slide
            // returns there.
            obj->SetLocalPosition({0, y, 0});
            rememberHome();
            ui->hideEffect = engine::TweenLocalX(obj, 2 * w, 0.4f)
                                 .SetEase(engine::Ease::InSine)
                                 .SetUpdate(true)
                                 .OnComplete(hideDone);
            break;
        case UIEffect::LeftOut:
            obj->SetLocalPosition({0, y, 0});
            rememberHome();
            ui->hideEffect = engine::TweenLocalX(obj, -2 * w, 0.4f).SetEase(engine::Ease::InSine).OnComplete(hideDone);
            break;
        case UIEffect::LargeToSmall:
            // Remembered before the scale is overwritten below, so a killed shrink gets the
            // screen's real scale back and not the start value of the tween.
            rememberHome();
            obj->SetLocalScale({1, 1, 0});
            ui->hideEffect = engine::TweenScale(obj, 0.0f, 0.4f).SetEase(engine::Ease::InOutQuart).OnComplete(hideDone);
            break;
        // Animates two children and leaves the screen's own object alone: the backdrop fades to 80
        // percent black in 0.2 seconds, then the panel grows for 0.3. With either part missing, no
        // effect starts and OnShowEffectComplete is not called.
        case UIEffect::SmallToLarge2: {
            SceneObject* back = obj->GetChild(0);
            SceneObject* panel = obj->GetChild(1);
            auto image = back ? back->GetComponent<engine::ui::Image>() : nullptr;
            if (!image || !panel) {
                Log::Error("SmallToLarge2 needs an image as the first child and a panel as the second");
                return;
            }
            image->color = engine::Color{0, 0, 0, 0};
            panel->SetLocalScale({0, 0, 0});
            auto fade = engine::TweenColor(
                engine::TweenTarget::Of(static_cast<engine::Component*>(image)), [image] { return image->color; },
                [image](engine::Color c) { image->color = c; }, engine::Color{0, 0, 0, 0.8f}, 0.2f);
            auto grow = engine::TweenScale(panel, 1.0f, 0.3f).SetEase(engine::Ease::InOutQuart);
            engine::SequenceHandle sequence = engine::NewSequence();
            sequence.Append(fade).Append(grow).SetTarget(obj).OnComplete(showDone);
            // Storing the whole sequence lets KillEffects end both steps with one call.
            ui->showEffect = sequence;
            break;
        }
        case UIEffect::Nothing:
        default:
            break;
    }
}

SceneObject* UIManager::InstantiatePrefab(const std::string& prefabName, SceneObject* parent) {
    auto& prefabs = S().prefabs;
    SceneObject* prefab = nullptr;
    if (auto known = prefabs.Find(prefabName)) {
        prefab = known->Get();
    } else {
        prefab = ResourcesManager::Instance().GetUIPrefab(prefabName);
        // A failed load is stored as well, so later calls fail from the map without asking
        // ResourcesManager again.
        prefabs.Set(prefabName, engine::ObjectRef(prefab));
    }
    if (!prefab) {
        Log::Error("prefab is null ," + prefabName);
        return nullptr;
    }
    SceneObject* copy = SceneObject::Instantiate(*prefab, parent);
    // GetCurrentShowUI reports this name, so it has to match the one callers pass to Show.
    if (copy) copy->SetName(prefabName);
    return copy;
}

void UIManager::PopNode(BaseUI* ui) {
    if (!ui) {
        Log::Error("[UI] page popup is null.");
        return;
    }
    // Screens that do not take part in going back stay off the stack and also skip the hiding and
    // reordering below.
    if (!CheckIfNeedBack(ui)) return;
    auto& stack = S().pageNodes;
    // Showing a stacked screen again moves it to the top: [A, B, C] with A shown becomes [B, C,
    // A].
    stack.erase(std::remove(stack.begin(), stack.end(), ui), stack.end());
    stack.push_back(ui);
    if (ui->mode == UIMode::HideOther) {
        // Starts just below the top, so the new screen is not hidden: with three entries i takes
        // the values 1 and 0. The hidden screens keep their places in the stack.
        for (size_t i = stack.size() - 1; i-- > 0;)
            if (stack[i]->isActive()) stack[i]->Hide();
    }
    if (ui->guiTyop == GUIType::Canvui)
        if (auto obj = ui->transform.Get()) obj->SetAsLastSibling();
}

bool UIManager::CheckIfNeedBack(BaseUI* ui) {
    if (!ui || ui->mode == UIMode::DoNothing) return false;
    // Leaves Normal and Share, provided the mode is not DoNothing.
    return ui->type != UIType::Fixed && ui->type != UIType::PopUp && ui->type != UIType::None;
}

void UIManager::HidePreviousUI() {
    auto& stack = S().pageNodes;
    // Acts on the entry right below the top, B in [A, B, C], and leaves the stack as it is. With
    // fewer than two entries nothing happens.
    if (stack.size() >= 2) stack[stack.size() - 2]->Hide();
}

void UIManager::ShowPreviousUI() {
    auto& stack = S().pageNodes;
    if (stack.size() >= 2) stack[stack.size() - 2]->Active();
}

void UIManager::Destroy(const std::string& name) {
    auto& s = S();
    auto found = s.uiDatas.Find(name);
    if (!found || !*found) {
        Log::Error("Hide faild \xEF\xBC\x8Cui is null");
        return;
    }
    BaseUI* ui = found->get();
    // The order matters: end the tweens whose callbacks point at the screen, let it tear itself
    // down, remove it from the stack, and only then erase the entry that owns it.
    KillEffects(ui);
    ui->Destroy();
    s.pageNodes.erase(std::remove(s.pageNodes.begin(), s.pageNodes.end(), ui), s.pageNodes.end());
    s.uiDatas.Erase(name);
}

void UIManager::DestroyAll() {
    auto& s = S();
    for (auto& [name, ui] : s.uiDatas) {
        KillEffects(ui.get());
        ui->Destroy();
    }
    // Frees the screens, so the stack is emptied right after and keeps no pointer to them.
    s.uiDatas.Clear();
    s.pageNodes.clear();
}
