#pragma once

// Registers the single-player mode controllers, screens and items, with the daily calendar, under their class names.
void RegisterModeClasses();
