#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "app/GameManager.h"
#include "app/data/GameData.h"
#include "app/platform/GameTools.h"
#include "app/ui/UIManager.h"
#include "engine/platform/AndroidBridge.h"
#include "engine/platform/Device.h"
#include "engine/platform/FakeClock.h"
#include "tests/app/AppFixture.h"

// The game on the rig with scene "Main" started: the coin economy is live and the Android side records.
class ShopFixture : public AppFixture {
protected:
    GameData& data = GameData::Instance();
    // 2026-03-05 12:00 UTC, a Thursday; the local zone is UTC.
    std::shared_ptr<engine::FakeClock> clock = std::make_shared<engine::FakeClock>(1772712000);

    explicit ShopFixture(rig::RigOptions options = {}) : AppFixture(options) {
        engine::Device::SetClock(clock);
        StartMain();
        // Today's sign-in gifts count as seen, so the home does not open them over the screen a test drives.
        data.dailyGiftGetDay(GameTools::GetCurrentTime_YearMonthDay());
        rig.android().Clear();
    }
    ~ShopFixture() override { engine::Device::Reset(); }

    template <typename T>
    T* Screen(const char* name) {
        return dynamic_cast<T*>(UIManager::GetUIInstance(name));
    }
    // The first argument of every call of `method`, in order.
    std::vector<std::string> Sent(const std::string& method) const {
        std::vector<std::string> out;
        for (const auto& call : const_cast<ShopFixture*>(this)->rig.android().calls())
            if (call.method == method && !call.args.empty())
                if (auto s = std::get_if<std::string>(&call.args[0])) out.push_back(*s);
        return out;
    }
    int CountSent(const std::string& method, const std::string& arg) const {
        auto all = Sent(method);
        return static_cast<int>(std::count(all.begin(), all.end(), arg));
    }
    // The record as saved under "infos".
    GamePlayer Saved() const { return GamePlayer::FromJson(GameData::GetStringData("infos")).value_or(GamePlayer{}); }
    void Report(const std::string& buyId) { GameManager::Instance()->PurchaseSuccessCallBack(buyId); }
};
