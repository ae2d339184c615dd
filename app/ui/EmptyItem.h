#pragma once

#include "app/ui/BaseItem.h"

// An item with no behaviour of its own.
class EmptyItem : public BaseItem {};
