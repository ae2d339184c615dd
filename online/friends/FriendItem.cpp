/*
 * Builds and fills one row of the friends screen. OnCreated binds the child objects that Refresh
 * later writes to, so it has to run first. Refresh combines the friend's profile with the local
 * score record and stores the player id. A press on the play button passes the row itself to the
 * registered handlers, which can read that id from it.
 */
#include "online/friends/FriendItem.h"

#include "app/data/GameData.h"
#include "app/items/AvatarItem.h"
#include "app/services/MusicManager.h"
#include "app/services/ResourcesManager.h"
#include "app/widgets/AsyncImageDownload.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "online/bridge/PeerInput.h"

void FriendItem::OnCreated() {
    BaseItem::OnCreated();
    const engine::ObjectRef pos = Bind(sceneObject, "FriendItem_AvatarPos");
    avatarInImage = Bind(pos, "FriendItem_AvatarBg/FriendItem_AvatarIn");
    levelBg = Bind(pos, "FriendItem_LevelBg");
    levelText = Bind(levelBg, "FriendItem_Level");
    nameText = Bind(sceneObject, "FriendItem_NameText");
    scoreText = Bind(sceneObject, "FriendItem_ScoreText");
    playBtn = Bind(sceneObject, "FriendItem_PlayBtn");
    offLine = Bind(sceneObject, "FriendItem_OffLineImage");
    // The name is chosen by another player; with rich text off, markup tags in it show as plain
    // characters instead of changing the label.
    if (engine::SceneObject* label = nameText.Get())
        if (auto text = label->GetComponent<engine::ui::Text>()) text->richText = false;
    OnClick(playBtn, [this] { PlayBtnOnlick(); });
    if (engine::SceneObject* obj = sceneObject.Get())
        if (auto rect = obj->rectTransform()) rect->sizeDelta.x = gameWidth;
}

void FriendItem::Refresh(const pvpsdk::SocialFriend& friendInfo) {
    SetText(nameText, AvatarItem::DisplayName(friendInfo.name));
    playerId = friendInfo.playerId;
    int mine = 0, theirs = 0;
    // Without a record for this friend both scores stay 0 and the row shows "0 - 0".
    if (const GameFriends* record = GameData::Instance().friendDic.Find(friendInfo.playerId)) {
        mine = record->myScore;
        theirs = record->friendScore;
    }
    // Red only when the friend leads: theirs 3, mine 2 gives a red "3 - 2", while a tie such as "2
    // - 2" is green.
    if (engine::SceneObject* obj = scoreText.Get())
        if (auto text = obj->GetComponent<engine::ui::Text>())
            text->color = theirs > mine ? engine::Color{0.67f, 0, 0, 1} : engine::Color{0.28f, 0.56f, 0, 1};
    SetText(scoreText, std::to_string(theirs) + " - " + std::to_string(mine));
    // With an empty name the level, picture, offline mark and play button keep their present
    // state.
    if (friendInfo.name.empty()) return;
    SetActive(levelBg, friendInfo.level != 0);
    if (friendInfo.level != 0) SetText(levelText, std::to_string(friendInfo.level));
    ResourcesManager& resources = ResourcesManager::Instance();
    auto setSprite = [this](engine::ui::SpritePtr sprite) {
        if (!sprite) return;
        if (auto image = ImageOf(avatarInImage)) image->sprite = std::move(sprite);
    };
    // A named icon wins over a picture address; an empty icon or "UsingUrl" turns to the address,
    // and if that is empty too the stock "avator" is used. A name or address that fails its
    // PeerInput check leaves the picture unchanged.
    if (!friendInfo.icon.empty() && friendInfo.icon != "UsingUrl") {
        if (PeerInput::IsPlainName(friendInfo.icon)) setSprite(resources.GetAvatar(friendInfo.icon));
    } else if (friendInfo.avatar.empty()) {
        setSprite(resources.GetAvatar("avator"));
    } else if (PeerInput::IsPictureAddress(friendInfo.avatar)) {
        if (auto image = ImageOf(avatarInImage); image && AsyncImageDownload::Instance())
            AsyncImageDownload::Instance()->SetAsyncImage(friendInfo.avatar, image);
    }
    const bool online = friendInfo.online != 0;
    SetActive(offLine, !online);
    SetActive(playBtn, online);
}

void FriendItem::PlayBtnOnlick() {
    // A copy: a handler may change the list.
    auto handlers = onPlayerBtnOnlick;
    for (auto& handler : handlers)
        if (handler) handler(this);
    MusicManager::Play(MusicType::btnButton);
}
