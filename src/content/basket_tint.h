#pragma once
// A basket's crate wears the colour of the dishwasher its load needs (blue fits every washer), whatever the
// load looks like: a gold load shows its kind as plainly as a plain one. The basket's kind changes when the
// pool hands it out again, so the crate follows it.
#include "platform/component.h"
#include "platform/object.h"

class TablewareItem;

namespace content {

class BasketTint : public engine::Cloneable<BasketTint> {
public:
    void Update() override;

private:
    const TablewareItem* m_shown = nullptr;
};

}  // namespace content
