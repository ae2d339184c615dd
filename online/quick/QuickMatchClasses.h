#pragma once

// Registers the quick-match controller, the difficulty list, and the matching screen.
void RegisterQuickMatchClasses();
