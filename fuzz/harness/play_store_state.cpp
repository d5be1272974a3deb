// The fake Play store's saved state file (signing key, serial, unfinished purchases), read at
// start-up from the data directory. What is read writes, and the writing reads back to the
// same state and the same bytes.
#include <openssl/evp.h>
#include <openssl/rsa.h>

#include <string>
#include <vector>

#include "fuzz/FuzzTarget.h"
#include "host/android/FakePlayStoreState.h"

namespace {

using host::android::FakePlayStoreState;
using host::android::ReadFakePlayStoreState;
using host::android::WriteFakePlayStoreState;

bool SameKey(const FakePlayStoreState& a, const FakePlayStoreState& b) {
    if (!a.key || !b.key) return !a.key && !b.key;
    return EVP_PKEY_eq(a.key.get(), b.key.get()) == 1;
}

}  // namespace

WAMELO_FUZZ_TARGET(play_store_state) {
    const auto state = ReadFakePlayStoreState(wamelo::fuzz::Text(data));
    if (!state) return;
    const std::string written = WriteFakePlayStoreState(*state);
    const auto again = ReadFakePlayStoreState(written);
    WAMELO_FUZZ_CHECK(again.has_value());
    WAMELO_FUZZ_CHECK(again->serial == state->serial);
    WAMELO_FUZZ_CHECK(SameKey(*again, *state));
    WAMELO_FUZZ_CHECK(again->owned.size() == state->owned.size());
    WAMELO_FUZZ_CHECK(WriteFakePlayStoreState(*again) == written);
}

WAMELO_FUZZ_SEEDS(play_store_state) {
    FakePlayStoreState state;
    state.serial = 3;
    state.key = std::shared_ptr<EVP_PKEY>(EVP_RSA_gen(2048), EVP_PKEY_free);
    host::android::FakePlayStore::OwnedPurchase purchase;
    purchase.itemType = "inapp";
    purchase.orderId = "GPA.0000-0003";
    purchase.productId = "coin_100";
    purchase.purchaseTime = 1767225600000;
    purchase.purchaseToken = "token-3";
    purchase.originalJson = R"({"orderId":"GPA.0000-0003","purchaseState":0})";
    purchase.signature = "c2lnbmF0dXJl";
    purchase.isPending = true;
    state.owned.push_back(purchase);
    purchase.accountId = "account";
    purchase.isPending = false;
    purchase.acknowledged = true;
    state.owned.push_back(purchase);
    return {
        WriteFakePlayStoreState(state),
        R"({"serial":1,"owned":[]})",
        R"({"serial":"x","key":7,"owned":[1,{"purchaseTime":"late","isPending":1},{}]})",
        "{\"key\":\"-----BEGIN ENCRYPTED PRIVATE KEY-----\\nAAAA\\n-----END ENCRYPTED PRIVATE KEY-----\\n\"}",
        "[]",
        "{\"serial\":",
    };
}
