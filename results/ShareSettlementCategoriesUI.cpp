/*
 * Fills the category result card with the progress, the reward and a picture, then starts the
 * capture. The picture depends on whether this game completed the difficulty: if so, the avatar
 * object only moves to the back, otherwise it receives the category's own sprite and moves to the
 * front. Nothing is touched while a capture is pending.
 */
#include "results/ShareSettlementCategoriesUI.h"

#include "app/services/ResourcesManager.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"

void ShareSettlementCategoriesUI::OnCreated() {
    BaseShareUI::OnCreated();
    titleText = Bind(sceneObject, "SettlementUI_TitleText");
    const engine::ObjectRef schedule = Bind(sceneObject, "SettementUI_SchedulePos");
    scheduleText = Bind(schedule, "SettlementUI_ScheduleText");
    allText = Bind(schedule, "SettlementUI_AllText");
    const engine::ObjectRef reward = Bind(sceneObject, "SeetmentUI_ExpCoinPos");
    expText = Bind(reward, "SettlementUI_ExpText");
    coinText = Bind(reward, "SettlementUI_CoinImage/SettlementUI_CoinText");
    avatarPos = Bind(sceneObject, "SettlementUI_AvatarPos");
    avatar = Bind(avatarPos, "SettlementUI_Avatar");
}

void ShareSettlementCategoriesUI::RefreshUI(const ShareSettlementCategoriesInfo& info) {
    if (CapturePending()) return;
    SetText(titleText, info.name);
    // The separator belongs to this text, so 12 words found of 40 read as "12" in one field and "
    // / 40" in the other.
    SetText(allText, " / " + std::to_string(info.all));
    SetText(scheduleText, std::to_string(info.schedule));
    SetText(coinText, "+" + std::to_string(info.coin));
    SetText(expText, "EXP +" + std::to_string(info.exp));
    if (engine::SceneObject* face = avatar.Get()) {
        if (info.isFinish) {
            // Behind the completion artwork.
            face->SetAsFirstSibling();
        } else if (auto sprite = ResourcesManager::Instance().GetCategries(info.name)) {
            // The sprite is looked up by the category name; when none is found, both the picture
            // and the sibling order stay as they were.
            if (auto image = face->GetComponent<engine::ui::Image>()) image->sprite = sprite;
            face->SetAsLastSibling();
        }
    }
    BeginCapture(kReadHeight);
}
