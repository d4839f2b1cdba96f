#pragma once
// The game's singletons live for the process; tests start each case from fresh ones.
#include "framework/singleton_registry.h"

inline void ResetFrameworkSingletons() { ResetGameSingletons(); }
