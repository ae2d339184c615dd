#pragma once

// The screens and items of the board: the single-player battle screen, the how-to-play overlay and the
// letter, word, bubble items.
void RegisterBoardClasses();
