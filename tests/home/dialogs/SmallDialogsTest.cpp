// The gift notice, the rate dialog and the wait overlay on their real templates, and every layout of the
// home's dialogs and screens drawn on a tall notched phone.
#include <gtest/gtest.h>

#include <string>

#include "app/data/GameData.h"
#include "app/ui/PopupsUI.h"
#include "app/ui/UIManager.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Image.h"
#include "home/dialogs/CountryUI.h"
#include "home/dialogs/FullScreenCircleUI.h"
#include "home/dialogs/InformationUI.h"
#include "home/dialogs/PopupTimeOutUI.h"
#include "home/dialogs/RateUI.h"
#include "home/dialogs/SettingUI.h"
#include "shop/PopupGiftUI.h"
#include "tests/common/DialogFixture.h"

namespace {

class SmallDialogsTest : public DialogFixture {
protected:
    // A missing object, an object without an Image and an Image without a sprite all give "", so a
    // wrong path shows up as a failed comparison and not as a crash.
    std::string SpriteAt(const std::string& path) {
        auto obj = rig.Find(path);
        auto img = obj ? obj->GetComponent<engine::ui::Image>() : nullptr;
        return img && img->sprite ? img->sprite->name : "";
    }
};

TEST_F(SmallDialogsTest, TheGiftNoticeShowsTheEmojiSetOrTheAvatarAndOnlyItsButtonsClose) {
    auto gift = dynamic_cast<PopupGiftUI*>(UIManager::Show("PopupGiftUI", UIEffect::RightIn));
    ASSERT_NE(gift, nullptr);
    // The sprite name is a prefix here: the view adds the picture's index to it, so "emoji_8_"
    // becomes emoji_8_0 to emoji_8_3. The 7 ends up in the sentence about the days.
    gift->RefreshUI({PopupGiftType::emoji, "emoji_8_", 7});
    const std::string root = "Canvas/NormalRoot/PopupGiftUI/";
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(SpriteAt(root + "EmojiView/EmojiImage" + std::to_string(i)), "emoji_8_" + std::to_string(i));
    EXPECT_EQ(rig.TextOf(root + "PopupGiftUI_InfoText"), "Sign in for 7 days to get this emoji");
    EXPECT_FALSE(rig.IsActive(root + "AvatarView"));
    Settle();
    Snapshot("PopupGiftUI_emoji");
    // No Back-key entry: the key leaves it up.
    rig.PressBack();
    Settle();
    EXPECT_TRUE(rig.IsActive("Canvas/NormalRoot/PopupGiftUI"));

    // The same open dialog is refreshed with the other kind, without hiding it first. That is why
    // EmojiView is checked again below: a refresh has to switch off the view that the previous
    // kind had switched on.
    gift->RefreshUI({PopupGiftType::avatar, "Avator_24", 14});
    EXPECT_EQ(SpriteAt(root + "AvatarView/AvatarImage/AvatarIn"), "Avator_24");
    EXPECT_EQ(rig.TextOf(root + "PopupGiftUI_InfoText"), "Sign in for 14 days to get this avatar");
    EXPECT_FALSE(rig.IsActive(root + "EmojiView"));
    Snapshot("PopupGiftUI_avatar");
    // A tap near the corner of the screen closes the notice, where the Back key above did not.
    rig.Tap({40, 40});
    Settle();
    EXPECT_FALSE(rig.IsActive("Canvas/NormalRoot/PopupGiftUI"));
}

TEST_F(SmallDialogsTest, TheRateDialogAnswersOnceAndClosingCountsAsLater) {
    auto rate = dynamic_cast<RateUI*>(UIManager::Show("RateUI", UIEffect::RightIn));
    ASSERT_NE(rate, nullptr);
    int rated = 0, later = 0, never = 0;
    rate->onRateBtnOnlick.Add([&] { ++rated; });
    rate->onLaterBtnOnlick.Add([&] { ++later; });
    rate->onNeverBtnOnlick.Add([&] { ++never; });
    Settle();
    Snapshot("RateUI");
    ASSERT_TRUE(rig.TapObject("Canvas/NormalRoot/RateUI/RateUI_BottomBG/RateUI_RateBtn"));
    // The first tap is still being handled as a close, as no Settle has run since. Calling the
    // handler directly and pressing Back try a second and a third answer in that time, and neither
    // may be counted.
    rate->NeverBtnOnlick();
    rig.PressBack();
    Settle();
    EXPECT_EQ(rated, 1);
    // The counters only go up, so a sum of 0 means that neither callback ran.
    EXPECT_EQ(later + never, 0);

    // The next showing starts without callbacks; the background closes it as "later".
    rate = dynamic_cast<RateUI*>(UIManager::Show("RateUI", UIEffect::RightIn));
    EXPECT_TRUE(rate->onRateBtnOnlick.Empty());
    // `later` is still 0 from the first showing. If the first showing's callback had survived, the
    // tap below would run both and give 2 instead of 1.
    rate->onLaterBtnOnlick.Add([&] { ++later; });
    Settle();
    rig.Tap({40, 40});
    Settle();
    EXPECT_EQ(later, 1);
    EXPECT_FALSE(rig.IsActive("Canvas/NormalRoot/RateUI"));
}

TEST_F(SmallDialogsTest, TheWaitOverlayTurnsItsRingAndATapClosesIt) {
    UIManager::Show("FullScreenCircleUI", UIEffect::Nothing);
    auto ring = rig.Find("Canvas/NormalRoot/FullScreenCircleUI/LoadingImage");
    ASSERT_NE(ring, nullptr);
    rig.RunFor(0.3);
    // The angle is compared with itself 0.2 seconds later, so the test asks only that the ring
    // moves and leaves its speed and direction open.
    const float early = ring->localEulerAngles().z;
    rig.RunFor(0.2);
    EXPECT_NE(ring->localEulerAngles().z, early);
    Snapshot("FullScreenCircleUI");
    rig.Tap({40, 40});
    // One step is enough here, where the dialogs above need Settle after the tap.
    rig.Step();
    EXPECT_FALSE(rig.IsActive("Canvas/NormalRoot/FullScreenCircleUI"));
}

class TallPhoneTest : public DialogFixture {
protected:
    TallPhoneTest() : DialogFixture(rig::RigOptions{1080, 2340}) {}
};

TEST_F(TallPhoneTest, EveryLayoutIsDrawnAndTheHeadersMoveBelowTheNotch) {
    // A reference into the shared game data, so the values set here are seen by a dialog that
    // reads GameData itself as well as by the profile screen, which is handed the player.
    GamePlayer& player = GameData::Instance().gamePlayer;
    player.name = "Anna";
    player.totalNumber = 10;
    player.winCount = 7;
    player.country = "FR";
    // Each kind is shown, filled, drawn and hidden before the next, and its number goes into the
    // picture's name so that the six pictures stay apart.
    for (int kind : {0, 5, 11, 15, 16, 21}) {
        auto popups = dynamic_cast<PopupsUI*>(UIManager::Show("PopupsUI", UIEffect::Nothing));
        popups->Refresh(static_cast<PopupsType>(kind), "Bob");
        Snapshot("tall_PopupsUI_" + std::to_string(kind));
        UIManager::Hide("PopupsUI", UIEffect::Nothing);
    }
    dynamic_cast<PopupTimeOutUI*>(UIManager::Show("PopupTimeOutUI", UIEffect::Nothing))
        ->RefreshUI(PopupTimeOutUIInfo(200));
    Snapshot("tall_PopupTimeOutUI");
    UIManager::Hide("PopupTimeOutUI", UIEffect::Nothing);

    auto settings = dynamic_cast<SettingUI*>(UIManager::Show("SettingUI", UIEffect::Nothing));
    Snapshot("tall_SettingUI");
    // The title here and the back buttons of the profile and country screens below are all held to
    // the same -180 on this 1080 x 2340 screen. A layout that skips the notch shift fails on its
    // own line.
    EXPECT_FLOAT_EQ(settings->titleFont.Get()->rectTransform()->anchoredPosition.y, -180);
    UIManager::Hide("SettingUI", UIEffect::Nothing);

    auto profile = dynamic_cast<InformationUI*>(UIManager::Show("InformationUI", UIEffect::Nothing));
    profile->RefashUI(player);
    // The profile gets 1.5 seconds of frames after it is filled, before its picture is taken.
    rig.RunFor(1.5);
    Snapshot("tall_InformationUI");
    EXPECT_FLOAT_EQ(profile->backBtn.Get()->rectTransform()->anchoredPosition.y, -180);
    // The handler opens the country list itself, so the list is fetched below with GetUIInstance
    // and not shown a second time.
    profile->CountryImageOnlick();
    Settle();
    Snapshot("tall_CountryUI");
    auto list = dynamic_cast<CountryUI*>(UIManager::GetUIInstance("CountryUI"));
    EXPECT_FLOAT_EQ(list->backBtn.Get()->rectTransform()->anchoredPosition.y, -180);
    // A count well above one screenful catches a country list that was cut short or never filled.
    EXPECT_GT(list->itemList.size(), 240u);
}

}  // namespace
