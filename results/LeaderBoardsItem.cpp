/*
 * Binds the parts of a leaderboard row once and fills them from a member record as often as
 * needed. OnCreated keeps the sprites and visibility the row starts with. SetData first puts those
 * back, then lays the record's values over them, so a picture, flag or badge that is skipped shows
 * the starting look and not the previous player's. ShowBlue adds the highlight as a separate step.
 */
#include "results/LeaderBoardsItem.h"

#include "app/data/GameData.h"
#include "app/items/AvatarItem.h"
#include "app/services/ResourcesManager.h"
#include "app/widgets/AsyncImageDownload.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "online/bridge/PeerInput.h"

namespace {

engine::ui::Image* ImageOf(const engine::ObjectRef& ref) {
    engine::SceneObject* obj = ref.Get();
    return obj ? obj->GetComponent<engine::ui::Image>() : nullptr;
}

void SetSprite(const engine::ObjectRef& ref, engine::ui::SpritePtr sprite) {
    // A null sprite leaves the current one in place, which gives SetData its fallback.
    if (!sprite) return;
    if (auto image = ImageOf(ref)) image->sprite = std::move(sprite);
}

void SetTextColor(const engine::ObjectRef& ref, engine::Color color) {
    engine::SceneObject* obj = ref.Get();
    if (auto text = obj ? obj->GetComponent<engine::ui::Text>() : nullptr) text->color = color;
}

}  // namespace

void LeaderBoardsItem::OnCreated() {
    BaseItem::OnCreated();
    const engine::ObjectRef pos = Bind(sceneObject, "LeaderBoardsItem_AvatarPos");
    avatarIn = Bind(pos, "FriendItem_AvatarBg/FriendItem_AvatarIn");
    itemMaskBlue = Bind(pos, "FriendItem_AvatarBg/ItemMask_Blue");
    levelText = Bind(pos, "FriendItem_LevelBg/FriendItem_Level");
    countryIn = Bind(pos, "FriendItem_Country/FriendItem_CountryIn");
    numberText = Bind(sceneObject, "LeaderBoardsItem_Number");
    bestImage = Bind(sceneObject, "LeaderBoardsItem_BestImage");
    nameText = Bind(sceneObject, "LeaderBoardsItem_Name");
    cupText = Bind(Bind(sceneObject, "CupBG"), "CupText");
    itemBgBlue = Bind(sceneObject, "ItemBg_Blue");
    // Read here, before the first SetData overwrites them.
    if (auto image = ImageOf(avatarIn)) m_avatar = image->sprite;
    if (auto image = ImageOf(countryIn)) m_flag = image->sprite;
    if (auto image = ImageOf(bestImage)) m_badge = image->sprite;
    if (engine::SceneObject* number = numberText.Get()) m_numberShown = number->activeSelf();
    if (engine::SceneObject* badge = bestImage.Get()) m_badgeShown = badge->activeSelf();
    // A player's name is never markup.
    engine::SceneObject* label = nameText.Get();
    if (auto text = label ? label->GetComponent<engine::ui::Text>() : nullptr) text->richText = false;
}

void LeaderBoardsItem::SetData(const pvpsdk::LeaderboardMemberinfo& info) {
    ResourcesManager& resources = ResourcesManager::Instance();
    if (auto image = ImageOf(avatarIn)) {
        // A download begun for the previous player could still finish and replace the new picture,
        // so it is dropped before the sprite is reset.
        if (m_avatarFromAddress && AsyncImageDownload::Instance()) AsyncImageDownload::Instance()->Forget(image);
        image->sprite = m_avatar;
        image->overrideSprite = nullptr;
    }
    m_avatarFromAddress = false;
    if (auto image = ImageOf(countryIn)) image->sprite = m_flag;
    if (auto image = ImageOf(bestImage)) image->sprite = m_badge;
    SetActive(numberText, m_numberShown);
    SetActive(bestImage, m_badgeShown);
    // A named icon wins over an address. If the name fails the check, the starting picture stays
    // and `avatar` is not tried.
    if (!info.icon.empty() && info.icon != "UsingUrl") {
        if (PeerInput::IsPlainName(info.icon)) SetSprite(avatarIn, resources.GetAvatar(info.icon));
    } else if (info.avatar.empty()) {
        SetSprite(avatarIn, resources.GetAvatar("avator"));
    } else if (PeerInput::IsPictureAddress(info.avatar)) {
        if (auto image = ImageOf(avatarIn); image && AsyncImageDownload::Instance()) {
            AsyncImageDownload::Instance()->SetAsyncImage(info.avatar, image);
            m_avatarFromAddress = true;
        }
    }
    if (!info.countryCode.empty()) {
        const GamePlayer& me = GameData::Instance().gamePlayer;
        // The player's own row takes its country from the local game data, which may differ from
        // the service's, though only when the service sent some code.
        std::string code = info.playerId == me.id ? me.country : info.countryCode;
        // The cast to unsigned char matters because tolower is undefined for negative values other
        // than EOF. "US" becomes "us" before the name check and the texture lookup.
        for (char& c : code) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (PeerInput::IsPlainName(code)) SetSprite(countryIn, resources.GetCountryTexture(code));
    }
    SetText(nameText, AvatarItem::DisplayName(info.name));
    SetText(cupText, std::to_string(info.score));
    SetText(levelText, std::to_string(info.level));
    SetText(numberText, "#" + std::to_string(info.order));
    // Order 2 hides the text "#2" and shows the badge "no2". Order 4 keeps "#4", and 0 or less
    // also keeps its number, with the visibility restored above.
    if (info.order >= 1 && info.order <= 3) {
        SetActive(numberText, false);
        SetActive(bestImage, true);
        SetSprite(bestImage, resources.GetCup("no" + std::to_string(info.order)));
    }
}

void LeaderBoardsItem::ShowBlue(bool blue) {
    SetActive(itemBgBlue, blue);
    SetActive(itemMaskBlue, blue);
    // Passing false leaves the text colours as they are.
    if (blue) {
        SetTextColor(nameText, {1, 1, 1, 1});
        SetTextColor(numberText, {1, 1, 1, 1});
    }
}
