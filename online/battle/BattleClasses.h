#pragma once

// Registers the two-player battle's screen, the emoji picker and the emoji bubbles by class name.
void RegisterBattleClasses();
