#pragma once

// The home's controller as the results see it, registered under its class name: the tests choose whether the
// shop shows its red point.
#include "app/ui/BaseManager.h"
#include "app/ui/ClassRegistry.h"
#include "results/ResultNeighbours.h"

namespace result_doubles {

class HomeControllerDouble : public BaseManager, public HomeController {
public:
    static inline bool redPoint = false;
    bool ShowShopRedPoint() const override { return redPoint; }
};

inline void Register() { ClassRegistry::RegisterManager<HomeControllerDouble>("MainManager"); }

}  // namespace result_doubles
