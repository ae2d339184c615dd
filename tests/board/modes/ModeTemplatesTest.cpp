// The single-player mode screens built from their real templates with the game's component registry: every
// child the screens' code looks up by name is where the code looks, every picture a template names exists, and
// the category list opened through the classic controller fills with tiles that show their categories.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/data/GameData.h"
#include "app/services/ResourcesManager.h"
#include "app/ui/UIManager.h"
#include "board/StandAloneBattleUI.h"
#include "board/modes/ClassicBattleManager.h"
#include "board/modes/ClassicUI.h"
#include "board/modes/StandAloneGameUI.h"
#include "engine/core/RectTransform.h"
#include "engine/core/SceneObject.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "shop/UnlockCategoriesUI.h"
#include "tests/app/AppFixture.h"

namespace {

// Describes what one template must contain. An empty string among the buttons stands for the root
// itself, for item templates that are one large button.
struct TemplateCase {
    const char* name;
    std::vector<std::string> paths;  // below the root; the screens look the names without "/" up anywhere below it
    std::vector<std::string> buttons;
};

// The prefixes end in "/" so that a child's path can be appended directly. They must stay above
// kTemplates, because objects in one source file are initialised from top to bottom and the table
// is built from these strings.
const std::string kClassicView = "ClassicUI_CategoriesView/";
const std::string kLevelView = "StandAloneGameUI_StandView/";
const std::string kStandTiles = "StandAloneGameUI_CategoriesView/";

// A name that occurs more than once below its root is written with its full path.
// StandLevelItem_Name, for example, stands under the Complete, NoComplete and Lock children, and a
// bare name could not tell which of them is absent.
const TemplateCase kTemplates[] = {
    {"ClassicUI",
     {"ClassicUI_TitleFont", "ClassicUI_BackBtn", "ClassicUI_GuideBG",
      kClassicView + "CategoriesScrollView/Viewport/Content", kClassicView + "CategoriesBtnGrid/EasyBtn/Image",
      kClassicView + "CategoriesBtnGrid/EasyBtn/Text", kClassicView + "CategoriesBtnGrid/MediumBtn/Text",
      kClassicView + "CategoriesBtnGrid/HardBtn/Text", kClassicView + "CategoriesBtnGrid/ExtremeBtn/Text"},
     {"ClassicUI_BackBtn", kClassicView + "CategoriesBtnGrid/EasyBtn", kClassicView + "CategoriesBtnGrid/ExtremeBtn",
      "ClassicUI_GuideBG"}},
    {"CategoriesItem",
     {"StandAloneItem_Name", "CategriesItem_Avator", "StandAloneItem_LockImage", "CategriesItem_ScheduleText",
      "StandAloneItem_Mask", "CategriesItem_StarGrid/Start0/StartIn", "CategriesItem_StarGrid/Start4/StartIn"},
     {""}},
    {"UnlockCategoriesUI",
     {"UnlockCategoriesUI_BackGround", "UnlockCategoriesUI_Panel/UnlockCategoriesUI_BackBtn",
      "UnlockCategoriesUI_Panel/UnlockNeed/Money/UnlockNeed_MoneyText", "UnlockCategoriesUI_Panel/UnlockOneBtn",
      "UnlockCategoriesUI_Panel/UnlockAllBtn"},
     {"UnlockCategoriesUI_BackGround", "UnlockCategoriesUI_Panel/UnlockCategoriesUI_BackBtn",
      "UnlockCategoriesUI_Panel/UnlockOneBtn", "UnlockCategoriesUI_Panel/UnlockAllBtn"}},
    {"StandAloneGameUI",
     {"StandAloneGameUI_BackBtn", "StandAloneGameUI_TabBar/StandAloneGameUI_StandBtn/TabBG",
      "StandAloneGameUI_TabBar/StandAloneGameUI_StandBtn/StandAloneGameUI_TabText1",
      "StandAloneGameUI_TabBar/StandAloneGameUI_CategoriesBtn",
      kLevelView + "StandScrollView/Viewport/Content/EmptyItem", kStandTiles + "CategoriesScrollView/Viewport/Content",
      kStandTiles + "CategoriesBtnGrid/HardBtn/Text", "StandAloneGameUI_BlueItemBg",
      "StandAloneGameUI_GuideBG/StandAloneGameUI_Guide"},
     {"StandAloneGameUI_BackBtn", "StandAloneGameUI_TabBar/StandAloneGameUI_StandBtn",
      "StandAloneGameUI_TabBar/StandAloneGameUI_CategoriesBtn", kStandTiles + "CategoriesBtnGrid/EasyBtn",
      "StandAloneGameUI_GuideBG"}},
    {"StandLevelItem",
     {"StandLevelItem_Avator/StandLevelItem_AvatorIn/StandLevelItem_Complete/StandLevelItem_Name",
      "StandLevelItem_Avator/StandLevelItem_AvatorIn/StandLevelItem_NoComplete/StandLevelItem_Name",
      "StandLevelItem_Avator/StandLevelItem_AvatorIn/StandLevelItem_NoComplete/StandLevelItem_bai",
      "StandLevelItem_Avator/StandLevelItem_AvatorIn/StandLevelItem_NoComplete/StandLevelItem_hei",
      "StandLevelItem_Avator/StandLevelItem_Lock/StandLevelItem_Name"},
     {""}},
    {"StandAloneItem",
     {"StandAloneItem_Name", "StandAloneItem_RightName", "StandAloneItem_Name2", "StandAloneItem_Info",
      "StandAloneItem_StarImage/StandAloneItem_StarInImage", "StandAloneItem_LockImage"},
     {""}},
};

// Maps the empty path to the root, and passes a null from Find on so that the caller can report
// the path.
engine::SceneObject* Below(engine::SceneObject* root, const std::string& path) {
    return path.empty() ? root : root->Find(path);
}

// Walks the tree depth first, children included whether active or not, and lengthens where by one
// name per level so that a failure shows the full path of the object. An Image without a sprite
// names no picture and is passed over.
void CheckPictures(const engine::SceneObject& object, const std::string& where) {
    if (auto image = object.GetComponent<engine::ui::Image>(); image && image->sprite) {
        // EXPECT rather than ASSERT lets the walk go on, so one run reports all the pictures that
        // fail to load.
        EXPECT_TRUE(object.engine()->resources().LoadImage(image->sprite->path))
            << where << object.name() << ": " << image->sprite->path;
    }
    for (size_t i = 0; i < object.childCount(); ++i) CheckPictures(*object.GetChild(i), where + object.name() + "/");
}

class ModeTemplatesTest : public AppFixture {
protected:
    // The AppFixture base is complete when this body runs, so the main scene can be started here
    // and each test begins with the app up.
    ModeTemplatesTest() { StartMain(); }
};

// Works on the templates themselves and shows none of them. The log is searched once after the
// loop, so a hit there does not say which template caused it. The part "nknown component" leaves
// out its first letter to match either case.
TEST_F(ModeTemplatesTest, EveryTemplateLoadsInactiveWithTheChildrenItsCodeBinds) {
    for (const TemplateCase& c : kTemplates) {
        SCOPED_TRACE(c.name);
        engine::SceneObject* root = ResourcesManager::Instance().GetUIPrefab(c.name);
        // Stops the test at a template that fails to load, since the lines below use root. The
        // trace above supplies its name.
        ASSERT_NE(root, nullptr);
        EXPECT_EQ(root->name(), c.name);
        EXPECT_FALSE(root->activeSelf());
        ASSERT_NE(root->rectTransform(), nullptr);
        for (const std::string& path : c.paths) EXPECT_NE(Below(root, path), nullptr) << path;
        for (const std::string& path : c.buttons) {
            engine::SceneObject* button = Below(root, path);
            // The null test comes first, so a missing child is reported as a failure instead of
            // crashing in GetComponent.
            EXPECT_TRUE(button && button->GetComponent<engine::ui::Button>()) << "button " << path;
        }
        CheckPictures(*root, "");
    }
    // A misspelt component or property is logged, not refused, so the log is where it shows.
    for (const char* part : {"nknown component", "unusable properties", ": property '", "is malformed"})
        EXPECT_FALSE(rig.log().ContainsPart(part)) << part;
}

TEST_F(ModeTemplatesTest, TheClassicListFillsWithLaidOutTilesThatShowTheirCategories) {
    GameData& data = GameData::Instance();
    // The ownership defaults have to be in place before the list opens, because the tiles are
    // checked for their locks once it has filled.
    data.gamePlayer.categoriesHaveList.clear();
    data.InitCategoriesHaveList();
    auto manager = dynamic_cast<ClassicBattleManager*>(UIManager::CreateManager("ClassicBattleManager"));
    ASSERT_NE(manager, nullptr);
    manager->OnClassicBtnOnclick();
    // The list is not ready when the click handler returns. One second of simulated time lets it
    // open and fill with tiles.
    rig.RunFor(1.0);
    auto list = dynamic_cast<ClassicUI*>(UIManager::GetUIInstance("ClassicUI"));
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(list->isActive());
    EXPECT_EQ(list->c_ClassicBtns.size(), 4u);
    // A reference whose child was not found gives null from Get(), so this checks that each of the
    // four difficulty tabs was bound.
    for (const engine::ObjectRef& tab : list->c_ClassicBtns) EXPECT_TRUE(tab.Get());
    ASSERT_TRUE(list->relaxContent.Get());

    const auto& names = data.categoriesList;
    auto tiles = list->Tiles();
    // Tiles and names are compared by the same index below, so their numbers must match before the
    // loop, and tiles have to keep the order of categoriesList.
    ASSERT_EQ(tiles.size(), names.size());
    for (size_t i = 0; i < tiles.size(); ++i) {
        SCOPED_TRACE(names[i]);
        engine::SceneObject* tile = tiles[i]->sceneObject.Get();
        ASSERT_NE(tile, nullptr);
        // The grid arranges the children of the content object, so a tile under another parent
        // would be left out of the layout and the scrolling.
        EXPECT_EQ(tile->parent(), list->relaxContent.Get());
        EXPECT_TRUE(tile->activeInHierarchy());
        engine::SceneObject* name = tile->Find("StandAloneItem_Name");
        ASSERT_NE(name, nullptr);
        EXPECT_TRUE(name->activeInHierarchy());
        EXPECT_EQ(name->GetComponent<engine::ui::Text>()->text, names[i]);
        // Five star objects match the highest result of ModeRules::StarsOf.
        EXPECT_EQ(tiles[i]->stars.size(), 5u);
        for (const engine::ObjectRef& star : tiles[i]->stars) EXPECT_TRUE(star.Get());
        // The first categories are free; the others show their lock instead of their progress.
        const bool locked = i >= 20;
        EXPECT_EQ(tiles[i]->lockImage.Get()->activeSelf(), locked);
        EXPECT_EQ(tiles[i]->scheduleText.Get()->activeSelf(), !locked);
        // The picture is found by the category's name, so renaming a category without its picture
        // shows up here.
        EXPECT_EQ(tiles[i]->levalAvator.Get()->GetComponent<engine::ui::Image>()->spriteName(), names[i]);
    }
    // The grid lays the tiles out side by side and row under row, inside the list's width.
    ASSERT_GE(tiles.size(), 4u);
    // Local positions can be compared directly because the tiles share one parent. y grows
    // upwards, so a lower row has the smaller y.
    auto x = [&](size_t i) { return tiles[i]->sceneObject.Get()->localPosition().x; };
    auto y = [&](size_t i) { return tiles[i]->sceneObject.Get()->localPosition().y; };
    EXPECT_LT(x(0), x(1));
    EXPECT_FLOAT_EQ(y(0), y(1));
    // A row holds three tiles: index 3 is the first one of the second row.
    EXPECT_LT(y(3), y(0));
    const float half = list->relaxContent.Get()->rectTransform()->width() / 2;
    // Tile 2 is the last in its row. Its x plus half its width is its right edge, measured from
    // the middle of the content, so it may be at most half the content's width.
    EXPECT_LE(x(2) + tiles[2]->sceneObject.Get()->rectTransform()->width() / 2, half);

    // A tap on the first tile reaches its button and starts that category.
    auto centre = rig.ScreenCenterOf(tiles[0]->sceneObject.Get());
    ASSERT_TRUE(centre);
    // The tap goes in at a screen position instead of calling the handler, so anything lying over
    // the tile and taking the touch would fail the test. Tile 0 is among the free ones and
    // therefore starts a game.
    rig.Tap(*centre);
    rig.Steps(2);
    auto battle = dynamic_cast<StandAloneBattleUI*>(UIManager::GetUIInstance("StandAloneBattleUI"));
    ASSERT_NE(battle, nullptr);
    EXPECT_EQ(battle->categoriesInfo.name, names[0]);
}

TEST_F(ModeTemplatesTest, TheUnlockDialogShowsThePriceAndTheCoins) {
    // The coins are set before the dialog opens. No step runs between Show and the checks, so the
    // texts must be complete when Show returns.
    GameData::Instance().gamePlayer.coin = 120;
    auto dialog = dynamic_cast<UnlockCategoriesUI*>(UIManager::Show("UnlockCategoriesUI", UIEffect::Nothing));
    ASSERT_NE(dialog, nullptr);
    // Does not check for null, so the references have to pass the ASSERT below before it is used
    // on them.
    auto text = [](const engine::ObjectRef& ref) { return ref.Get()->GetComponent<engine::ui::Text>(); };
    ASSERT_TRUE(dialog->needManey.Get() && dialog->haveManey.Get() && dialog->unlockOneBtn.Get() &&
                dialog->unlockAllBtn.Get());
    EXPECT_EQ(text(dialog->needManey)->text, "300");
    EXPECT_EQ(text(dialog->haveManey)->text, "120");
    // 120 coins against a price of 300 switch the amount to its warning colour, of which the red
    // part is compared.
    EXPECT_FLOAT_EQ(text(dialog->haveManey)->color.r, 0.78f);  // short of the price
    // Unlocking all says what it costs: the store's price of its product ("....unlockall.499").
    engine::SceneObject* price = dialog->unlockAllBtn.Get()->Find("UnlockAllBtn_Price");
    ASSERT_NE(price, nullptr);
    EXPECT_EQ(price->GetComponent<engine::ui::Text>()->text, "$4.99");
}

}  // namespace

// On a tall screen with a notch the title, the Back button and the list's top sit 80 units lower than in the template.
class ClassicUINotchTest : public AppFixture {
protected:
    // The first two options are the screen's width and height. 1080 by 2340 is more than twice as
    // high as wide, which brings in the lowered layout.
    ClassicUINotchTest() : AppFixture(rig::RigOptions{1080, 2340}) { StartMain(); }
};

TEST_F(ClassicUINotchTest, TitleBackButtonAndListTopMoveDown) {
    // The template serves as the reference for the unmoved positions. This works as long as Show
    // builds a copy: if the template itself were moved, both sides would shift and the difference
    // of 80 would vanish.
    engine::SceneObject* tpl = ResourcesManager::Instance().GetUIPrefab("ClassicUI");
    ASSERT_NE(tpl, nullptr);
    ASSERT_NE(UIManager::Show("ClassicUI", UIEffect::Nothing), nullptr);
    rig.Step();
    engine::SceneObject* ui = rig.Find("Canvas/NormalRoot/ClassicUI");
    ASSERT_NE(ui, nullptr);
    for (const char* name : {"ClassicUI_TitleFont", "ClassicUI_BackBtn"}) {
        // The title and the button move as a whole, so their anchored position is compared. y
        // grows upwards, and lower means minus 80.
        EXPECT_FLOAT_EQ(ui->Find(name)->rectTransform()->anchoredPosition.y,
                        tpl->Find(name)->rectTransform()->anchoredPosition.y - 80)
            << name;
    }
    // For the list it is the top edge that moves, and offsetMax holds that edge. Shifting the
    // whole view would push its bottom down as well.
    EXPECT_FLOAT_EQ(ui->Find("ClassicUI_CategoriesView")->rectTransform()->offsetMax().y,
                    tpl->Find("ClassicUI_CategoriesView")->rectTransform()->offsetMax().y - 80);
}

TEST_F(ModeTemplatesTest, TheLevelMapReachesSixHundredBeyondItsLastButton) {
    // Creating the manager also brings up its screen, which is why the instance can be fetched
    // straight afterwards.
    ASSERT_NE(UIManager::CreateManager("StandAloneBattleManager"), nullptr);
    auto screen = dynamic_cast<StandAloneGameUI*>(UIManager::GetUIInstance("StandAloneGameUI"));
    ASSERT_NE(screen, nullptr);
    screen->StandBtnOnlick();
    auto buttons = screen->LevelButtons();
    // Has to hold before back() is called, which is undefined on an empty vector.
    ASSERT_FALSE(buttons.empty());
    engine::SceneObject* content = screen->standContent.Get();
    ASSERT_TRUE(content && content->rectTransform());
    // The last button in the list is taken as the farthest one. With it at a distance of 1000 the
    // content must be 1600 high, and fabs makes the direction in which the map grows irrelevant.
    EXPECT_FLOAT_EQ(content->rectTransform()->rect().height,
                    std::fabs(buttons.back()->sceneObject.Get()->localPosition().y) + 600);
}
