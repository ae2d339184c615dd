/*
 * Finds the bubble's text when the item is created, then writes the score into it and plays one
 * tween sequence that ends by destroying the object.
 */
#include "board/AddScoreBubbleItem.h"

#include "engine/tween/SceneTweens.h"
#include "engine/ui/Text.h"

void AddScoreBubbleItem::OnCreated() {
    BaseItem::OnCreated();
    engine::SceneObject* root = transform.Get();
    engine::SceneObject* text = root ? root->Find("ScoreText") : nullptr;
    scoreText = engine::Ref<engine::ui::Text>(text ? text->GetComponent<engine::ui::Text>() : nullptr);
}

void AddScoreBubbleItem::ShowAddScoreEffect(int score, int player) {
    engine::SceneObject* obj = transform.Get();
    engine::ui::Text* text = scoreText.Get();
    if (!obj) return;
    if (text) {
        text->text = "+" + std::to_string(score);
        text->color = player == 1 ? engine::Color{0.925f, 0.22f, 0.49f, 1} : engine::Color{0.18f, 0.64f, 0.97f, 1};
    }
    const float y = obj->localPosition().y;
    engine::SequenceHandle sequence = engine::NewSequence();
    // Grows to 1.4 by 0.2 s and returns to 1 by 0.4 s; from there it rises 80 units until 2.9 s,
    // while the fade is done at 2.4 s.
    sequence.Append(engine::TweenScale(obj, 1.4f, 0.2f))
        .Insert(0.2f, engine::TweenScale(obj, 1.0f, 0.2f))
        .Insert(0.4f, engine::TweenLocalY(obj, y + 80, 2.5f))
        .Insert(0.4f, engine::TweenSubtreeAlpha(obj, 0, 2.0f))
        .OnComplete([self = transform] {
            // The callback holds a reference that may have gone empty, in case the object was
            // destroyed earlier.
            if (auto o = self.Get()) engine::SceneObject::Destroy(o);
        });
}
