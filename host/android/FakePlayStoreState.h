// The fake Play store's saved state: its signing key, the order serial, the purchases the
// player has not finished and the tokens consumed, kept in a file across restarts. The file is JSON; reading
// is lenient about missing or mistyped members (they take their defaults) and refuses only text that is not a
// JSON object. Also the JSON writing of a purchase that the store's own answers share with the file.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "host/android/FakePlayStore.h"

typedef struct evp_pkey_st EVP_PKEY;

namespace host::android {

struct FakePlayStoreState {
    int serial = 0;
    // None when the file held no key, or one that could not be read.
    std::shared_ptr<EVP_PKEY> key;
    std::vector<FakePlayStore::OwnedPurchase> owned;
    // The tokens of the purchases consumed, oldest first.
    std::vector<std::string> consumed;
};

// None for text that is not a JSON object. A key that is not an unencrypted PEM private
// key is dropped (never a pass-phrase prompt).
std::optional<FakePlayStoreState> ReadFakePlayStoreState(std::string_view text);
std::string WriteFakePlayStoreState(const FakePlayStoreState& state);
// The public half of the key as FakePlayStore::PublicKeyBase64 gives it; empty when it cannot.
std::string PublicKeyBase64(EVP_PKEY& key);

using JsonWriter = rapidjson::Writer<rapidjson::StringBuffer>;

// Writes `key` with the text, or with null when there is none.
void WriteString(JsonWriter& w, const char* key, const std::optional<std::string>& value);
// Writes the purchase as one JSON object with the members the saved state keeps. The store's
// answers pass their `packageName`, which adds it and an empty developer payload.
void WritePurchase(JsonWriter& w, const FakePlayStore::OwnedPurchase& p,
                   const std::string* packageName = nullptr);

}  // namespace host::android
