/*
 * Runs the friends screen: it binds the widgets, switches between the list headings and the
 * invitation hint, and stacks the rows. SetData stores the friends but creates no rows; Layout
 * positions whatever children the content holds at that moment, so it has to follow their
 * creation. Hiding destroys the rows and tells the controller that the player has left. The main
 * screen is hidden once this one has finished appearing and is activated again by the Back button.
 */
#include "online/friends/FriendListUI.h"

#include "app/platform/FBHelper.h"
#include "app/services/MusicManager.h"
#include "app/ui/UIManager.h"
#include "engine/core/Engine.h"
#include "engine/core/RectTransform.h"
#include "engine/core/SceneObject.h"
#include "online/friends/FriendAutoBattleManager.h"

void FriendListUI::OnCreated() {
    BaseUI::OnCreated();
    backBtn = Bind(sceneObject, "FriendListUI_BackBtn");
    friendContent =
        Bind(sceneObject, "FriendListUI_View/FriendListUI_ScrollView/FriendListUI_Viewport/FriendListUI_Content");
    inviteFriendBtn = Bind(sceneObject, "FriendListUI_InviteView/FriendListUI_InviteBtn");
    meImage = Bind(sceneObject, "FriendListUI_MeImage");
    tipImage = Bind(sceneObject, "FriendListUI_InviteView/FriendListUI_TipImage");
    scoreTitle = Bind(sceneObject, "FriendListUI_ScoreTitle");
    OnClick(backBtn, [this] { BackBtnOnclick(); });
    OnClick(inviteFriendBtn, [this] { InviteFriendBtnOnclick(); });
    AdaptResolution();
    // A notched phone: the top row (Back, title, the player's mark and the score heading) moves down out of the
    // notch, and the list's top with it.
    if (UIManager::IsBangs()) {
        for (const engine::ObjectRef& part :
             {backBtn, Bind(sceneObject, "FriendListUI_TitleFont"), meImage, scoreTitle})
            if (engine::SceneObject* obj = part.Get())
                if (auto rect = obj->rectTransform()) rect->anchoredPosition.y -= 80;
        // Only the top edge moves, by the same 80 units as the heading, so the list gets shorter
        // and its bottom stays in place.
        if (engine::SceneObject* view = Bind(sceneObject, "FriendListUI_View").Get())
            if (auto rect = view->rectTransform()) rect->SetOffsetMax(rect->offsetMax() - engine::Vec2{0, 80});
    }
}

void FriendListUI::AdaptResolution() {
    // The player's mark is moved only at a width of exactly 1536; at other widths it keeps the
    // position it was laid out with.
    if (engine::Screen::width() != 1536) return;
    if (engine::SceneObject* me = meImage.Get()) {
        auto p = me->localPosition();
        p.x = 220;
        me->SetLocalPosition(p);
    }
}

void FriendListUI::OnShowEffectComplete() {
    BaseUI::OnShowEffectComplete();
    // Waits for the show effect to end, so the main screen stays visible behind this one while it
    // comes in.
    UIManager::Hide("MainUI_Second", UIEffect::Nothing);
}

void FriendListUI::Hide() {
    ClearData();
    // Clears the controller's wantsFriendList, so a list answered after this point does not reopen
    // the screen. The controller may be absent, hence the check.
    if (auto controller = FriendAutoBattleManager::Instance()) controller->FriendListLeft();
    BaseUI::Hide();
}

void FriendListUI::ClearData() {
    engine::SceneObject* content = friendContent.Get();
    if (!content) return;
    // Counts down from the last child, so the indexes still to visit stay valid even if a
    // destroyed row leaves the content at once.
    for (size_t i = content->childCount(); i-- > 0;) engine::SceneObject::Destroy(content->GetChild(i));
}

void FriendListUI::SetData(const std::vector<pvpsdk::SocialFriend>& list) {
    friendList = list;
    const bool any = !friendList.empty();
    // The scores' heading and the player's mark head a list; with no friends the invitation stands alone.
    SetActive(meImage, any);
    SetActive(scoreTitle, any);
    SetActive(tipImage, !any);
}

void FriendListUI::Layout() {
    engine::SceneObject* content = friendContent.Get();
    if (!content) return;
    float y = 0;
    for (size_t i = 0; i < content->childCount(); ++i) {
        engine::SceneObject* row = content->GetChild(i);
        // Rows marked destroyed can still be among the children; skipping them leaves no gap above
        // the new rows.
        if (row->IsDestroyed()) continue;
        if (auto rect = row->rectTransform()) {
            // Places the row by its middle, with y as its top edge. With a row height of 170 the
            // first two rows sit at -85 and -255, y ends at -340 and the content becomes 340 high,
            // which sets how far it scrolls.
            rect->anchoredPosition = {0, y - kRowHeight / 2};
            y -= kRowHeight;
        }
    }
    if (auto rect = content->rectTransform()) rect->sizeDelta.y = -y;
}

void FriendListUI::BackBtnOnclick() {
    UIManager::Hide("FriendListUI", UIEffect::RightOut);
    MusicManager::Play(MusicType::btnBack);
    if (BaseUI* home = UIManager::GetUIInstance("MainUI_Second")) home->Active();
}

void FriendListUI::InviteFriendBtnOnclick() { FBHelper::InviteFriends({}); }
