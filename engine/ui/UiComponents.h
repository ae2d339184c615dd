#pragma once

namespace engine::ui {

// Registers every UI component type (and "RectTransform") with the component registry, each with a loader of
// its template properties, named as the fields in lowerCamel. Call once at start.
void RegisterUiComponents();

}  // namespace engine::ui
