#pragma once

// Registers the coin economy, the coin store, the toast, the shop, the sign-in gifts and the daily calendar
// under their class names.
void RegisterShopClasses();
