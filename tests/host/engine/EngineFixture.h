// Every engine test starts and ends with a fresh engine.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/engine/Engine.h"

namespace host::testing {

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override { Engine::ResetForTests(); }
    void TearDown() override { Engine::ResetForTests(); }
    Engine& engine() { return Engine::Instance(); }
};

}  // namespace host::testing
