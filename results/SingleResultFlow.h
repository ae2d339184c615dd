#pragma once

#include <string>

// The steps the level result and the category result share once their entry slide has ended: the single-game
// count that decides the rate prompt, the rate dialog or the "singlesucc" advert, and the rate answers.
// Rewards are not here: each result pays and saves in the step that pays.
namespace SingleResultFlow {

// Whether this result will open the rate dialog: the count it is about to add, asked now and taken back.
bool RateDialogDue();
// The timed step 3.5 s after the entry slide: counts the game, then opens the rate dialog (answering through
// the three handlers below) or asks for the interstitial and lifts the loading overlay. It runs even after the
// result has been left.
void StartShowAds();

// The rate dialog's answers.
void OnRateBtnOnlick();
void OnLaterBtnOnlick();
void OnNeverBtnOnlick();
// The store page, for the rate-us buttons.
void OpenStorePage();

}  // namespace SingleResultFlow
