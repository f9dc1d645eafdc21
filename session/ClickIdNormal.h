// An energy-band click type: a click type with the tests that recognise its
// clicks (model/ClickTypeTests.h). GUI thread only.
#pragma once
#include "model/ClickTypeTests.h"
#include "session/ClickIdSet.h"

class TClickIdNormal : public TClickIdSet, public ClickTypeTests {
public:
    TClickIdNormal() = default;
    TClickIdNormal* AsNormal() override { return this; }
    const TClickIdNormal* AsNormal() const override { return this; }
};
