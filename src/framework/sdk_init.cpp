/*
 * Forwards progression events and the initialisation request to the engine's analytics service,
 * copying the type and name so the event owns its text.
 */
#include "framework/sdk_init.h"

#include <string>

#include "platform/engine.h"

void SdkInit::ReportProgression(engine::ProgressionStatus status, std::string_view type,
                                std::string_view name) {
    engine::Engine::Get().GetAnalytics().SendProgression(
        {status, std::string(type), std::string(name), "Level_Progression"});
}

void SdkInit::InitAnalytics() {
    engine::Engine::Get().GetAnalytics().Initialize();
}
