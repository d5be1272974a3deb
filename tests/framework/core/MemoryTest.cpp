#include "framework/core/Memory.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <thread>
#include <vector>

#include "framework/core/ConcurrentMemory.h"

namespace Pallex {
namespace {

struct Animal {
    virtual ~Animal() = default;
    std::string name = "animal";
};
struct Mixin {
    int tag = 7;
};
struct Dog : Mixin, Animal {};
struct Stone {};

template <class Store>
class MemoryStores : public ::testing::Test {
protected:
    Store store;
};
using StoreKinds = ::testing::Types<Memory, ConcurrentMemory>;
TYPED_TEST_SUITE(MemoryStores, StoreKinds);

TYPED_TEST(MemoryStores, NullValueIsPresentButNotContained) {
    IMemory& m = this->store;
    m.Set("k", nullptr);
    EXPECT_TRUE(m.ContainsKey("k"));
    EXPECT_FALSE(m.Contains("k"));
    EXPECT_EQ(m.Get<int>("k", 9), 9);
    EXPECT_EQ(m.Get<std::shared_ptr<Animal>>("k", nullptr), nullptr);

    std::shared_ptr<Animal> object = std::make_shared<Animal>();
    EXPECT_TRUE(m.TryGet("k", object));
    EXPECT_EQ(object, nullptr);
    int number = 5;
    EXPECT_FALSE(m.TryGet("k", number));
    EXPECT_EQ(number, 0);

    m.Set("empty handle", std::shared_ptr<Dog>());
    EXPECT_FALSE(m.Contains("empty handle"));
    m.Set("null text", static_cast<const char*>(nullptr));
    EXPECT_FALSE(m.Contains("null text"));
}

TYPED_TEST(MemoryStores, PlainValuesReadOnlyAsTheirOwnType) {
    IMemory& m = this->store;
    m.Set("i", std::int32_t{42});
    EXPECT_EQ(m.Get<std::int32_t>("i"), 42);
    EXPECT_THROW(m.Get<std::int64_t>("i"), InvalidCastException);
    EXPECT_THROW(m.Get<std::string>("i"), InvalidCastException);
    EXPECT_THROW(m.Get<std::shared_ptr<Animal>>("i"), InvalidCastException);
    std::int64_t wide = 3;
    EXPECT_FALSE(m.TryGet("i", wide));
    EXPECT_EQ(wide, 0);
    try {
        m.Get<std::int64_t>("i");
    } catch (const InvalidCastException& e) {
        EXPECT_STREQ(e.what(), "Unable to cast object of type 'int' to type 'long'.");
    }

    m.Set("s", "text");
    EXPECT_EQ(m.Get<std::string>("s"), "text");
    m.Set("d", 1.5);
    EXPECT_EQ(m.Get<double>("d"), 1.5);
    EXPECT_THROW(m.Get<float>("d"), InvalidCastException);
    EXPECT_EQ(m.Get<int>("missing"), 0);
    EXPECT_EQ(m.Get<std::string>("missing", "fallback"), "fallback");
    std::string text = "left";
    EXPECT_FALSE(m.TryGet("missing", text));
    EXPECT_EQ(text, "");
}

TYPED_TEST(MemoryStores, ObjectsReadAsTheirClassOrABase) {
    IMemory& m = this->store;
    auto dog = std::make_shared<Dog>();
    m.Set("dog", dog);
    EXPECT_EQ(m.Get<std::shared_ptr<Dog>>("dog"), dog);
    const auto animal = m.Get<std::shared_ptr<Animal>>("dog");
    ASSERT_NE(animal, nullptr);
    EXPECT_EQ(animal.get(), static_cast<Animal*>(dog.get()));  // adjusted for the second base
    EXPECT_EQ(m.Get<std::shared_ptr<Mixin>>("dog")->tag, 7);
    EXPECT_EQ(animal.use_count(), dog.use_count());  // shares ownership with the stored handle
    EXPECT_THROW(m.Get<std::shared_ptr<Stone>>("dog"), InvalidCastException);
    EXPECT_THROW(m.Get<Dog>("dog"), InvalidCastException);
    std::shared_ptr<Stone> stone;
    EXPECT_FALSE(m.TryGet("dog", stone));
}

TYPED_TEST(MemoryStores, SetReplacesAndRemovalsAreForgiving) {
    IMemory& m = this->store;
    m.RemoveAll();
    m.Remove("absent");
    m.Set("", 1);
    m.Set("", std::string("two"));
    EXPECT_EQ(m.Get<std::string>(""), "two");
    m.Remove("");
    EXPECT_FALSE(m.ContainsKey(""));
    m.Set("a", 1);
    m.Set("b", 2);
    m.RemoveAll();
    EXPECT_FALSE(m.ContainsKey("a") || m.ContainsKey("b"));
}

TYPED_TEST(MemoryStores, NullKeyIsRefusedEverywhere) {
    IMemory& m = this->store;
    const char* key = nullptr;
    int out = 0;
    EXPECT_THROW(m.Get<int>(key), ArgumentNullException);
    EXPECT_THROW(m.Get<int>(key, 1), ArgumentNullException);
    EXPECT_THROW(m.TryGet(key, out), ArgumentNullException);
    EXPECT_THROW(m.Contains(key), ArgumentNullException);
    EXPECT_THROW(m.ContainsKey(key), ArgumentNullException);
    EXPECT_THROW(m.Set(key, 1), ArgumentNullException);
    EXPECT_THROW(m.Remove(key), ArgumentNullException);
    m.Set("after", 1);  // a refused key left no lock behind
    EXPECT_TRUE(m.Contains("after"));
}

TYPED_TEST(MemoryStores, StoresOnOneMapShareIt) {
    auto dict = std::make_shared<MemoryDictionary>();
    TypeParam first(dict);
    TypeParam second(dict);
    first.Set("k", 1);
    EXPECT_EQ(second.template Get<int>("k"), 1);
    second.Remove("k");
    EXPECT_FALSE(first.ContainsKey("k"));
    EXPECT_THROW(TypeParam(nullptr), ArgumentNullException);
}

TEST(ConcurrentMemory, CastErrorReleasesTheReadLock) {
    ConcurrentMemory m;
    m.Set("i", 1);
    EXPECT_THROW(m.Get<std::string>("i"), InvalidCastException);
    // A leaked read lock would make this write a refused recursion (same thread) or a hang.
    m.Set("i", 2);
    EXPECT_EQ(m.Get<int>("i"), 2);
}

TEST(ConcurrentMemory, ManyThreadsReadAndWrite) {
    ConcurrentMemory m;
    constexpr int kWriters = 4;
    constexpr int kPerWriter = 500;
    std::atomic<bool> badRead{false};
    std::vector<std::thread> threads;
    for (int w = 0; w < kWriters; ++w)
        threads.emplace_back([&, w] {
            for (int i = 0; i < kPerWriter; ++i) {
                const std::string key = std::to_string(w) + ":" + std::to_string(i);
                m.Set(key, i);
                if (i % 3 == 0) m.Remove(key);
            }
        });
    for (int r = 0; r < 4; ++r)
        threads.emplace_back([&] {
            for (int i = 0; i < 2000; ++i) {
                int value = -1;
                const std::string key = "1:" + std::to_string(i % kPerWriter);
                if (m.TryGet(key, value) && value != i % kPerWriter) badRead = true;
            }
        });
    for (auto& t : threads) t.join();
    EXPECT_FALSE(badRead);
    for (int w = 0; w < kWriters; ++w)
        for (int i = 0; i < kPerWriter; ++i)
            EXPECT_EQ(m.ContainsKey(std::to_string(w) + ":" + std::to_string(i)), i % 3 != 0);
}

}  // namespace
}  // namespace Pallex
