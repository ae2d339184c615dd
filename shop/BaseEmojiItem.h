#pragma once

#include <string>

#include "app/ui/BaseItem.h"
#include "engine/routine/Routine.h"
#include "shop/EmojiTypes.h"

// One emoji in a speech bubble at a corner of the screen: it pops in, stays 2 s, then floats up and fades and
// destroys itself. The thirteen bubble classes "BubbleEmojiItem0" ... "BubbleEmojiItem8" are this one class
// registered under each name; each name's template holds the four emoji of its set.
class BaseEmojiItem : public BaseItem {
public:
    engine::ObjectRef rightBg, leftBg, rightBg2, leftBg2;
    engine::ObjectRef emojis[4];

    void OnCreated() override;
    // Emoji k (0 to 3) of this set at the position; out of range shows nothing.
    void ShowEmoji(EmojiItemPosition position, int index);
    engine::SceneObject* EmojiByIndex(int index);
    void EmojiByPosition(EmojiItemPosition position, engine::SceneObject* targetEmoji);

    // The bubble template of a global emoji index; past the last set, the first set's.
    static std::string TemplateForIndex(int index);
    static const char* const kTemplates[kEmojiSetCount];

private:
    static engine::Routine BubbleDisappear(engine::ObjectRef item, engine::ObjectRef bg, engine::ObjectRef emoji);
};
