#pragma once
// Every singleton the game has made, so the test harness can start a new run in the same process as the
// program would start in a new one. The game itself never resets a service.

// Called by the singleton bases when an instance comes into being (main thread only).
void RegisterSingletonReset(void (*reset)());
// Drops every registered singleton instance (the test harness only).
void ResetGameSingletons();
