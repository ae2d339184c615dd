#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/ui/BaseUI.h"
#include "board/NeighbourScreens.h"
#include "engine/core/Subscription.h"

// The coin store: five coin packs and remove-ads through the device's store, coins for a rewarded video, and
// coins paid once each for visiting the maker's two social pages and for sharing the game. The purchases are
// granted by the coin economy whatever shows; the store only starts them and redraws. An opener adds its own
// refresh to onCoinChange after every showing: it is raised after a coin pack was granted and emptied on hide.
class CoinUI : public BaseUI, public CoinChangeSource {
public:
    static constexpr const char* kTemplateName = "CoinUI";
    engine::ObjectRef titleFont, coinPos, coinView, coinContent, backBtn, coin_Text2, coinnum;
    // The offer rows "Coin_Item0" to "Coin_Item9"; a row's place in this list is its number.
    std::vector<engine::ObjectRef> coinItemList;
    // Whole seconds since 1970 at the last showing.
    int32_t totalTime = 0;

    void OnCreated() override;
    void Active() override;
    void InitUIStatus() override;
    void BackBtnOnclick() override;

    // The action of row `index` (0 to 9).
    void GetCoinOnclick(int index);
    // The text row: starts the remove-ads purchase.
    void CoinText2Onlick(engine::SceneObject* go);
    // A purchase the economy granted: a coin pack tells the openers; every grant redraws the store.
    void CoinCallBack(const std::string& buyId);
    // A paid rewarded video of the store: 20 coins, saved, announced.
    static void ShowCoinChange(const std::string& msg);
    // Redraws the video row's cover, the social rows' ticks, the remove-ads rows and the balance.
    void RefreshUI();

private:
    void InitItem();
    engine::SceneObject* Row(int index) const;
    void PaySocial(int index);
};
