// The hub's exchange-shop and payment-shop operations.
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "framework/core/Logger.h"
#include "game/api/endpoints/ExchangeShopApi.h"
#include "game/api/endpoints/PaymentShopApi.h"
#include "game/session/APIServer.h"
#include "game/session/APIServerAnswer.h"
#include "host/engine/Log.h"

namespace Wamelo {

namespace Api = OpenApi::Api;
namespace M = OpenApi::Model;
using OpenApi::Client::ApiException;
using SessionDetail::Answered;
using SessionDetail::Exchange;
using SessionDetail::KeepDiff;

namespace {

// Keeps the answer's stock list and indexes it by product id; none when the list is none.
// A product id seen before keeps its first entry: the later one is reported and skipped.
const APIServer::ShopStockMap* KeepStock(const char* operation,
                                         APIServer::List<M::ShopProductStock> products) {
    APIServer::SetShopProductStock(std::move(products));
    // Cleared before the test for a missing list, so that products of an earlier answer cannot
    // stay in the index. Both shops share this list and index: loading one shop replaces the
    // other's stock.
    APIServer::ShopProductStockDic.clear();
    const auto& stock = APIServer::ShopProductStock();
    // No list gives a null pointer, whereas an empty list gives a pointer to an empty index;
    // callers must test for null before looking anything up.
    if (!stock) return nullptr;
    for (const auto& entry : *stock) {
        if (!entry) continue;
        // An emplace never overwrites. For product ids 5, 8, 5 the index ends with two entries,
        // and the third attempt leaves the first 5 in place and reports added as false. The stock
        // list itself still holds all three.
        const auto [at, added] = APIServer::ShopProductStockDic.emplace(entry->ProductId(), entry);
        if (!added)
            host::Log::Warning(std::string(operation) + ": product " + std::to_string(entry->ProductId()) +
                               " is listed twice; the first entry is kept");
    }
    // Points to the hub's own index, not to a copy. The caller must not free it, and the next
    // product request of either shop changes what it shows.
    return &APIServer::ShopProductStockDic;
}

}  // namespace

host::Task<const APIServer::ShopStockMap*> APIServer::ExchangeShopProducts(std::int32_t shopid, Token token) {
    Api::ExchangeShopApi api(GetConfiguration());
    auto request = std::make_shared<const M::PostExchangeShopProductsRequest>(shopid);
    auto sent = api.PostExchangeShopProductsAsync(std::move(request), std::move(token));
    // The reading returns the index pointer instead of a result code, so the answer's code is not
    // passed on.
    const auto keep = [](const auto& answer) { return KeepStock("ExchangeShopProducts", answer->Products()); };
    co_return co_await Exchange(std::move(sent), "ExchangeShopProducts", keep);
}

host::Task<std::int32_t> APIServer::ExchangeShopPurchase(std::int32_t productid, std::int32_t quantity,
                                                         Token token) {
    Api::ExchangeShopApi api(GetConfiguration());
    auto request = std::make_shared<const M::PostExchangeShopPurchaseRequest>(productid, quantity);
    auto sent = api.PostExchangeShopPurchaseAsync(std::move(request), std::move(token));
    co_return co_await Exchange(std::move(sent), "ExchangeShopPurchase", KeepDiff);
}

// Works like ExchangeShopProducts with the payment shop's endpoint, and fills the same shared
// stock, so use one shop's index before asking for the other's.
host::Task<const APIServer::ShopStockMap*> APIServer::PaymentShopProducts(std::int32_t shopid, Token token) {
    Api::PaymentShopApi api(GetConfiguration());
    auto request = std::make_shared<const M::PostPaymentShopProductsRequest>(shopid);
    auto sent = api.PostPaymentShopProductsAsync(std::move(request), std::move(token));
    const auto keep = [](const auto& answer) { return KeepStock("PaymentShopProducts", answer->Products()); };
    co_return co_await Exchange(std::move(sent), "PaymentShopProducts", keep);
}

host::Task<std::int32_t> APIServer::PaymentShopValidate(std::int32_t productid, String birth_month,
                                                        Token token) {
    Api::PaymentShopApi api(GetConfiguration());
    auto request =
        std::make_shared<const M::PostPaymentShopValidateRequest>(productid, std::move(birth_month));
    auto sent = api.PostPaymentShopValidateAsync(std::move(request), std::move(token));
    // The three amounts are stored on any code, so a refused validation updates them too.
    const auto keep = [](const auto& answer) {
        // A value the answer leaves out reads as 0.
        MonthPrice = answer->MonthPrice();
        LimitPrice = answer->LimitPrice();
        PurchaseAmount = answer->PurchaseAmount();
        return answer->ResultCode();
    };
    co_return co_await Exchange(std::move(sent), "PaymentShopValidate", keep);
}

// Awaits the call itself instead of going through Exchange, so that a failure can be logged with
// the purchase's details before the exception is handled.
host::Task<std::int32_t> APIServer::PaymentShopVerifyReceipt(std::int32_t productId, String receipt,
                                                             String transactionId, String signature,
                                                             String signedData, String currencyCode,
                                                             String formattedPrice, Token token) {
    // No new stamp: the verification goes out with the time of the validation before it.
    Api::PaymentShopApi api(Configuration());
    // The receipt, signature and signed data are moved, as nothing below needs them. The
    // transaction id, currency and price are copied, because the error log still reads them after
    // the request has gone.
    auto request = std::make_shared<const M::PostPaymentShopVerifyReceiptRequest>(
        productId, std::move(receipt), transactionId, std::move(signature), std::move(signedData),
        currencyCode, formattedPrice);
    // Carries the exception out of the handler, where co_await is not allowed.
    std::optional<ApiException> failure;
    try {
        auto answer = co_await api.PostPaymentShopVerifyReceiptAsync(std::move(request), std::move(token));
        // Must stay ahead of the lines that read the answer's fields.
        Answered(answer, "PaymentShopVerifyReceipt");
        // Applied before the code is returned and whatever that code is, so the caller finds the
        // user data already updated.
        SetUserDataDiff(answer->UserDataDiff());
        co_return answer->ResultCode();
    } catch (const ApiException& e) {
        failure = e;
    }
    // The receipt and its signature stay out of the log.
    Pallex::Logger::Get<APIServer>().Error(
        "PaymentShopVerifyReceipt failed: productId=" + std::to_string(productId) +
        " transactionId=" + transactionId.value_or("") + " currencyCode=" + currencyCode.value_or("") +
        " formattedPrice=" + formattedPrice.value_or(""));
    // After an exception there is no server code to return, so the result is the one
    // DoAPIException gives.
    co_return co_await DoAPIException(std::move(failure), "PaymentShopVerifyReceipt");
}

}  // namespace Wamelo
