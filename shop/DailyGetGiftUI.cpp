/*
 * Plays the timed reveal of an avatar, an emoji set or the opened categories, and closes on a tap
 * of the view's button. RefreshUI hides the three views and starts Reveal on the TimeManager;
 * after a pause it shows and fills the one view that fits the gift type, with sounds to follow. As
 * the routine does not belong to the screen, it carries its own copies of the gift and the
 * unlocked list and checks the screen again after each wait.
 */
#include "shop/DailyGetGiftUI.h"

#include "app/data/GameData.h"
#include "app/services/MusicManager.h"
#include "app/services/ResourcesManager.h"
#include "app/services/TimeManager.h"
#include "app/ui/UIManager.h"
#include "engine/core/RectTransform.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/ui/Image.h"

namespace {

// A missing picture leaves the template's.
void SetSprite(const engine::ObjectRef& ref, const engine::ui::SpritePtr& sprite) {
    engine::SceneObject* obj = ref.Get();
    auto image = obj ? obj->GetComponent<engine::ui::Image>() : nullptr;
    if (image && sprite) image->sprite = sprite;
}

// The pictures of the categories a gift box opened, side by side in the middle of the view; a slot without a
// category is hidden. A box that opened none (every category was owned) shows the closed box alone.
void ShowOpenedCategories(DailyGetGiftUI* ui, const std::vector<int>& unlocked) {
    constexpr float kStep = 260;
    ResourcesManager& resources = ResourcesManager::Instance();
    const auto& names = GameData::Instance().GameWordDic;
    engine::SceneObject* pictures[] = {ui->categoriesImage0.Get(), ui->categoriesImage1.Get(),
                                       ui->categoriesImage2.Get()};
    // Only slots that got a picture are collected, so the spacing below closes gaps: a category
    // without a picture leaves no hole in the row.
    std::vector<engine::SceneObject*> shown;
    for (size_t k = 0; k < 3; ++k) {
        engine::SceneObject* picture = pictures[k];
        if (!picture) continue;
        engine::ui::SpritePtr sprite;
        // A position below 0 or past the word table gives no sprite, and its slot is hidden like
        // an unused one.
        if (k < unlocked.size() && unlocked[k] >= 0 && static_cast<size_t>(unlocked[k]) < names.Size())
            sprite = resources.GetCategries(names.EntryAt(static_cast<size_t>(unlocked[k])).first);
        if (sprite) {
            SetSprite(engine::ObjectRef(picture), sprite);
            shown.push_back(picture);
        }
        picture->SetActive(sprite != nullptr);
    }
    if (shown.empty() && pictures[1]) {
        SetSprite(engine::ObjectRef(pictures[1]), resources.LoadSprite("Texture/UI/Icon_Gift"));
        pictures[1]->SetActive(true);
        shown.push_back(pictures[1]);
    }
    // Centres the row around 0: three pictures stand at -260, 0 and 260, two at -130 and 130, one
    // at 0.
    const float first = -kStep * static_cast<float>(shown.size() - 1) / 2;
    for (size_t i = 0; i < shown.size(); ++i)
        if (auto rect = shown[i]->rectTransform()) rect->anchoredPosition.x = first + kStep * static_cast<float>(i);
}

engine::Routine Reveal(DailyGetGiftUI* ui, engine::ObjectRef screen, GiftItemInfo gift, std::vector<int> unlocked) {
    co_await engine::WaitSeconds{0.5};
    // The screen reference is tested before the raw ui pointer is touched, since the screen may be
    // gone after a wait.
    if (!screen.Get()) co_return;
    ResourcesManager& resources = ResourcesManager::Instance();
    switch (gift.type) {
        case GiftType::avatar:
            ui->SetActive(ui->avatarView, true);
            SetSprite(ui->avatarImage, resources.GetAvatar(gift.data));
            break;
        case GiftType::emoji: {
            ui->SetActive(ui->emojiView, true);
            const engine::ObjectRef faces[] = {ui->emojiImage0, ui->emojiImage1, ui->emojiImage2, ui->emojiImage3};
            // The four faces are named by the gift's data with 0 to 3 added at the end.
            for (int k = 0; k < 4; ++k) SetSprite(faces[k], resources.GetEmoji(gift.data + std::to_string(k)));
            break;
        }
        case GiftType::gift: {
            ui->SetActive(ui->giftView, true);
            ShowOpenedCategories(ui, unlocked);
            // The box takes longer than the others: the shake sounds at 1.7 s and the opening
            // sound at 2.4 s after the start, against 1 s for an avatar or emoji set.
            co_await engine::WaitSeconds{1.2};
            if (!screen.Get()) co_return;
            MusicManager::Play(MusicType::shake);
            co_await engine::WaitSeconds{0.2};
            break;
        }
        case GiftType::coin:
            // Coins have no view here, so the routine ends without a picture or a sound.
            co_return;
    }
    co_await engine::WaitSeconds{0.5};
    if (screen.Get()) MusicManager::Play(MusicType::giftOpen);
}

}  // namespace

void DailyGetGiftUI::OnCreated() {
    BaseUI::OnCreated();
    giftView = Bind(sceneObject, "GiftView");
    emojiView = Bind(sceneObject, "EmojiView");
    avatarView = Bind(sceneObject, "AvatarView");
    categoriesImage0 = Bind(giftView, "CategoriesImage0");
    categoriesImage1 = Bind(giftView, "CategoriesImage1");
    categoriesImage2 = Bind(giftView, "CategoriesImage2");
    emojiImage0 = Bind(emojiView, "EmojiImage0");
    emojiImage1 = Bind(emojiView, "EmojiImage1");
    emojiImage2 = Bind(emojiView, "EmojiImage2");
    emojiImage3 = Bind(emojiView, "EmojiImage3");
    avatarImage = Bind(avatarView, "AvatarImage/AvatarIn");
    // All three views name their button GetBtn, so each is bound from its own view, and all lead
    // to one handler.
    getBtn_Gift = Bind(giftView, "GetBtn");
    getBtn_Emoji = Bind(emojiView, "GetBtn");
    getBtn_Avatar = Bind(avatarView, "GetBtn");
    for (const auto& button : {getBtn_Gift, getBtn_Emoji, getBtn_Avatar}) OnClick(button, [this] { GetBtnOnlick(); });
}

void DailyGetGiftUI::RefreshUI(const GiftItemInfo& gift, const std::vector<int>& unlocked) {
    info = gift;
    // Each reveal starts from all three views hidden.
    for (const auto& view : {giftView, emojiView, avatarView}) SetActive(view, false);
    if (auto host = TimeManager::Instance()) engine::StartRoutine(host, Reveal(this, sceneObject, gift, unlocked));
}

void DailyGetGiftUI::GetBtnOnlick() {
    GameData::Instance().Save();
    BackBtnOnclick();
}

void DailyGetGiftUI::BackBtnOnclick() {
    MusicManager::Play(MusicType::btnBack);
    UIManager::Hide("DailyGetGiftUI", UIEffect::RightOut);
}
