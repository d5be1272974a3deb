// The payment shop: the check before a store purchase (stock, the coins a player may hold, the
// birth month and a minor's monthly limit) and the receipt check after it, which delivers each
// store purchase once.
#include <openssl/evp.h>
#include <openssl/x509.h>

#include <cstdio>
#include <ctime>
#include <memory>

#include "devserver/Receipt.h"
#include "devserver/RuleSupport.h"
#include "devserver/ServerCore.h"
#include "devserver/Shop.h"
#include "devserver/Store.h"
#include "game/api/model/Model.h"

namespace devserver::detail {

using namespace Wamelo::OpenApi::Model;

namespace {

struct YearMonth {
    int Year = 0;
    int Month = 0;
};

YearMonth MonthOf(std::int64_t unixSeconds) {
    const std::time_t t = static_cast<std::time_t>(unixSeconds);
    std::tm tm{};
    gmtime_r(&t, &tm);
    return {tm.tm_year + 1900, tm.tm_mon + 1};
}

std::string MonthText(const YearMonth& m) {
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d", m.Year, m.Month);
    return text;
}

// "yyyy-MM" strictly before the month of `now`; none otherwise.
std::optional<YearMonth> PastMonth(const std::string& text, std::int64_t now) {
    if (text.size() != 7 || text[4] != '-') return std::nullopt;
    for (std::size_t i : {0u, 1u, 2u, 3u, 5u, 6u})
        if (text[i] < '0' || text[i] > '9') return std::nullopt;
    const YearMonth m{std::stoi(text.substr(0, 4)), std::stoi(text.substr(5, 2))};
    if (m.Month < 1 || m.Month > 12 || m.Year < 1900) return std::nullopt;
    const YearMonth today = MonthOf(now);
    if (m.Year > today.Year || (m.Year == today.Year && m.Month >= today.Month)) return std::nullopt;
    return m;
}

// Whole years of age in the month of `now`; the birth month itself counts as not yet reached.
int AgeOf(const YearMonth& birth, std::int64_t now) {
    const YearMonth today = MonthOf(now);
    return today.Year - birth.Year - (birth.Month >= today.Month ? 1 : 0);
}

// The month's limit for a player of that age; 0 for an adult.
int LimitFor(const PaymentRules& rules, int age) {
    if (age >= rules.AdultAge) return 0;
    return age < rules.YoungAge ? rules.YoungLimit : rules.TeenLimit;
}

// Travel coins come with the product's paid and free coins, not from its item rows.
constexpr int kTravelCoinType = 6;

struct PaymentProduct {
    std::shared_ptr<PaymentShopProduct> Product;
    int Price = 0;
    std::vector<std::shared_ptr<PaymentShopProductItem>> Items;
};

std::optional<PaymentProduct> FindProduct(Core& core, int productId) {
    const auto text = core.catalogue.MasterData.find(1);
    if (text == core.catalogue.MasterData.end()) return std::nullopt;
    const auto master = Wamelo::Json::Read<MasterData>(text->second);
    if (!master.PaymentShopProduct()) return std::nullopt;
    for (const auto& row : *master.PaymentShopProduct()) {
        if (!row || row->Id() != productId) continue;
        PaymentProduct found{row, 0, {}};
        if (master.PaymentTier())
            for (const auto& tier : *master.PaymentTier())
                if (tier && tier->Id() == row->PriceTierId()) found.Price = tier->Price();
        if (master.PaymentShopProductItem())
            for (const auto& item : *master.PaymentShopProductItem())
                if (item && item->ProductId() == row->Id()) found.Items.push_back(item);
        return found;
    }
    return std::nullopt;
}

UserDataSet ReadPlayer(Core& core, const std::string& playerId) {
    return StoredPlayerData(core, playerId).value_or(UserDataSet());
}

std::string ValidateAnswer(int code, int monthPrice, int limitPrice, int purchaseAmount) {
    PostPaymentShopValidate200Response answer;
    answer.SetResultCode(code);
    answer.SetMonthPrice(monthPrice);
    answer.SetLimitPrice(limitPrice);
    answer.SetPurchaseAmount(purchaseAmount);
    return Wamelo::Json::Write(answer);
}

std::string VerifyAnswer(int code) {
    PostPaymentShopVerifyReceipt200Response answer;
    answer.SetResultCode(code);
    return Wamelo::Json::Write(answer);
}

std::vector<unsigned char> FromBase64(const std::string& text) {
    if (text.empty() || text.size() % 4 != 0) return {};
    std::vector<unsigned char> out(text.size() / 4 * 3);
    const int n = EVP_DecodeBlock(out.data(), reinterpret_cast<const unsigned char*>(text.data()),
                                  static_cast<int>(text.size()));
    if (n < 0) return {};
    std::size_t size = static_cast<std::size_t>(n);
    for (std::size_t i = text.size(); i > 0 && text[i - 1] == '='; --i) --size;
    out.resize(size);
    return out;
}

// SHA256withRSA of `data` under the store's public key.
bool SignatureHolds(const std::string& publicKey, const std::string& data, const std::string& signature) {
    const auto der = FromBase64(publicKey);
    const auto sig = FromBase64(signature);
    if (der.empty() || sig.empty()) return false;
    const unsigned char* p = der.data();
    std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key(d2i_PUBKEY(nullptr, &p, static_cast<long>(der.size())),
                                                             EVP_PKEY_free);
    if (!key) return false;
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx(EVP_MD_CTX_new(), EVP_MD_CTX_free);
    return ctx && EVP_DigestVerifyInit(ctx.get(), nullptr, EVP_sha256(), nullptr, key.get()) == 1 &&
           EVP_DigestVerify(ctx.get(), sig.data(), sig.size(), reinterpret_cast<const unsigned char*>(data.data()),
                            data.size()) == 1;
}

// The player value that records when the server last answered 1 to the player's validation
// of the product.
std::string ValidatedKey(int productId) { return "payment_validated_" + std::to_string(productId); }

// Whether the server's records hold such a validation: recorded before this request by the
// server's own sequence, whatever its clock says since.
bool ValidatedBefore(Core& core, const std::string& playerId, int productId) {
    return core.Data().PlayerValue(playerId, ValidatedKey(productId)).has_value();
}

}  // namespace

bool IsUnderage(Core& core, const std::string& playerId, std::int64_t now) {
    const auto text = core.Data().BirthMonth(playerId);
    if (!text) return false;
    const auto month = PastMonth(*text, now);
    return month && AgeOf(*month, now) < core.payment.AdultAge;
}

std::string PaymentShopValidate(Core& core, Exchange& exchange) {
    const auto request = Body<PostPaymentShopValidateRequest>(exchange);
    const auto product = FindProduct(core, request.ProductId());
    if (!product) return ValidateAnswer(4, 0, 0, 0);
    const std::string month = MonthText(MonthOf(exchange.Now));
    const int spent = core.Data().Spending(exchange.PlayerId, month);
    const int price = product->Price;

    if (const auto stock = core.Data().Stock(request.ProductId()); stock && stock->Limited && stock->Count <= 0)
        return ValidateAnswer(2, spent, 0, price);

    const int cap = core.Control().PossessionCap().value_or(core.payment.PossessionCap);
    const UserDataSet player = ReadPlayer(core, exchange.PlayerId);
    const int coins = product->Product->PaidCoin() + product->Product->FreeCoin();
    if (TravelCoins(player) + coins > cap) return ValidateAnswer(5, spent, 0, price);

    std::optional<YearMonth> birth;
    if (request.BirthMonth()) {
        birth = PastMonth(*request.BirthMonth(), exchange.Now);
        if (!birth) return ValidateAnswer(6, spent, 0, price);
        core.Data().SetBirthMonth(exchange.PlayerId, *request.BirthMonth());
    } else if (const auto known = core.Data().BirthMonth(exchange.PlayerId)) {
        birth = PastMonth(*known, exchange.Now);
    }
    if (!birth) return ValidateAnswer(6, spent, 0, price);

    const int limit = LimitFor(core.payment, AgeOf(*birth, exchange.Now));
    if (limit > 0 && spent + price > limit) return ValidateAnswer(3, spent, limit, price);
    // The player may buy it: a receipt of this product is taken from this player from now on.
    core.Data().SetPlayerValue(exchange.PlayerId, ValidatedKey(request.ProductId()),
                               std::to_string(exchange.Now));
    return ValidateAnswer(1, spent, limit, price);
}

std::string PaymentShopVerifyReceipt(Core& core, Exchange& exchange) {
    const auto request = Body<PostPaymentShopVerifyReceiptRequest>(exchange);
    const auto product = FindProduct(core, request.ProductId());
    if (!product) return VerifyAnswer(2);
    // A receipt is its buyer's: the player who was allowed this product before. Anyone else's
    // receipt is refused before it is looked at, delivered or not, so that nobody else's device
    // is told to finish it.
    if (!ValidatedBefore(core, exchange.PlayerId, request.ProductId())) return VerifyAnswer(2);
    const std::string signedData = request.SignedData().value_or("");
    if (!SignatureHolds(core.StorePublicKey(), signedData, request.Signature().value_or(""))) return VerifyAnswer(2);

    const auto receipt = ReadStoreReceipt(signedData);
    if (!receipt) return VerifyAnswer(2);
    const auto& orderId = receipt->orderId;
    const auto& token = receipt->purchaseToken;
    if (!orderId || !token || orderId->empty() || token->empty()) return VerifyAnswer(2);
    if (receipt->packageName != core.payment.PackageName) return VerifyAnswer(2);
    if (receipt->productId != product->Product->ProductCodeAndroid()) return VerifyAnswer(2);
    if (receipt->purchaseState != 0) return VerifyAnswer(3);
    if (core.Data().IsDelivered(*orderId, *token)) return VerifyAnswer(4);

    // The coins go into the player row and the coin row, as paid and free coins; the product's
    // other goods into their own rows. The diff carries every changed row.
    Purchase purchase(ReadPlayer(core, exchange.PlayerId));
    const int paid = product->Product->PaidCoin();
    const int free = product->Product->FreeCoin();
    User& user = *purchase.Set.User()->front();
    user.SetZellCoin(user.ZellCoin() + paid + free);
    user.SetPaidZellCoin(user.PaidZellCoin() + paid);
    user.SetFreeZellCoin(user.FreeZellCoin() + free);
    UserZellCoin& coin = *purchase.Set.UserZellCoin()->front();
    coin.SetTotalCoin(coin.TotalCoin() + paid + free);
    coin.SetPaidCoin(coin.PaidCoin() + paid);
    coin.SetFreeCoin(coin.FreeCoin() + free);
    for (const auto& item : product->Items)
        if (item->ItemType() != kTravelCoinType) purchase.Grant(item->ItemType(), item->ItemId(), item->ItemQuantity());
    purchase.Close();

    Delivery delivery;
    delivery.PlayerId = exchange.PlayerId;
    delivery.ProductId = request.ProductId();
    delivery.OrderId = *orderId;
    delivery.Token = *token;
    delivery.Price = product->Price;
    delivery.Month = MonthText(MonthOf(exchange.Now));
    delivery.At = exchange.Now;
    if (!core.Data().Deliver(delivery, Wamelo::Json::Write(purchase.Set))) return VerifyAnswer(4);

    auto diff = std::make_shared<UserDataDiff>(purchase.Diff);
    PostPaymentShopVerifyReceipt200Response answer;
    answer.SetResultCode(1);
    answer.SetUserDataDiff(diff);
    return Wamelo::Json::Write(answer);
}

}  // namespace devserver::detail
