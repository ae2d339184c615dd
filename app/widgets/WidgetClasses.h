#pragma once

// Registers the widget components with the component registry so templates can carry them, each with a
// loader of its template properties (named as the fields). Call once at start, after the UI components.
void RegisterWidgetClasses();
