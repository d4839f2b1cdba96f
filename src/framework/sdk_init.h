#pragma once
// The game's glue to the analytics service: progression events, and the tracking-consent callbacks, each
// of which brings the analytics service up whatever the answer.
#include <string_view>

#include "platform/analytics.h"
#include "platform/component.h"

class SdkInit : public engine::Cloneable<SdkInit> {
public:
    // Sends (status, type, name, "Level_Progression"); fire and forget.
    static void ReportProgression(engine::ProgressionStatus status, std::string_view type,
                                  std::string_view name);

    void OnConsentNotDetermined() { InitAnalytics(); }
    void OnConsentRestricted() { InitAnalytics(); }
    void OnConsentDenied() { InitAnalytics(); }
    void OnConsentAuthorized() { InitAnalytics(); }

private:
    static void InitAnalytics();
};
