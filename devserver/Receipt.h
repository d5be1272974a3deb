// The store's signed purchase record, as a client hands it over for the receipt check. Only
// what the check looks at is read; the record is the store's JSON object.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace devserver {

struct StoreReceipt {
    std::optional<std::string> orderId;
    std::optional<std::string> purchaseToken;
    std::optional<std::string> packageName;
    std::optional<std::string> productId;
    // None when absent or not an integer.
    std::optional<int> purchaseState;
};

// None for text that is not a JSON object; members of another type read as absent.
std::optional<StoreReceipt> ReadStoreReceipt(std::string_view signedData);

}  // namespace devserver
