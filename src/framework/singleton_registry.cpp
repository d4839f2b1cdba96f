#include "framework/singleton_registry.h"

#include <algorithm>
#include <vector>

namespace {

std::vector<void (*)()>& Resets() {
    static std::vector<void (*)()> resets;
    return resets;
}

}  // namespace

void RegisterSingletonReset(void (*reset)()) {
    auto& resets = Resets();
    if (std::find(resets.begin(), resets.end(), reset) == resets.end()) resets.push_back(reset);
}

void ResetGameSingletons() {
    // Latest first: a later service may hold on to an earlier one.
    auto& resets = Resets();
    for (auto it = resets.rbegin(); it != resets.rend(); ++it)
        (*it)();
}
