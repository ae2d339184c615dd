/*
 * Opening the picker through SetData puts the shared battle difficulty back to Student and
 * remembers the friend's row. A tap on a difficulty button then writes the new value to that
 * shared setting and repaints the grid. The choice is not passed to the play callback: it stays in
 * BaseAutoNetWorkBattleManager::nDifficulty(), and the callback receives only the row. Both ways
 * out hide the screen and empty the callback, so a callback runs at most once.
 */
#include "online/friends/FriendSelectDifficultyUI.h"

#include "app/services/MusicManager.h"
#include "app/ui/BaseItem.h"
#include "app/ui/UIManager.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"
#include "online/battle/BaseAutoNetWorkBattleManager.h"

void FriendSelectDifficultyUI::OnCreated() {
    BaseUI::OnCreated();
    grid = Bind(sceneObject, "FriendSelectDifficultyUI_DifficultyGrid");
    engine::ObjectRef* buttons[] = {&difficultyBtn_0, &difficultyBtn_1, &difficultyBtn_2,
                                    &difficultyBtn_3, &difficultyBtn_4, &difficultyBtn_5};
    // Button names count from 0 while difficulties count from 1: DifficultyBtn_2 calls the handler
    // with 2, which stores difficulty 3.
    for (int i = 0; i < 6; ++i) {
        *buttons[i] = Bind(grid, "DifficultyBtn_" + std::to_string(i));
        OnClick(*buttons[i], [this, i] { OnDifficultyBtnOnlick(i); });
    }
    backBtn = Bind(sceneObject, "FriendSelectDifficultyUI_BackBtn");
    playBtn = Bind(sceneObject, "FriendSelectDifficultyUI_SelectBtn");
    backGround = Bind(sceneObject, "FriendSelectDifficultyUI_BackGround");
    OnClick(backBtn, [this] { BackBtnOnclick(); });
    OnClick(backGround, [this] { BackBtnOnclick(); });
    UIManager::KeepTapsOutOfTheNotch(backGround.Get());
    OnClick(playBtn, [this] { PlayBtnOnclick(); });
}

void FriendSelectDifficultyUI::SetData(BaseItem* row) {
    BaseAutoNetWorkBattleManager::nDifficulty() = NetWorkBattleDifficulty::Student;
    ShowBlue(1);
    item = row;
}

// Greys all entries first and then highlights the chosen one, so a difficulty out of range leaves
// none highlighted. The order of the grid's children is taken as the order of difficulties: 3
// lights child 2.
void FriendSelectDifficultyUI::ShowBlue(int difficulty) {
    engine::SceneObject* entries = grid.Get();
    if (!entries) return;
    const engine::ObjectRef root(entries);
    for (size_t i = 0; i < entries->childCount(); ++i) {
        const engine::ObjectRef entry(entries->GetChild(i));
        SetActive(Bind(entry, "DifficultyBlueImage"), false);
        if (engine::SceneObject* label = Bind(entry, "DifficultyText").Get())
            if (auto text = label->GetComponent<engine::ui::Text>()) text->color = {0.31f, 0.31f, 0.31f, 1};
    }
    if (entries->childCount() < 6 || difficulty < 1 || difficulty > static_cast<int>(entries->childCount())) return;
    const engine::ObjectRef chosen(entries->GetChild(static_cast<size_t>(difficulty - 1)));
    SetActive(Bind(chosen, "DifficultyBlueImage"), true);
    if (engine::SceneObject* label = Bind(chosen, "DifficultyText").Get())
        if (auto text = label->GetComponent<engine::ui::Text>()) text->color = {1, 1, 1, 1};
}

void FriendSelectDifficultyUI::OnDifficultyBtnOnlick(int index) {
    if (index < 0 || index > 5) return;
    BaseAutoNetWorkBattleManager::nDifficulty() = static_cast<NetWorkBattleDifficulty>(index + 1);
    ShowBlue(index + 1);
}

void FriendSelectDifficultyUI::PlayBtnOnclick() {
    MusicManager::Play(MusicType::btnButton);
    // The member is emptied before the call, so a new callback set on this screen while the old
    // one runs is not wiped afterwards.
    auto callback = std::move(onFriendPlayOnlick);
    onFriendPlayOnlick = nullptr;
    BaseItem* row = item.Get();
    UIManager::Hide("FriendSelectDifficultyUI", UIEffect::RightOut);
    if (callback) callback(row);
}

void FriendSelectDifficultyUI::BackBtnOnclick() {
    MusicManager::Play(MusicType::btnBack);
    UIManager::Hide("FriendSelectDifficultyUI", UIEffect::RightOut);
    onFriendPlayOnlick = nullptr;
}
