#pragma once
// What a locked drawer that is not for sale yet says instead of a price: what must be bought first (the
// washer it waits for, or the drawer before it). A drawer whose price shows says nothing more.
#include <string>

#include "platform/component.h"
#include "platform/object.h"

class DrawerItem;

namespace content {

class DrawerReason : public engine::Cloneable<DrawerReason> {
public:
    void Update() override;

    // The words for a locked drawer that cannot be bought yet; empty when it can (or is open).
    static std::string Reason(const DrawerItem& drawer);

private:
    std::string m_shown;
};

}  // namespace content
