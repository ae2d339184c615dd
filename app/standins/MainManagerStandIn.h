#pragma once

#include "app/BaseManager.h"

// Stands in for the home controller, registered as "MainManager" until the home subsystem registers its own:
// it only says that it was created.
class MainManagerStandIn : public BaseManager {
public:
    void OnCreated() override;
};
