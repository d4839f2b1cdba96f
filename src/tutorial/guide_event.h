#pragma once
// The tutorial's scene singleton: the registry of guide targets (filled by the GuideInfoCollect markers as
// the scene and its windows come up) and the step methods that play calls at the moments the tutorial
// cares about. Each step checks the stored current guide (GameData::GuideId) and tells "GuideWindow" to
// show the next one; showing a guide stores its id, so the tutorial survives a restart.
// Callers reach it through Instance(), which is nullptr when the scene holds no GuideEvent.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/mono_singleton.h"
#include "platform/task.h"

namespace engine {
class GameObject;
}
class GuideInfo;
class GuideTargets;

class GuideEvent : public MonoSingleton<GuideEvent> {
public:
    // Registers itself and renames its object "GuideEvent".
    void Awake() override;

    // ---- registry. Rows are the GuideData store's own (shared, alive for the run).
    // Registers the row under id unless id is taken (then an error naming the marker and its parent).
    void AddGuideInfoDict(int id, GuideInfo* guideInfo, engine::GameObject* trans);
    // The registered row, or nullptr (id 0 is an error; an unknown id is silent).
    GuideInfo* GetGuideInfo(int id) const;
    bool IsHaveGuideInfo(int id) const { return guideInfoDict.count(id) != 0; }

    // ---- steps, called by the stations and the main window (each checks its own current guide).
    void OpenGuideWnd();  // guide 101 100 ms later, on a first game
    void FirstWash();
    void AfterWash();
    void FirstInDisin();
    void FirstDisin();
    void WaitDisin();
    void DisinFinish();
    void BackToWash();
    void UnlockWasher();
    void FinishGuide();
    void UnlockDisin2();
    void UnlockCabinet();
    void PutInCabinet();
    void CloseDrawer();
    void CabinetSell();
    void FinishCabinetGuide();

    // Names of the steps called so far, oldest first (for tests and diagnostics).
    const std::vector<std::string>& Calls() const { return m_Calls; }

    std::map<int, GuideInfo*> guideInfoDict;
    // What the guides that follow play point at; set with the scene. Without it those guides keep the
    // targets their markers gave them.
    std::shared_ptr<const GuideTargets> targets;

private:
    engine::Task OpenGuideWndTask();
    // Runs the step when the stored guide is `expected` (any guide when expected is 0): shows `next`.
    void Step(const char* name, int expected, int next);
    // Points guide `id` at the part of `drawer` its marker names.
    void PointAtDrawer(int id, engine::GameObject* drawer);
    void Record(const char* step);
    std::vector<std::string> m_Calls;
};

namespace guide {
// Sends ShowGuid with the id to the guide window; dropped when the window is not loaded.
void ShowGuide(int id);
}  // namespace guide
