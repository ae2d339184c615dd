/*
 * Drives one entry of the word list: it finds its parts by name, sizes them to the text and marks
 * the word as highlighted or found. `SetItemData` must set the text before `ChangeSizeByTotal`
 * measures it. The timed effects run as routines hosted by `TimeManager` and hold a `Ref` to the
 * item, which they test after waiting. Whether the background is active is state shared by the
 * rush highlight and `SetDone`.
 */
#include "board/WordItem.h"

#include "app/services/TimeManager.h"
#include "engine/core/Random.h"
#include "engine/core/RectTransform.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/tween/SceneTweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace {

// Yields an empty Ref when the root, the child or the component is missing, which is why the
// methods test each part before use.
template <typename T>
engine::Ref<T> Part(engine::SceneObject* root, const char* name) {
    engine::SceneObject* obj = root ? root->Find(name) : nullptr;
    return engine::Ref<T>(obj ? obj->GetComponent<T>() : nullptr);
}

void SetWidth(engine::SceneObject* obj, float width) {
    if (auto rect = obj ? obj->rectTransform() : nullptr) rect->sizeDelta.x = width;
}

template <typename G>
void FadeTo(G* graphic, engine::Color color, float durationSec) {
    engine::TweenColor(
        engine::TweenTarget::Of(static_cast<engine::Component*>(graphic)), [graphic] { return graphic->color; },
        [graphic](engine::Color c) { graphic->color = c; }, color, durationSec);
}

// Both steps end quietly once the item has gone (its board was rebuilt meanwhile).
engine::Routine RushHighlight(engine::Ref<WordItem> item) {
    co_await engine::WaitSeconds{engine::Random::Range(3.7f, 4.0f)};
    if (!item) co_return;
    auto bg = item->wordBg.Get();
    auto text = item->word.Get();
    if (bg) {
        // The active background is also what later tells `SetDone` that this entry is highlighted.
        bg->sceneObject()->SetActive(true);
        FadeTo(bg, engine::Color{0.278f, 0.8f, 0.137f, 1}, 0.4f);
    }
    if (text) FadeTo(text, engine::Color{1, 1, 1, 1}, 0.4f);
    co_await engine::WaitSeconds{0.2f};
    if (!item) co_return;
    if (auto light = item->rush_light.Get()) light->SetActive(true);
}

engine::Routine RiseIn(engine::Ref<WordItem> item) {
    co_await engine::WaitSeconds{engine::Random::Range(0.35f, 1.0f)};
    auto text = item ? item->word.Get() : nullptr;
    if (!text) co_return;
    engine::SceneObject* obj = text->sceneObject();
    auto p = obj->localPosition();
    obj->SetLocalPosition({p.x, -50, p.z});
    engine::TweenLocalY(obj, 0, 0.5f);
    // The target colour is copied before the alpha is cleared, so the fade ends on the text's own
    // colour, fully opaque.
    engine::Color shown = text->color;
    shown.a = 1;
    text->color.a = 0;
    FadeTo(text, shown, 0.2f);
}

}  // namespace

void WordItem::WordEffect() {
    if (auto host = TimeManager::Instance()) engine::StartRoutine(host, RiseIn(engine::Ref<WordItem>(this)));
}

void WordItem::OnCreated() {
    BaseItem::OnCreated();
    auto root = transform.Get();
    word = Part<engine::ui::Text>(root, "WordItem_Word");
    line = Part<engine::ui::Image>(root, "WordItem_Line");
    wordBg = Part<engine::ui::Image>(root, "WordItem_Bg");
    rush_light = engine::ObjectRef(root ? root->Find("rush_light") : nullptr);
}

void WordItem::SetItemData(const std::string& text) {
    if (auto t = word.Get()) t->text = text;
    // An estimate from the letter count, replaced once `ChangeSizeByTotal` measures the text: 5
    // letters give 23 * 5 + 20 = 135.
    if (auto l = line.Get()) SetWidth(l->sceneObject(), 23.0f * static_cast<float>(text.size()) + 20);
}

void WordItem::Active() {
    BaseItem::Active();
    if (auto l = line.Get()) l->sceneObject()->SetActive(false);
    if (auto bg = wordBg.Get()) bg->sceneObject()->SetActive(false);
}

void WordItem::ChangeSizeByTotal(int total) {
    auto text = word.Get();
    if (!text) return;
    if (total == 1)
        text->fontSize = 80;
    else if (total == 2 || total == 3)
        text->fontSize = 60;
    else if (total >= 4 && total <= 6)
        text->fontSize = 50;
    // Measured only after the font size is set, as the width depends on it; totals above 6 keep
    // their present size. For w = 100 the line is 140 wide at x = -20 and the background 160 at x
    // = -30, each shifted by half its extra width.
    const float w = text->preferredWidth();
    if (auto l = line.Get()) {
        SetWidth(l->sceneObject(), w + 40);
        auto p = l->sceneObject()->localPosition();
        l->sceneObject()->SetLocalPosition({-20, p.y, p.z});
    }
    if (auto bg = wordBg.Get()) {
        SetWidth(bg->sceneObject(), w + 60);
        auto p = bg->sceneObject()->localPosition();
        bg->sceneObject()->SetLocalPosition({-30, p.y, p.z});
    }
    if (auto light = rush_light.Get()) light->SetLocalPosition({w / 2, 0, 0});
    SetWidth(transform.Get(), w);
}

// A highlighted entry only has its background greyed, keeping the alpha; a plain one gets grey
// text and the strike line. Call it once per word, since the plain path wraps the text in tags
// each time.
void WordItem::SetDone() {
    isDone = true;
    auto bg = wordBg.Get();
    if (bg && bg->sceneObject()->activeSelf()) {
        bg->color = engine::Color{0.5f, 0.5f, 0.5f, bg->color.a};
        return;
    }
    if (auto t = word.Get()) t->text = "<color=#808080>" + t->text + "</color>";
    if (auto l = line.Get()) l->sceneObject()->SetActive(true);
}

void WordItem::SetLetterScore(int score) {
    letterScore = score;
    if (score <= 1) return;
    if (auto host = TimeManager::Instance()) engine::StartRoutine(host, RushHighlight(engine::Ref<WordItem>(this)));
}
