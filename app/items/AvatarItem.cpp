/*
 * Draws a player's record on the badge and animates experience gains. SetItemData takes a handle
 * to the record and fills in the label, ring, picture and flag; EXPEffect later works on that same
 * handle, so it needs an earlier SetItemData. The gain runs in ExpRoutine, which moves the ring on
 * a local copy, writes the record once at the end and then starts HideMarkerRoutine. TimeManager
 * hosts both routines, so they check the badge after each wait.
 */
#include "app/items/AvatarItem.h"

#include <algorithm>
#include <cmath>

#include "app/data/GamePlayer.h"
#include "app/services/MusicManager.h"
#include "app/services/ResourcesManager.h"
#include "app/services/TimeManager.h"
#include "app/widgets/AsyncImageDownload.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/RectTransform.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "online/bridge/PeerInput.h"

namespace {

// Each character of UTF-8 text starts with a byte that is not 10xxxxxx.
size_t ByteOfCharacter(const std::string& text, size_t characters) {
    // Returns a byte offset, or text.size() when the text has fewer characters. For "é1" and one
    // character it is 2, since "é" takes two bytes.
    size_t i = 0;
    while (i < text.size() && characters > 0) {
        ++i;
        while (i < text.size() && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) ++i;
        --characters;
    }
    return i;
}

// A picture by name from outside, on the image only when it exists.
void PutAvatar(const engine::ObjectRef& image, const std::string& name) {
    // A refused name, like one without a sprite, leaves the picture that is already shown.
    if (!PeerInput::IsPlainName(name)) return;
    auto sprite = ResourcesManager::Instance().GetAvatar(name);
    if (auto img = BaseItem::ImageOf(image); img && sprite) img->sprite = sprite;
}

}  // namespace

std::string AvatarItem::CutToWidth(const std::string& text, float width, const engine::ui::Text& label) {
    auto measure = [&](std::string_view line) { return label.LineWidth(line); };
    // A width of zero means the label's size is unknown, as when SetItemData finds no
    // RectTransform, and the text is then left whole.
    if (width <= 0 || measure(text) <= width) return text;
    // Whole characters are taken off the end until the rest and the dots fit.
    std::string cut = text;
    while (!cut.empty()) {
        // Steps back over continuation bytes to the lead byte, so the resize drops a whole
        // character and leaves valid UTF-8.
        size_t end = cut.size() - 1;
        while (end > 0 && (static_cast<unsigned char>(cut[end]) & 0xC0) == 0x80) --end;
        cut.resize(end);
        // The mark is measured together with the rest, so the drawn result fits. If no character
        // fits beside it, the mark alone is returned.
        if (measure(cut + kCutMark) <= width) break;
    }
    return cut + kCutMark;
}

// The search is case-sensitive, so a name that already reads "Guest_12345" passes through
// unchanged.
std::string AvatarItem::DisplayName(const std::string& name) {
    if (name.find("guest") == std::string::npos) return name;
    return "Guest_" + name.substr(ByteOfCharacter(name, 5));
}

// The result is in experience points, not in ring fill. With a frame of 0.01 s and a level of 100
// points, level 1 moves 0.7 points a frame and level 4 moves 0.01 * 100 * 2 / 4 = 0.5. The max
// keeps a level below 1 from dividing by zero.
float AvatarItem::FillStep(float frameTime, float levelTotal, int level) {
    if (frameTime <= 0) frameTime = 0.01f;
    return frameTime * levelTotal * (level > 2 ? 2.0f : 0.7f) / static_cast<float>(std::max(level, 1));
}

// Sine gives x and cosine gives y, so the angle runs clockwise from the top. An empty ring is at
// 143.5 degrees, about (66.6, -90), and a half-full one at 323.5 degrees, about (-66.6, 90).
engine::Vec3 AvatarItem::MarkerPosition(float fill, float degreesToRadians) {
    const float a = (fill * 360 + 180 - 36.5f) * degreesToRadians;
    return {112 * std::sin(a), 112 * std::cos(a), 0};
}

void AvatarItem::OnCreated() {
    BaseItem::OnCreated();
    nameText = Bind(sceneObject, "AvatarItem_Name_Big");
    avatarBg = Bind(sceneObject, "AvatarItem_AvatarBg");
    avatarImage = Bind(sceneObject, "AvatarItem_AvatarBg/AvatarItem_AvatarIn");
    avatarBg1 = Bind(sceneObject, "AvatarItem_AvatarBg/AvatarItem_AvatarBg1");
    levelBG = Bind(sceneObject, "AvatarItem_LevelBg");
    levelText = Bind(sceneObject, "AvatarItem_LevelBg/AvatarItem_Level");
    expImage = Bind(sceneObject, "AvatarItem_Exp");
    levelUpEffect = Bind(sceneObject, "AvatarItem_Effect_Win/AvatarItem_Star01");
    countryBg = Bind(sceneObject, "AvatarItem_CountryBg");
    countryImage = Bind(sceneObject, "AvatarItem_CountryBg/AvatarItem_Country");
    expImage2 = Bind(sceneObject, "AvatarItem_ExpImage");
    expText2 = Bind(sceneObject, "AvatarItem_ExpImage/AvatarItem_ExpText");
    penImage = Bind(sceneObject, "AvatarItem_OenImage");
    // The callback is looked up at the tap, so an owner may set or replace it after creation.
    OnTap(avatarBg, [this] {
        if (onAvatarOnlick) onAvatarOnlick();
    });
}

void AvatarItem::Active() {
    BaseItem::Active();
    FadeMarker(0);
}

// Sets the alpha at once, unlike the timed FadeGraphic calls in the routines.
void AvatarItem::FadeMarker(float alpha) {
    if (auto img = ImageOf(expImage2)) img->color = {1, 1, 1, alpha};
    if (auto t = TextOf(expText2)) t->color = {1, 1, 1, alpha};
}

void AvatarItem::SetItemData(GamePlayer& player, bool showName, bool showCountry, bool showExp, bool showLevel) {
    SetActive(nameText, showName);
    SetActive(countryBg, showCountry);
    SetActive(expImage, showExp);
    SetActive(avatarBg1, showLevel);
    SetActive(levelBG, showLevel);
    // The handle is taken before the check for an empty name, so it follows the new record even
    // when the rest of the badge is not redrawn.
    localPlayer = PlayerRecordHandle::Of(player);
    if (player.name.empty()) return;

    if (auto label = TextOf(nameText)) {
        const auto* rect = label->sceneObject() ? label->sceneObject()->GetComponent<engine::RectTransform>() : nullptr;
        const float width = rect ? rect->width() : 0;
        SetPlainText(nameText, CutToWidth(DisplayName(player.name), width, *label));
    }
    const int level = player.getLevel();
    float fill = 0;
    if (player.exp != 0) {
        const int total = GamePlayer::getAllExpInThisLevel(level);
        // A level with no experience range gives an empty ring instead of a division by zero.
        fill = total > 0 ? static_cast<float>(player.getCurrentExpInThisLevel(level)) / static_cast<float>(total) : 0;
    }
    if (auto ring = ImageOf(expImage)) ring->SetFillAmount(fill);
    SetText(levelText, std::to_string(level));
    ChangeAvator(player);
    ResourcesManager::Instance().PutCountryFlag(ImageOf(countryImage), player.country);
    if (auto marker = expImage2.Get()) marker->SetLocalPosition(MarkerPosition(fill));
}

// The first source that applies wins: a named picture, then a download for a real player, then
// imgUrl read as a picture name, which is how an AI player carries its picture. A real player with
// a guest name and neither value gets "avator".
void AvatarItem::ChangeAvator(const GamePlayer& player) {
    if (!player.avatorName.empty()) {
        PutAvatar(avatarImage, player.avatorName);
    } else if (!player.imgUrl.empty() && !player.isAI) {
        if (auto downloader = AsyncImageDownload::Instance())
            downloader->SetAsyncImage(player.imgUrl, ImageOf(avatarImage));
    } else if (player.isAI || player.name.find("guest") == std::string::npos) {
        PutAvatar(avatarImage, player.imgUrl);
    } else {
        PutAvatar(avatarImage, "avator");
    }
}

void AvatarItem::ShowPen(bool show) { SetActive(penImage, show); }

void AvatarItem::EXPEffect(int exp) {
    MusicManager::Play(MusicType::count_up);
    SetText(expText2, "+" + std::to_string(exp));
    if (auto host = TimeManager::Instance()) engine::StartRoutine(host, ExpRoutine(sceneObject, exp));
}

engine::Routine AvatarItem::ExpRoutine(engine::ObjectRef self, int exp) {
    FadeGraphic(ImageOf(expImage2), {1, 1, 1, 1}, 0.2f);
    FadeGraphic(TextOf(expText2), {1, 1, 1, 1}, 0.2f);
    // Waits as long as the fade-in above, so the marker is fully visible before the ring moves.
    co_await engine::WaitSeconds{0.2};
    // A badge gone or a record gone (a new match set up meanwhile): the gain is dropped, the count-up ends.
    auto gone = [&self, this] {
        // The order matters: localPlayer is a member of the badge, so it may be read only once
        // self is known to exist.
        if (self.Get() && localPlayer) return false;
        MusicManager::Stop(MusicType::count_up);
        engine::Log::Warning("AvatarItem: the record of an experience gain is gone; the gain is dropped");
        return true;
    };
    if (gone()) co_return;

    const int level = localPlayer->getLevel();
    float current = static_cast<float>(localPlayer->getCurrentExpInThisLevel(level));
    const float total = static_cast<float>(GamePlayer::getAllExpInThisLevel(level));
    const float step = FillStep(engine::Time::deltaTime(), total, level);
    const float target = current + static_cast<float>(exp);
    // A level total of zero makes the step zero, and without the second condition the loop would
    // never reach its target.
    while (current < target && step > 0) {
        current += step;
        // A gain past the end of the level holds the ring at full. From 80 of 100 with a gain of
        // 50, the count runs on to 130 while the fill stays at 1.
        const float fill = total > 0 ? std::clamp(current / total, 0.0f, 1.0f) : 0;
        if (auto ring = ImageOf(expImage)) ring->SetFillAmount(fill);
        if (auto marker = expImage2.Get()) marker->SetLocalPosition(MarkerPosition(fill, 0.01745278f));
        co_await engine::NextFrame{};
        if (gone()) co_return;
    }
    // Adds the exact gain, so the last step's overshoot never reaches the record.
    localPlayer->exp += static_cast<float>(exp);
    MusicManager::Stop(MusicType::count_up);
    const std::string newLevel = std::to_string(localPlayer->getLevel());
    // The label still shows the level from before the gain, so a different text means the player
    // has gone up.
    if (auto t = TextOf(levelText); t && t->text != newLevel) {
        t->text = newLevel;
        if (auto ring = ImageOf(expImage)) ring->SetFillAmount(0);
        MusicManager::Play(MusicType::upgrade);
        SetActive(levelUpEffect, true);
    }
    if (auto host = TimeManager::Instance()) engine::StartRoutine(host, HideMarkerRoutine(self));
}

engine::Routine AvatarItem::HideMarkerRoutine(engine::ObjectRef self) {
    co_await engine::WaitSeconds{1};
    if (!self.Get()) co_return;
    FadeGraphic(ImageOf(expImage2), {1, 1, 1, 0}, 0.2f);
    FadeGraphic(TextOf(expText2), {1, 1, 1, 0}, 0.2f);
}
