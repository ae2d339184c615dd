#pragma once

// Registers the quick-match controller, the difficulty list, the matching screen and the online result screen.
void RegisterQuickMatchClasses();
