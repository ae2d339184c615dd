#pragma once

#include <cstdint>
#include <vector>

#include "app/ui/BaseUI.h"
#include "shop/GiftItemInfo.h"
#include "shop/ShopNeighbours.h"

class GiftItem;

// The sign-in gift track: 15 gift days of the 45 in the table, today's marked. The home opens it at most once a
// calendar day. A claim is granted and saved in the step that takes it, whatever the gift; the coins flying to the
// home's balance and the reveal of other gifts only show what is saved.
class DailyGiftUI : public BaseUI, public DailyGiftScreen {
public:
    static constexpr const char* kTemplateName = "DailyGiftUI";
    engine::ObjectRef backBtn, twoBtnView, claimBtnx1, claimBtnx2, oneBtnView, claimBtn, giftLayout;
    GiftItemInfo targetInfo;
    engine::ObjectRef targetItem;
    // This showing's claim was taken.
    bool onclicked = false;

    void OnCreated() override;
    void Hide() override;
    void BackBtnOnclick() override;

    // Builds the track for the record's claim number.
    void ShowUI() override;
    // A claim with the multiple 1, or 2 after a paid video; one per showing.
    void ClaimCallBack(int multiple);

private:
    void Claim(int multiple);
    // Grants today's gift into the record with the claim, and saves; answers the categories a gift box unlocked.
    static std::vector<int> GrantClaim(const GiftItemInfo& info, int multiple, int32_t* oldCoins);
    void StartPayout(int32_t oldCoins, int32_t newCoins);
};
