#pragma once

#include <string>

#include "app/GameManager.h"
#include "app/data/PlayerRecordHandle.h"
#include "app/ui/BaseItem.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Text.h"

class GamePlayer;

// The round player badge: picture, name, level, experience ring with its marker, and the country flag. It
// draws the record it was given and keeps a handle to it: EXPEffect adds the gain to that very record, or drops
// the gain when the record is gone by then.
class AvatarItem : public BaseItem {
public:
    static constexpr const char* kTemplateName = "AvatarItem";
    engine::ObjectRef nameText, avatarImage, levelText, expImage;
    // The record last given to SetItemData, reached through a checked handle: a record that went (a new match
    // rebuilt the players' list) is never written through it.
    PlayerRecordHandle localPlayer;
    engine::ObjectRef levelBG, levelUpEffect, countryBg, countryImage, avatarBg, avatarBg1, expImage2, expText2,
        penImage;
    GameManager::FunctionNoParameter onAvatarOnlick;

    void OnCreated() override;
    // The base activation, then the marker and its label made clear.
    void Active() override;

    void SetItemData(GamePlayer& player, bool showName, bool showCountry, bool showExp, bool showLevel);
    void ChangeAvator(const GamePlayer& player);
    // Animates a gain of `exp` on the ring, then adds it to the record.
    void EXPEffect(int exp);
    void ShowPen(bool show);

    // What the badge writes for a name: a guest's "guest12345" reads "Guest_12345" (cut by characters).
    static std::string DisplayName(const std::string& name);
    // A name that is wider than its label is drawn cut after whole characters, with kCutMark after it (measured as
    // the label measures its lines).
    static constexpr const char* kCutMark = "...";
    static std::string CutToWidth(const std::string& text, float width, const engine::ui::Text& label);
    // How far the ring moves each frame of a gain, fixed from the frame time when it starts; a frame of no time
    // counts as a frame of the 100 fps target.
    static float FillStep(float frameTime, float levelTotal, int level);
    // Where the ring's marker sits for a fill of the ring (the template's ring has radius 112).
    static engine::Vec3 MarkerPosition(float fill, float degreesToRadians = 0.01745f);

private:
    // Routines run on the scene clock and may outlive the badge: each step first checks `self`.
    engine::Routine ExpRoutine(engine::ObjectRef self, int exp);
    engine::Routine HideMarkerRoutine(engine::ObjectRef self);
    void FadeMarker(float alpha);
};
