#include "host/ios/StoreKit.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <stdexcept>

namespace host::ios {

namespace {

using Writer = rapidjson::Writer<rapidjson::StringBuffer>;

void Member(Writer& writer, const char* key, const std::string& value) {
    writer.Key(key);
    writer.String(value.c_str(), static_cast<rapidjson::SizeType>(value.size()));
}

void WriteProduct(Writer& writer, const CatalogueProduct& product) {
    writer.StartObject();
    Member(writer, "localizedDescription", product.localizedDescription);
    Member(writer, "localizedTitle", product.localizedTitle);
    writer.Key("price");
    if (const double* number = std::get_if<double>(&product.price)) {
        writer.Double(*number);
    } else if (const std::int64_t* integer = std::get_if<std::int64_t>(&product.price)) {
        writer.Int64(*integer);
    } else {
        const std::string& text = std::get<std::string>(product.price);
        writer.String(text.c_str(), static_cast<rapidjson::SizeType>(text.size()));
    }
    Member(writer, "formattedPrice", product.formattedPrice);
    Member(writer, "currencyCode", product.currencyCode);
    Member(writer, "currencySymbol", product.currencySymbol);
    Member(writer, "countryCode", product.countryCode);
    Member(writer, "productIdentifier", product.productIdentifier);
    writer.EndObject();
}

}  // namespace

void StoreKit::AddProduct(CatalogueProduct product) {
    std::string id = product.productIdentifier;
    catalogue_[std::move(id)] = std::move(product);
}

bool StoreKit::HasProduct(const std::string& productIdentifier) const {
    return catalogue_.count(productIdentifier) != 0;
}

std::string StoreKit::ProductJson(const std::string& productIdentifier) const {
    const auto found = catalogue_.find(productIdentifier);
    if (found == catalogue_.end()) throw std::out_of_range("no such product: " + productIdentifier);
    rapidjson::StringBuffer buffer;
    Writer writer(buffer);
    WriteProduct(writer, found->second);
    return buffer.GetString();
}

std::string StoreKit::ProductsJson(const std::vector<std::string>& productIdentifiers) const {
    rapidjson::StringBuffer buffer;
    Writer writer(buffer);
    writer.StartArray();
    for (const auto& id : productIdentifiers) {
        const auto found = catalogue_.find(id);
        if (found != catalogue_.end()) WriteProduct(writer, found->second);
    }
    writer.EndArray();
    return buffer.GetString();
}

std::string StoreKit::TransactionJson(const std::string& productIdentifier, int state,
                                      const std::optional<StoreError>& error) {
    const int serial = ++transactions_;
    rapidjson::StringBuffer buffer;
    Writer writer(buffer);
    writer.StartObject();
    Member(writer, "productIdentifier", productIdentifier);
    Member(writer, "quantity", "1");
    Member(writer, "applicationUsername", "");
    writer.Key("transactionState");
    writer.Int(state);
    Member(writer, "originalTransactionIdentifier", "1000000" + std::to_string(serial));
    Member(writer, "transactionIdentifier", "2000000" + std::to_string(serial));
    writer.Key("transactionDate");
    writer.Int64(1700000000 + serial);
    const auto kind = static_cast<TransactionState>(state);
    if (kind == TransactionState::Purchased || kind == TransactionState::Restored)
        Member(writer, "base64EncodedReceipt", "cmVjZWlwdC0" + std::to_string(serial));
    if (error) {
        if (error->code) {
            writer.Key("errorCode");
            writer.Int64(*error->code);
        }
        if (error->domain) Member(writer, "errorDomain", *error->domain);
        if (error->description) Member(writer, "errorDescription", *error->description);
    }
    writer.EndObject();
    return buffer.GetString();
}

}  // namespace host::ios
