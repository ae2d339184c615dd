#pragma once

// The home's dialogs, player badge, profile, country list and settings, registered under their class names;
// also gives the home page bar its "coming soon" dialog. Call once at start.
void RegisterDialogClasses();
