#include "tutorial/guide_event.h"

#include "platform/log.h"

void GuideEvent::Record(const char* step) {
    m_Calls.emplace_back(step);
    engine::log::Debug(std::string("GuideEvent.") + step);
}
