#pragma once

#include <string>

#include "app/ui/BaseItem.h"
#include "engine/tween/TweenHandle.h"

namespace engine::ui {
class Text;
}

// The letter in a board cell. Its first child "LetterItem_LetterText" shows the letter (the selection reads it
// there); a finger passing over it shakes it and ends a hint bounce, a tap ends the bounce.
class LetterItem : public BaseItem {
public:
    static constexpr const char* kTemplateName = "LetterItem";
    engine::Ref<engine::ui::Text> letterText;
    bool isComplete = true;
    engine::SequenceHandle shootSequence;
    bool isSelfing = false;

    std::string letter() const;
    void letter(const std::string& value);

    void OnCreated() override;
    // The hint bounce: up 20 units in 0.2 s and back, without end.
    void ShowSelf();
    void StopSelf();
    void ShakingLeftRight();
    void RaycastOnEnter(engine::SceneObject* go);
    void RayCastOnClick(engine::SceneObject* go);

    // The item carried by a letter object made by UIManager.CreateItem; null for anything else.
    static LetterItem* Of(engine::SceneObject* object);

private:
    bool m_bounceStarted = false;
};
