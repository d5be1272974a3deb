#include "framework/core/Hmac.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "framework/core/Exceptions.h"

namespace Pallex {
namespace {

TEST(Hmac, KnownDigestsOfEachAlgorithm) {
    // RFC 2104 / RFC 2202 / RFC 4231 test vectors with the key "Jefe".
    const std::string key = "Jefe";
    const std::string data = "what do ya want for nothing?";
    EXPECT_EQ(Hmac::Md5Hash(key, data), "750c783e6ab0b503eaa86e310a5db738");
    EXPECT_EQ(Hmac::Sha1Hash(key, data), "effcdf6ae5eb2fa2d27416d5f184df9c259a7c79");
    EXPECT_EQ(Hmac::Sha256Hash(key, data),
              "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843");
    EXPECT_EQ(
        Hmac::Sha384Hash(key, data),
        "af45d2e376484031617f78d2b58a6b1b9c7ef464f5a01b47e42ec3736322445e8e2240ca5e69e2c78b3239ecfab21649");
    EXPECT_EQ(
        Hmac::Sha512Hash(key, data),
        "164b7a7bfcf819e2e395fbe73b56e0a387bd64222e831fd610270cd7ea2505549758bf75c05a994a6d034f65f8f0e6fdcae"
        "ab1a34d4a6b4b636e070a38bce737");
}

TEST(Hmac, EmptyKeyAndDataAreValid) {
    const std::vector<std::uint8_t> empty;
    EXPECT_EQ(Hmac::Sha256Hash(empty, empty),
              "b613679a0814d9ec772f95d778c35fc5ff1697c493715653c6c712144292c5ad");
    EXPECT_EQ(Hmac::Md5Hash(empty, empty), "74e6f7298a9c2d168935f58c001bad88");
}

TEST(Hmac, KeyLongerThanTheBlockIsHashedFirst) {
    // RFC 4231 test case 6: 131 bytes of 0xaa.
    const std::vector<std::uint8_t> key(131, 0xaa);
    EXPECT_EQ(Hmac::Sha256Hash(key, "Test Using Larger Than Block-Size Key - Hash Key First"),
              "60e431591ee0b67f0d8a26aacbf5b77f8e0bc6213728c5140546040f0ee37f54");
}

TEST(Hmac, MissingArgumentsAreNamed) {
    try {
        Hmac::Sha256Hash(nullptr, "data");
        FAIL();
    } catch (const ArgumentNullException& e) {
        EXPECT_EQ(e.ParamName(), "key");
    }
    try {
        Hmac::Sha1Hash("k", nullptr);
        FAIL();
    } catch (const ArgumentNullException& e) {
        EXPECT_EQ(e.ParamName(), "data");
    }
}

TEST(Hmac, HashReleasesTheObjectWhenHashingFails) {
    struct Failing : KeyedHash {
        explicit Failing(bool* released) : released_(released) {}
        ~Failing() override { *released_ = true; }
        std::vector<std::uint8_t> ComputeHash(std::span<const std::uint8_t>) override {
            throw std::runtime_error("boom");
        }
        bool* released_;
    };
    bool released = false;
    auto factory = [&](std::span<const std::uint8_t>) { return std::make_unique<Failing>(&released); };
    EXPECT_THROW(Hmac::Hash(factory, "k", "d"), std::runtime_error);
    EXPECT_TRUE(released);

    EXPECT_EQ(Hmac::Hash(&Hmac::Sha256Factory, "", ""),
              "b613679a0814d9ec772f95d778c35fc5ff1697c493715653c6c712144292c5ad");
}

}  // namespace
}  // namespace Pallex
