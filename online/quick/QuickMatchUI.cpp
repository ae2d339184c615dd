/*
 * Runs the matching screen from the search to the prize. Active builds the player's own badge and
 * the searching state, Refresh slides in the opponent's badge and chains the prize panel and the
 * coin count to it, and BackBtnOnclick gives the search up. Active and Hide both raise m_showing,
 * and the delayed steps compare it with the value they captured, so steps left from one showing do
 * nothing in the next.
 */
#include "online/quick/QuickMatchUI.h"

#include "app/EngineSlot.h"
#include "app/data/GameData.h"
#include "app/items/AvatarItem.h"
#include "app/platform/GameTools.h"
#include "app/services/MusicManager.h"
#include "app/ui/UIManager.h"
#include "engine/core/Engine.h"
#include "engine/tween/SceneTweens.h"
#include "online/bridge/NetWorkManager.h"
#include "online/quick/QuickAutoNetWorkBattleManager.h"
namespace {

struct QuickMatchEvents {
    engine::Event<> backBtnOnclick;
};

}  // namespace

engine::Event<>& QuickMatchUI::backBtnOnclick() { return GameState<QuickMatchEvents>().backBtnOnclick; }

namespace {

// Gathers the children before destroying them, so the loop does not depend on a list that Destroy
// may change.
void DestroyChildren(const engine::ObjectRef& ref) {
    engine::SceneObject* holder = ref.Get();
    if (!holder) return;
    std::vector<engine::SceneObject*> badges;
    for (const auto& child : holder->children()) badges.push_back(child.get());
    for (engine::SceneObject* child : badges) engine::SceneObject::Destroy(child);
}

}  // namespace

void QuickMatchUI::OnCreated() {
    BaseUI::OnCreated();
    backBtn = Bind(sceneObject, "QuickMatchUI_BackBtn");
    vsText = Bind(sceneObject, "QuickMatchUI_VSText");
    playerItem0 = Bind(sceneObject, "QuickMatchUI_PlayerItem0");
    playerItem1 = Bind(sceneObject, "QuickMatchUI_PlayerItem1");
    findingSkelan = Bind(sceneObject, "QuickMatchUI_FindingSkelan");
    coinView = Bind(sceneObject, "QuickMatchUI_CoinView");
    coinText = Bind(coinView, "CoinPos/CoinText");
    for (int i = 0; i < 6; ++i) coinList.push_back(Bind(coinView, "CoinPos/CoinImage" + std::to_string(i)));
    OnClick(backBtn, [this] { BackBtnOnclick(); });
    // A notched phone: the Back button and the title beside it move down out of the notch.
    if (UIManager::IsBangs())
        for (const engine::ObjectRef& part : {backBtn, Bind(sceneObject, "QuickMatchUI_Title")})
            if (engine::SceneObject* obj = part.Get()) {
                const auto p = obj->localPosition();
                obj->SetLocalPosition({p.x, p.y - 80, p.z});
            }
}

void QuickMatchUI::Active() {
    BaseUI::Active();
    ++m_showing;
    // A Back press sets stopMatching; without this reset it would still be set during the next
    // search.
    if (auto quick = QuickAutoNetWorkBattleManager::Instance()) quick->stopMatching = false;
    QuickAutoNetWorkBattleManager::opponentLeave() = false;
    DestroyChildren(playerItem0);
    DestroyChildren(playerItem1);
    if (auto badge = UIManager::CreateItem<AvatarItem>(playerItem0.Get()))
        badge->SetItemData(GameData::Instance().gamePlayer, true, true, true, true);
    SetActive(vsText, true);
    SetActive(findingSkelan, true);
    if (!m_ringTurn.IsActive())
        if (engine::SceneObject* ring = findingSkelan.Get() ? findingSkelan.Get()->Find("Ring") : nullptr)
            m_ringTurn = engine::TweenRotationZ(ring, -360, 1)
                             .SetEase(engine::Ease::Linear)
                             .SetLoops(-1, engine::LoopType::Restart);
    SetActive(coinView, false);
    SetText(coinText, "0");
    MusicManager::Play(MusicType::matching);
}

void QuickMatchUI::OnShowEffectComplete() {
    BaseUI::OnShowEffectComplete();
    // The screens behind are hidden only once this one has finished its show effect, so they stay
    // in place while it runs.
    UIManager::Hide("MainUI_Second", UIEffect::Nothing);
    UIManager::Hide("GameResultUI", UIEffect::Nothing);
}

void QuickMatchUI::Hide() {
    BaseUI::Hide();
    ++m_showing;
    MusicManager::Stop(MusicType::matching);
    SetActive(findingSkelan, true);
    DestroyChildren(playerItem0);
    DestroyChildren(playerItem1);
}

void QuickMatchUI::Refresh(std::vector<GamePlayer>& list, const AutoNetWorkBattleInfo& battle) {
    // Copied because the delayed steps below read the difficulty and the prize after this call has
    // returned.
    info = battle;
    // The opponent's index: the host's own entry is 0, so the host takes 1 and the guest takes 0.
    // A list too short for that index gives no badge.
    const size_t at = NetWorkManager::IsPlayerHost() ? 1 : 0;
    if (list.size() > at)
        if (auto badge = UIManager::CreateItem<AvatarItem>(playerItem1.Get()))
            badge->SetItemData(list[at], true, true, true, true);
    SetActive(findingSkelan, false);
    engine::SceneObject* holder = playerItem1.Get();
    if (!holder) return;
    const auto p = holder->localPosition();
    // Starts two screen widths to the right, so the tween to x 0 brings the badge in from outside
    // the screen.
    holder->SetLocalPosition({2.0f * static_cast<float>(engine::Screen::width()), p.y, p.z});
    const int showing = m_showing;
    engine::TweenLocalX(holder, 0, 0.7f).SetEase(engine::Ease::OutBack).OnComplete([this, showing] {
        if (showing != m_showing) return;
        After(0.5, [this, showing] {
            if (showing != m_showing) return;
            SetActive(vsText, false);
            SetActive(coinView, true);
            if (auto view = coinView.Get()) {
                view->SetLocalScale({0, 0, 0});
                engine::TweenScale(view, 1, 0.2f).SetEase(engine::Ease::OutBack);
            }
            const int d = static_cast<int>(info.difficulty);
            // Shows one coin picture out of six: difficulty 3 switches on index 2 and switches the
            // others off.
            for (int i = 0; i < static_cast<int>(coinList.size()); ++i)
                SetActive(coinList[static_cast<size_t>(i)], i == d - 1);
        });
        // Both delays count from the end of the 0.7 s slide, so the panel opens about 1.2 s after
        // Refresh and the count starts at about 2.1 s, when the panel has reached full size.
        After(1.4, [this, showing] {
            if (showing != m_showing) return;
            GameTools::AccumulationNumber(0, info.winCoin, coinText.Get(), 0.7f, 0);
            if (auto music = MusicManager::Instance()) music->PlaySound(MusicType::poolCoin, 0, 5, 0.09f);
        });
    });
}

void QuickMatchUI::BackBtnOnclick() {
    if (auto music = MusicManager::Instance()) {
        music->StopSound(MusicType::matching);
        music->PlaySound(MusicType::btnBack);
    }
    backBtnOnclick().Raise();
    UIManager::Hide("QuickMatchUI", UIEffect::RightOut);
    UIManager::Show("MainUI_Second", UIEffect::Nothing);
    if (NetWorkManager* net = NetWorkManager::Instance()) {
        net->EventStopMatchingGame();
        net->LeaveGame();
    }
    // Stays set until Active clears it at the next showing.
    if (auto quick = QuickAutoNetWorkBattleManager::Instance()) quick->stopMatching = true;
}
