/*
 * Starts the capture directly, as no content needs filling in.
 */
#include "results/ShareMainUI.h"

void ShareMainUI::RefreshUI() { BeginCapture(kReadHeight); }
