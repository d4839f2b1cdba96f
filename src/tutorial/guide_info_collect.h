#pragma once
// The marker of a guide's target: placed as a child of the object a guide points at, it writes that
// object into the guide's table row and registers the row with GuideEvent, once per guide id. A marker
// named "GuideBox" then removes itself; any other marker object keeps living (active as `setActive`
// says) without the marker behaviour.
#include "platform/component.h"

class GuideInfo;

class GuideInfoCollect : public engine::Cloneable<GuideInfoCollect> {
public:
    int guideID = 0;                 // set in the scene; 0 is an error
    GuideInfo* guideInfo = nullptr;  // the row found at registration (a GuideData row)
    bool isUI = false;               // the target is an interface element
    bool setActive = true;           // the marker object's state after registration

    static constexpr const char* kBoxName = "GuideBox";

    // Registers unless the id already is (owners call it for markers under objects hidden at the start).
    void Init();
    void SetGuideInfo();

    // Registers when its object first becomes active; when the scene's GuideEvent is not up yet, at Start.
    void Awake() override;
    void Start() override;

private:
    void Remove();  // the marker's last step: the object goes (a "GuideBox") or loses the marker
    bool m_done = false;
    bool m_inAwake = false;
    bool m_removePending = false;
};
