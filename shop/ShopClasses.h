#pragma once

// Registers the coin store, the toast, the shop, the sign-in gifts with their gift notice and the offer to unlock
// categories under their class names.
void RegisterShopClasses();
