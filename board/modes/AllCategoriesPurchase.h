#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Subscription.h"

// Takes the "buy all categories" purchase from the first frame of the run, whatever screen shows: the category
// dialog need never have been opened for the purchase to unlock every category. A component of scene "Main".
class AllCategoriesPurchase : public engine::ComponentOf<AllCategoriesPurchase> {
public:
    AllCategoriesPurchase() = default;
    // A copy starts without the subscription; it takes its own when it starts.
    AllCategoriesPurchase(const AllCategoriesPurchase& other) : ComponentOf(other) {}
    AllCategoriesPurchase& operator=(const AllCategoriesPurchase&) = delete;
    std::string TypeName() const override { return "AllCategoriesPurchase"; }
    void OnStarted() override;
    void OnPurchase(const std::string& buyId);

private:
    engine::Subscription m_purchases;
};
