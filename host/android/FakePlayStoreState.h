// The fake Play store's saved state: its signing key, the order serial and the purchases the
// player has not finished, kept in a file across restarts. The file is JSON; reading is
// lenient about missing or mistyped members (they take their defaults) and refuses only
// text that is not a JSON object.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/android/FakePlayStore.h"

typedef struct evp_pkey_st EVP_PKEY;

namespace host::android {

struct FakePlayStoreState {
    int serial = 0;
    // None when the file held no key, or one that could not be read.
    std::shared_ptr<EVP_PKEY> key;
    std::vector<FakePlayStore::OwnedPurchase> owned;
};

// None for text that is not a JSON object. A key that is not an unencrypted PEM private
// key is dropped (never a pass-phrase prompt).
std::optional<FakePlayStoreState> ReadFakePlayStoreState(std::string_view text);
std::string WriteFakePlayStoreState(const FakePlayStoreState& state);

}  // namespace host::android
