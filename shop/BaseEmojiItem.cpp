/*
 * Shows one emoji of a set in a speech bubble and removes it again. ShowEmoji moves the item to
 * the pop-up layer, EmojiByIndex switches the chosen emoji on, and EmojiByPosition places it with
 * the matching background and starts BubbleDisappear. That routine waits, lets the emoji and
 * background float up and fade, and destroys the item when the background's fade ends.
 */
#include "shop/BaseEmojiItem.h"

#include "app/services/TimeManager.h"
#include "app/ui/UIManager.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/tween/SceneTweens.h"
#include "engine/ui/Image.h"

using engine::SceneObject;

namespace {

// The getter and setter hold the bare image pointer, so it must be valid for as long as the tween
// calls them.
engine::TweenHandle FadeTo(engine::ui::Image* image, engine::Color to, float durationSec) {
    return engine::TweenColor(
        engine::TweenTarget::Of(static_cast<engine::Component*>(image)), [image] { return image->color; },
        [image](engine::Color c) { image->color = c; }, to, durationSec);
}

}  // namespace

// The place in this list is the set number that TemplateForIndex works out, so reordering it
// changes which bubble an emoji index opens. The four D sets take places 8 to 11, and
// BubbleEmojiItem8 comes after them at 12.
const char* const BaseEmojiItem::kTemplates[kEmojiSetCount] = {
    "BubbleEmojiItem0",  "BubbleEmojiItem1",  "BubbleEmojiItem2", "BubbleEmojiItem3",  "BubbleEmojiItem4",
    "BubbleEmojiItem5",  "BubbleEmojiItem6",  "BubbleEmojiItem7", "BubbleEmojiItemD0", "BubbleEmojiItemD1",
    "BubbleEmojiItemD2", "BubbleEmojiItemD3", "BubbleEmojiItem8"};

std::string BaseEmojiItem::TemplateForIndex(int index) {
    // Four emoji share a template: index 33 gives set 8, which is "BubbleEmojiItemD0", and 48 to
    // 51 give set 12, the last one.
    const int set = index / 4;
    return set >= 0 && set < kEmojiSetCount ? kTemplates[set] : kTemplates[0];
}

void BaseEmojiItem::OnCreated() {
    BaseItem::OnCreated();
    rightBg = Bind("BubbleEmojiItem_RightImage");
    leftBg = Bind("BubbleEmojiItem_LeftImage");
    rightBg2 = Bind("BubbleEmojiItem_RightImage2");
    leftBg2 = Bind("BubbleEmojiItem_LeftImage2");
    for (int k = 0; k < 4; ++k) emojis[k] = Bind("BubbleEmojiItem_" + std::to_string(k));
}

// The index counts within this set, unlike the global index that TemplateForIndex takes. The emoji
// is fetched first because EmojiByPosition needs the object itself.
void BaseEmojiItem::ShowEmoji(EmojiItemPosition position, int index) {
    SceneObject* obj = transform.Get();
    if (!obj) return;
    if (SceneObject* popups = UIManager::LayerRoot(UIType::PopUp)) obj->SetParent(popups, false);
    SceneObject* emoji = EmojiByIndex(index);
    if (!emoji) return;
    EmojiByPosition(position, emoji);
}

SceneObject* BaseEmojiItem::EmojiByIndex(int index) {
    if (index < 0 || index >= 4) return nullptr;
    SceneObject* emoji = emojis[index].Get();
    if (emoji) emoji->SetActive(true);
    return emoji;
}

void BaseEmojiItem::EmojiByPosition(EmojiItemPosition position, SceneObject* targetEmoji) {
    SceneObject* obj = transform.Get();
    if (!obj || !targetEmoji) return;
    // Starts small so that the tween to full size reads as a pop; OutBack goes slightly past 1
    // before settling.
    obj->SetLocalScale({0.4f, 0.5f, 0});
    engine::TweenScale(obj, 1, 0.5f).SetEase(engine::Ease::OutBack);
    struct Place {
        float x, y;
        engine::ObjectRef* bg;
        float emojiX;
    };
    // Rows are in the order of the EmojiItemPosition values, 0 to 3: upper left, upper right,
    // lower left, lower right. Each row pairs the bubble's place with its background and the
    // emoji's sideways shift inside it, so a change to the enum order must be made here too.
    const Place places[] = {
        {-320, 770, &leftBg2, -105}, {320, 770, &rightBg2, 105}, {-340, 450, &leftBg, -100}, {340, 450, &rightBg, 100}};
    const int p = static_cast<int>(position);
    if (p < 0 || p > 3) return;
    const Place& place = places[p];
    obj->SetLocalPosition({place.x, place.y, 0});
    SceneObject* bg = place.bg->Get();
    if (bg) bg->SetActive(true);
    targetEmoji->SetLocalPosition({place.emojiX, 0, 0});
    if (auto host = TimeManager::Instance())
        engine::StartRoutine(host, BubbleDisappear(transform, engine::ObjectRef(bg), engine::ObjectRef(targetEmoji)));
}

// Takes references by value instead of bare pointers, because the objects may be destroyed during
// the wait; each one is looked up again afterwards.
engine::Routine BaseEmojiItem::BubbleDisappear(engine::ObjectRef item, engine::ObjectRef bg, engine::ObjectRef emoji) {
    co_await engine::WaitSeconds{2};
    // A screen change may have cleared the bubble already.
    if (!item.Get()) co_return;
    SceneObject* bgObj = bg.Get();
    auto bgImage = bgObj ? bgObj->GetComponent<engine::ui::Image>() : nullptr;
    // Keeps the background's own colour and lowers only the alpha to 0, so it fades without
    // changing tint. The emoji's inner image fades to this same colour.
    const engine::Color fade =
        bgImage ? engine::Color{bgImage->color.r, bgImage->color.g, bgImage->color.b, 0} : engine::Color{1, 1, 1, 0};
    if (SceneObject* e = emoji.Get())
        if (SceneObject* in = e->Find("BubbleEmojiItem_In")) {
            engine::TweenLocalY(in, 120, 1.0f);
            if (auto image = in->GetComponent<engine::ui::Image>()) FadeTo(image, fade, 1.0f);
        }
    // Without a background image there is no fade whose end could remove the item, so it is
    // destroyed at once.
    if (!bgObj || !bgImage) {
        SceneObject::Destroy(item.Get());
        co_return;
    }
    engine::TweenLocalY(bgObj, 120, 1.0f);
    // Destroying the item waits for this fade, which lasts 1 s like the other tweens, so they can
    // finish first. The reference is checked again because the item may be gone by then.
    FadeTo(bgImage, fade, 1.0f).OnComplete([item] {
        if (SceneObject* obj = item.Get()) SceneObject::Destroy(obj);
    });
}
