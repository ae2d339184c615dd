#pragma once

// The online subsystem's scene components and classes, registered at start.
void RegisterOnlineClasses();
