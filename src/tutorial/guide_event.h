#pragma once
// The tutorial's step methods, called by play at the moments the tutorial cares about. This stand-in only
// records which steps were called, in order; the guide window and its texts come with the tutorial.
// Callers reach it through Instance(), which is nullptr when the scene holds no GuideEvent.
#include <string>
#include <vector>

#include "framework/mono_singleton.h"

class GuideEvent : public MonoSingleton<GuideEvent> {
public:
    void OpenGuideWnd() { Record("OpenGuideWnd"); }
    void FirstWash() { Record("FirstWash"); }
    void AfterWash() { Record("AfterWash"); }
    void FirstInDisin() { Record("FirstInDisin"); }
    void FirstDisin() { Record("FirstDisin"); }
    void WaitDisin() { Record("WaitDisin"); }
    void DisinFinish() { Record("DisinFinish"); }
    void BackToWash() { Record("BackToWash"); }
    void UnlockWasher() { Record("UnlockWasher"); }
    void FinishGuide() { Record("FinishGuide"); }
    void UnlockDisin2() { Record("UnlockDisin2"); }
    void UnlockCabinet() { Record("UnlockCabinet"); }
    void PutInCabinet() { Record("PutInCabinet"); }
    void CloseDrawer() { Record("CloseDrawer"); }
    void CabinetSell() { Record("CabinetSell"); }
    void FinishCabinetGuide() { Record("FinishCabinetGuide"); }

    // Names of the steps called so far, oldest first (for tests and the dump).
    const std::vector<std::string>& Calls() const { return m_Calls; }

private:
    void Record(const char* step);
    std::vector<std::string> m_Calls;
};
