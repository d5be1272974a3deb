// A stand-in for the iOS store: from a scripted catalogue it builds the JSON objects an
// iOS store bridge hands to the program (a product, a transaction with its state and,
// for a failed one, the error members). Only the texts are made here; the program reads
// them as it reads any bridge payload. Nothing talks to a real store.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace host::ios {

// StoreKit's transaction states by number.
enum class TransactionState : int { Purchasing = 0, Purchased = 1, Failed = 2, Restored = 3, Deferred = 4 };

struct CatalogueProduct {
    std::string productIdentifier;
    std::string localizedTitle;
    std::string localizedDescription;
    // As the bridge sends it: a floating number, an integer or a text.
    std::variant<double, std::int64_t, std::string> price = 0.0;
    std::string formattedPrice;
    std::string currencyCode;
    std::string currencySymbol;
    std::string countryCode;
};

// The error members of a failed transaction; a member left empty is left out.
struct StoreError {
    std::optional<std::int64_t> code;
    std::optional<std::string> domain;
    std::optional<std::string> description;
};

class StoreKit {
public:
    void AddProduct(CatalogueProduct product);
    bool HasProduct(const std::string& productIdentifier) const;

    // The product's object; std::out_of_range for one not in the catalogue.
    std::string ProductJson(const std::string& productIdentifier) const;
    // An array of the products' objects, in the order asked; unknown ones are left out.
    std::string ProductsJson(const std::vector<std::string>& productIdentifiers) const;

    // A new transaction of a catalogue product in the given state (any number is sent as
    // it is): a fresh transaction id, its original id, a date, a placeholder receipt for
    // purchased and restored ones, and the error's members when given.
    std::string TransactionJson(const std::string& productIdentifier, int state,
                                const std::optional<StoreError>& error = std::nullopt);

    // How many transactions have been made.
    int TransactionCount() const noexcept { return transactions_; }

private:
    std::map<std::string, CatalogueProduct> catalogue_;
    int transactions_ = 0;
};

}  // namespace host::ios
