// A widget test's screen: a fresh engine and input, a 400 x 800 screen, and frames run by the
// engine.
#pragma once

#include <gtest/gtest.h>

#include "host/engine/Engine.h"
#include "host/input/Input.h"
#include "host/screen/Screen.h"
#include "tests/game/support/GameFixture.h"

namespace Wamelo::testing {

class WidgetTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        host::Engine::ResetForTests();
        host::Input::ResetForTests();
        host::Screen::ResetForTests();
        host::Screen::SetResolution(400, 800);
    }
    void TearDown() override {
        host::Engine::ResetForTests();
        host::Input::ResetForTests();
        GameTest::TearDown();
    }
    static void Frames(int n) { host::Engine::Instance().Run(n); }
};

}  // namespace Wamelo::testing
