#pragma once

#include <vector>

#include "engine/core/SceneObject.h"

// The highlight capsules of found words and of the selection in progress. Until the game model keeps them
// itself, the board does: every image made here is remembered until the battle screen clears.
class WordBgImages {
public:
    // A new capsule with no parent, sized to the board on top: style 0 is the own player's, 1 the opponent's,
    // 2 a random one. Null (and the sprite's missing line) when the sprite cannot be had.
    static engine::SceneObject* GetWordBgImage(int type);
    // Destroys every capsule still alive and forgets them all.
    static void ClearAllWordBgImage();
    static std::vector<engine::ObjectRef>& wordImageList();
};
