// What the tests of the hub's operations share: a fresh engine and save store around each test,
// and the frames run until an operation's task has ended.
#pragma once

#include <chrono>
#include <cstdint>
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "game/foundation/save/SaveDataManager.h"
#include "host/engine/Engine.h"
#include "tests/devserver/RealClientFixture.h"

namespace devtest {

inline APIServer::List<std::int32_t> Ints(std::vector<std::int32_t> values) {
    return std::make_shared<std::vector<std::int32_t>>(std::move(values));
}

class HubOperationsFixture : public RealClientTest {
protected:
    void SetUp() override {
        RealClientTest::SetUp();
        host::Engine::ResetForTests();
        Wamelo::SaveDataManager::ResetForTests();
    }
    void TearDown() override {
        Wamelo::SaveDataManager::ResetForTests();
        host::Engine::ResetForTests();
        RealClientTest::TearDown();
    }

    // How many requests for the path have reached the server.
    int RequestsOf(const std::string& path) const {
        int count = 0;
        for (const auto& request : server_->Control().Requests())
            if (request.Path == path) ++count;
        return count;
    }

    // Runs frames until the task is done; the answer arrives on a worker meanwhile.
    template <class T>
    static void Finish(const host::Task<T>& task) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!task.IsCompleted() && std::chrono::steady_clock::now() < deadline)
            host::Engine::Instance().RunUntil([&] { return task.IsCompleted(); }, 1000);
        ASSERT_TRUE(task.IsCompleted());
    }
    // The task's value, or a failure of the test naming the error it ended in.
    template <class T>
    static T Value(const host::Task<T>& task) {
        Finish(task);
        if (task.IsFaulted()) {
            try {
                std::rethrow_exception(task.Exception());
            } catch (const std::exception& e) {
                ADD_FAILURE() << "task failed: " << e.what();
            }
            return T{};
        }
        return task.Result();
    }
};

}  // namespace devtest
