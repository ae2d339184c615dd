#pragma once

// Registers the single-player mode controllers, screens and items under their class names.
void RegisterModeClasses();
