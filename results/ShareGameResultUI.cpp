/*
 * Draws one online match result onto the card and then starts its capture. RefreshUI ignores a
 * call while a capture is pending; otherwise it clears the card with InitUIStatus, builds a badge
 * for each player, turns on the matching artwork and calls BeginCapture last, when the contents
 * are in place.
 */
#include "results/ShareGameResultUI.h"

#include "app/items/AvatarItem.h"
#include "app/ui/UIManager.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"

namespace {

void DestroyChildren(const engine::ObjectRef& ref) {
    engine::SceneObject* parent = ref.Get();
    if (!parent) return;
    // Walks from the last child to the first, so the indexes still to come stay valid even if a
    // destroyed child leaves the list at once. Three children are visited as 2, 1, 0.
    for (size_t i = parent->childCount(); i-- > 0;) engine::SceneObject::Destroy(parent->GetChild(i));
}

}  // namespace

void ShareGameResultUI::OnCreated() {
    BaseShareUI::OnCreated();
    avatarPos0 = Bind(sceneObject, "GameResultUI_AvatarPos0");
    avatarPos1 = Bind(sceneObject, "GameResultUI_AvatarPos1");
    vsText = Bind(sceneObject, "GameResultUI_VSText");
    playerLeft = Bind(sceneObject, "GameResultUI_PlayerLeft");
    winView = Bind(sceneObject, "WinView");
    drawView = Bind(sceneObject, "DrawView");
    loseView = Bind(sceneObject, "LoseView");
}

void ShareGameResultUI::InitUIStatus() {
    DestroyChildren(avatarPos0);
    DestroyChildren(avatarPos1);
    for (const engine::ObjectRef& ref : {winView, drawView, loseView, playerLeft}) SetActive(ref, false);
}

void ShareGameResultUI::RefreshUI(const ShareGameresultInfo& info) {
    if (CapturePending()) return;
    // Whatever the last showing left is gone before this one is drawn.
    InitUIStatus();
    m_player1 = info.player1;
    m_player2 = info.player2;
    if (auto badge = UIManager::CreateItem<AvatarItem>(avatarPos0.Get()))
        badge->SetItemData(m_player1, true, true, true, true);
    if (auto badge = UIManager::CreateItem<AvatarItem>(avatarPos1.Get()))
        badge->SetItemData(m_player2, true, true, true, true);
    // InitUIStatus has hidden all three views, so a result outside 0 to 2 shows no artwork.
    if (info.result == 0) SetActive(winView, true);
    if (info.result == 1) SetActive(loseView, true);
    if (info.result == 2) SetActive(drawView, true);
    SetText(vsText, info.score);
    SetActive(playerLeft, info.left);
    BeginCapture(kReadHeight, 0.1);
}
