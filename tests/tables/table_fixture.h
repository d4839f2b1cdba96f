#pragma once
// An engine with fresh singletons, and tables given as text.
#include <string>

#include "framework/resources_manager.h"
#include "framework/singleton_registry.h"
#include "platform/analytics.h"
#include "platform/engine.h"
#include "platform/prefs.h"
#include "platform/resources.h"
#include "support/engine_fixture.h"

class TableFixture : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        ResetGameSingletons();
        EngineFixture::SetUp();
    }
    void TearDown() override {
        ResetGameSingletons();
        EngineFixture::TearDown();
    }
    // Makes `name` a text resource known to the catalogue.
    void UseTable(const std::string& name, const std::string& text) {
        Engine().Resources().RegisterText("Tables/" + name, text);
        ASSERT_TRUE(ResourcesManager::Instance().BuildMap(name + "=Tables/" + name, 1).IsOk());
    }
};
