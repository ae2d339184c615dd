#pragma once

// Registers the result, share and leaderboard screens and their items under their class names.
void RegisterResultClasses();
