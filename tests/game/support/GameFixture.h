// A fresh engine, logger (recording every level), preference store and save store for each
// game test.
#pragma once

#include <gtest/gtest.h>

#include "game/foundation/save/SaveDataManager.h"
#include "host/engine/Application.h"
#include "host/prefs/Preferences.h"
#include "tests/framework/core/CoreFixture.h"

namespace Wamelo::testing {

// The same resets run on both sides of a test, so it neither starts from the state of the test
// before nor leaves its own behind.
class GameTest : public ::testing::Test {
protected:
    void SetUp() override {
        Pallex::testing::ResetCore(false);
        Pallex::Logger::AddHandler(recorder);
        Pallex::Logger::SetLogLevel(Pallex::LogLevel::All);
        host::Preferences::ResetForTests();
        host::Application::ResetForTests();
        SaveDataManager::ResetForTests();
    }
    void TearDown() override {
        // The save store goes first here and last in SetUp, around the preferences and the
        // application state.
        SaveDataManager::ResetForTests();
        host::Preferences::ResetForTests();
        host::Application::ResetForTests();
        Pallex::testing::ResetCore(std::nullopt);
    }

    // A new one for each test, as gtest builds a new fixture object every time.
    std::shared_ptr<Pallex::testing::RecordingHandler> recorder =
        std::make_shared<Pallex::testing::RecordingHandler>();
};

}  // namespace Wamelo::testing
