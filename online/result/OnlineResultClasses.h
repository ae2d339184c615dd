#pragma once

// Registers the online result screen under its class name.
void RegisterOnlineResultClasses();
