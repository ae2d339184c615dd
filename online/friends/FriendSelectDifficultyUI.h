#pragma once

#include "app/GameManager.h"
#include "app/ui/BaseUI.h"

// The difficulty picker of a challenge: six difficulty buttons (Student to Genius), play and back. It starts at
// Student every time it is opened for a friend's row and holds one play callback at a time.
class FriendSelectDifficultyUI : public BaseUI {
public:
    static constexpr const char* kTemplateName = "FriendSelectDifficultyUI";
    engine::ObjectRef difficultyBtn_0, difficultyBtn_1, difficultyBtn_2, difficultyBtn_3, difficultyBtn_4,
        difficultyBtn_5, grid, backBtn, playBtn, backGround;
    // The friend's row the picker was opened for; null once the list was rebuilt meanwhile.
    engine::Ref<BaseItem> item;
    GameManager::FunctionBaseItem onFriendPlayOnlick;

    void OnCreated() override;
    void SetData(BaseItem* row);
    void ShowBlue(int difficulty);
    void OnDifficultyBtnOnlick(int index);
    void PlayBtnOnclick();
    void BackBtnOnclick() override;
};
