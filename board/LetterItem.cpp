/*
 * Animates and exposes the letter of one board cell. OnCreated hooks pointer events on the text
 * child; entering it starts a shake and ends the bounce that ShowSelf began, while a click just
 * ends the bounce. The bounce moves y and the shake moves x, in separate sequences.
 */
#include "board/LetterItem.h"

#include "app/widgets/EventTriggerListener.h"
#include "engine/core/Log.h"
#include "engine/tween/SceneTweens.h"
#include "engine/ui/Text.h"

std::string LetterItem::letter() const {
    auto text = letterText.Get();
    return text ? text->text : std::string();
}

void LetterItem::letter(const std::string& value) {
    if (auto text = letterText.Get()) text->text = value;
}

void LetterItem::OnCreated() {
    BaseItem::OnCreated();
    auto obj = transform.Get();
    if (!obj) return;
    engine::SceneObject* textObject = obj->Find("LetterItem_LetterText");
    if (!textObject) {
        engine::Log::Error("LetterItem has no LetterItem_LetterText");
        return;
    }
    letterText = engine::Ref<engine::ui::Text>(textObject->GetComponent<engine::ui::Text>());
    if (auto listener = EventTriggerListener::Get(textObject)) {
        listener->onEnter = [this](engine::SceneObject* go) { RaycastOnEnter(go); };
        listener->onClick = [this](engine::SceneObject* go) { RayCastOnClick(go); };
    }
}

void LetterItem::ShowSelf() {
    auto obj = transform.Get();
    if (!obj) return;
    isSelfing = true;
    m_bounceStarted = true;
    shootSequence = engine::NewSequence();
    shootSequence.Append(engine::TweenLocalY(obj, 20, 0.2f)).SetLoops(-1, engine::LoopType::Yoyo);
}

void LetterItem::StopSelf() {
    // Enter and click events arrive here even if no hint was shown; before the first bounce there
    // is no sequence to kill.
    if (!m_bounceStarted) return;
    isSelfing = false;
    shootSequence.Kill();
    if (auto obj = transform.Get()) obj->SetLocalPosition({0, 0, 0});
}

void LetterItem::ShakingLeftRight() {
    auto obj = transform.Get();
    // isComplete is the latch that ignores a new shake until the running one ends after 0.2 + 0.4
    // + 0.2 = 0.8 s, so two tweens never compete for x.
    if (!isComplete || !obj) return;
    isComplete = false;
    engine::SequenceHandle shake = engine::NewSequence();
    shake.Append(engine::TweenLocalX(obj, 10, 0.2f))
        .Append(engine::TweenLocalX(obj, -10, 0.4f))
        .Append(engine::TweenLocalX(obj, 0, 0.2f))
        .AppendCallback([this, self = transform] {
            // The letter may be destroyed during the shake, so the copied reference is tested
            // before a member is written.
            if (self.Get()) isComplete = true;
        });
}

void LetterItem::RaycastOnEnter(engine::SceneObject*) {
    ShakingLeftRight();
    StopSelf();
}

void LetterItem::RayCastOnClick(engine::SceneObject*) { StopSelf(); }

LetterItem* LetterItem::Of(engine::SceneObject* object) { return ItemHolder::ItemOf<LetterItem>(object); }
