#pragma once

// The classes of the home: its controller and screens.
void RegisterHomeClasses();
