/*
 * Checks the billing value types directly, with no service and no frames. Most tests walk a table
 * of inputs with the expected dictionary, code or symbol, and name the failing row in the message.
 * Two kinds of state outlive a single call: the number formats that Currency keeps per code,
 * checked here by comparing pointers, and the static values of Config, which its test puts back at
 * the end.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "framework/billing/Config.h"
#include "framework/billing/Currency.h"
#include "framework/billing/ExtraParams.h"
#include "framework/billing/Product.h"
#include "framework/billing/ProductType.h"
#include "framework/billing/PurchasedProduct.h"
#include "framework/billing/PurchasedResponse.h"
#include "framework/core/Exceptions.h"
#include "framework/core/Json.h"

namespace Pallex::Billing {
namespace {

// The text must hold a JSON object, because the result of AsObject is dereferenced at once. Moving
// it out of the local value spares a copy.
JsonObject Object(const std::string& json) {
    JsonValue value = Json::Parse(json);
    return std::move(*value.AsObject());
}

// The constructor overload decides which store a record belongs to, and the store decides which
// keys ToDictionary writes.
TEST(PurchasedProduct, RequestDictionaryFollowsTheStoreOfTheRecord) {
    PrePurchaseProduct started;
    started.SetId("p");
    started.SetType("inapp");
    PurchasedProduct editorWithEmptyId("", true);
    // Three gaps in one record: empty signed data, no signature and a purchase time of -1. None of
    // them may leave a key behind. The plain android row has the time 0, which is a real value and
    // is written as "0".
    PurchasedProduct androidWithGaps("p", "inapp", "", std::nullopt, "o", "pkg", -1, "tok", false, true);
    PurchasedProduct otherWithSetter("p", "subs", "{}", "o", "tok");
    // The setter is called on a record whose store has no receipt key, so the expected dictionary
    // below holds no "receipt".
    otherWithSetter.SetReceipt("ignored by this store");

    struct Case {
        const char* name;
        PurchasedProduct product;
        StringDictionary expected;
    };
    // The ios row shows that the transaction ids and the date are not sent, only id and receipt.
    // Booleans are written "True" and "False" with a capital, as the receiver gets text, not JSON
    // values. An empty id is left out like other empty text, which leaves the editor record with
    // an empty dictionary.
    const Case cases[] = {
        {"ios",
         PurchasedProduct("p", "t-1", "rcpt", 1700000000, "t-0"),
         {{"product_id", "p"}, {"receipt", "rcpt"}}},
        {"android",
         PurchasedProduct("p", "inapp", "{\"a\":1}", "sig", "o", "pkg", 0, "tok", true, false),
         {{"product_id", "p"},
          {"type", "inapp"},
          {"signed_data", "{\"a\":1}"},
          {"base64_signature", "sig"},
          {"order_id", "o"},
          {"package_name", "pkg"},
          {"purchase_time", "0"},
          {"purchase_token", "tok"},
          {"autoRenewing", "True"},
          {"acknowledged", "False"}}},
        {"android, empty and negative left out",
         androidWithGaps,
         {{"product_id", "p"},
          {"type", "inapp"},
          {"order_id", "o"},
          {"package_name", "pkg"},
          {"purchase_token", "tok"},
          {"autoRenewing", "False"},
          {"acknowledged", "True"}}},
        {"steam", PurchasedProduct("p", "o"), {{"product_id", "p"}, {"order_id", "o"}}},
        {"editor", PurchasedProduct("p", true), {{"product_id", "p"}}},
        {"editor, empty id", editorWithEmptyId, {}},
        {"other store",
         otherWithSetter,
         {{"product_id", "p"},
          {"type", "subs"},
          {"signed_data", "{}"},
          {"order_id", "o"},
          {"purchase_token", "tok"}}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.product.ToDictionary(), c.expected) << c.name;
    }

    // No store: the development back-end's flag given as false, an id alone, a started purchase.
    const PurchasedProduct noStore[] = {PurchasedProduct("p", false), PurchasedProduct("p"),
                                        PurchasedProduct(started)};
    for (const PurchasedProduct& product : noStore) {
        // A hand-written try block instead of EXPECT_THROW, so that the message can be checked
        // too. ADD_FAILURE does not throw; it is reached only when ToDictionary returns.
        try {
            product.ToDictionary();
            ADD_FAILURE() << "no error";
        } catch (const InvalidOperationException& e) {
            EXPECT_STREQ(e.what(), "Unsupported platform");
        }
    }
    // The type is carried over from the started purchase even though the record has no store.
    EXPECT_EQ(PurchasedProduct(started).Type(), "inapp");
}

TEST(PurchasedProduct, ConstructorsAndSettersMarkWhatWasGiven) {
    PurchasedProduct::Isset ios;
    // Only id and receipt are marked for this store. The transaction ids and the date are readable
    // below but set no flag, and comparing the whole struct makes a stray flag fail the test.
    ios.Id = ios.Receipt = true;
    const PurchasedProduct iosProduct("p", "t-1", "r", 0, "t-0");
    EXPECT_EQ(iosProduct.isset, ios);
    EXPECT_TRUE(iosProduct.IsIos());
    EXPECT_EQ(iosProduct.TransactionId(), "t-1");
    EXPECT_EQ(iosProduct.OriginalTransactionId(), "t-0");
    // A date of 0 is kept as the start of the Unix epoch, not treated as missing.
    EXPECT_EQ(iosProduct.TransactionDate(), UnixEpoch::ToDateTime(0));

    PurchasedProduct::Isset steam;
    steam.Id = steam.OrderId = true;
    // The explicit optional selects the overload with an order id, as opposed to the one whose
    // second argument is the editor flag.
    PurchasedProduct steamProduct("p", std::optional<std::string>("o"));
    EXPECT_EQ(steamProduct.isset, steam);
    EXPECT_TRUE(steamProduct.IsSteam());
    EXPECT_FALSE(steamProduct.IsEngineEditor());
    // A setter marks its own field later on, after the constructor has set its flags, and leaves
    // the other flags alone.
    steamProduct.SetPurchaseTime(5);
    EXPECT_TRUE(steamProduct.isset.PurchaseTime);
    EXPECT_FALSE(steamProduct.isset.IsEntitlementLabel);
    EXPECT_EQ(steamProduct.RetryRefreshReceiptCount(), 0);
}

TEST(PurchasedResponse, ReadsTheServersAnswer) {
    // A missing result code is no error: it reads as Unknown, which counts as a failure, so an
    // empty answer can't pass for a processed purchase.
    const PurchasedResponse empty(Object("{}"));
    EXPECT_EQ(empty.ResultCode(), PurchasedResponseKind::Unknown);
    EXPECT_EQ(empty.Message(), std::nullopt);
    EXPECT_TRUE(empty.SkippedTransactionIds().empty());
    EXPECT_TRUE(empty.IsProcessedFailure());

    // The code may come as text: "1" is read like the number 1. Skipped ids keep their order and
    // their duplicates.
    const PurchasedResponse full(
        Object(R"({"result_code": "1", "message": "ok", "skipped_transaction_ids": ["a", "b", "a"]})"));
    EXPECT_EQ(full.ResultCode(), PurchasedResponseKind::AlreadyProcessed);
    EXPECT_EQ(full.Message(), "ok");
    EXPECT_EQ(full.SkippedTransactionIds(), (std::vector<std::string>{"a", "b", "a"}));
    EXPECT_FALSE(full.IsProcessedFailure());

    // A message of the wrong type is dropped without an error, unlike a malformed code or id list.
    EXPECT_EQ(PurchasedResponse(Object(R"({"result_code": 14, "message": 3})")).Message(), std::nullopt);

    struct Code {
        const char* json;
        int code;
        bool failure;
    };
    // Of these codes 0 and 1 alone are no failures; negative ones count as failures too. Text is
    // read with spaces around the number, and 1.0 passes as 1 because it has no fraction.
    const Code codes[] = {{"0", 0, false},  {"1", 1, false},   {"\" 0 \"", 0, false}, {"-1", -1, true},
                          {"10", 10, true}, {"14", 14, true},  {"19", 19, true},      {"30", 30, true},
                          {"2", 2, true},   {"1.0", 1, false}, {"\"-7\"", -7, true}};
    for (const Code& c : codes) {
        const PurchasedResponse response(Object(std::string(R"({"result_code":)") + c.json + "}"));
        EXPECT_EQ(static_cast<int>(response.ResultCode()), c.code) << c.json;
        EXPECT_EQ(response.IsProcessedFailure(), c.failure) << c.json;
    }
    // A key that is present must hold a whole 32-bit number. 2147483648 is one above the largest
    // such value and is refused both as a number and as text. An explicit null is refused as well,
    // although a missing key is accepted.
    for (const char* code :
         {"\"abc\"", "\"1.5\"", "1.5", "true", "null", "[]", "{}", "2147483648", "\"2147483648\""}) {
        EXPECT_THROW(PurchasedResponse(Object(std::string(R"({"result_code":)") + code + "}")),
                     FormatException)
            << code;
    }
    // The ids must be an array of strings; a single wrong element rejects the whole answer. The
    // exception type differs from the one for a bad code, so callers can tell them apart.
    for (const char* list : {"[\"a\", 1]", "[null]", "\"a\"", "{}"}) {
        EXPECT_THROW(PurchasedResponse(Object(std::string(R"({"skipped_transaction_ids":)") + list + "}")),
                     InvalidCastException)
            << list;
    }
}

TEST(Currency, ResolvesSymbolsFromTheTable) {
    struct Case {
        std::optional<std::string> code;
        const char* symbol;
    };
    // Codes match by case, so "usd" finds nothing. A code without a symbol still gives a currency:
    // Code() returns what was passed in, even an absent value, and the symbol is empty. The yen
    // and yuan entries use different characters, U+FFE5 and U+00A5.
    const Case cases[] = {
        {"USD", "$"},          {"JPY", "\uFFE5"},     {"CNY", "\u00A5"}, {"RUB", "руб."},
        {"RUR", "р."},         {"TRY", "₺"},          {"TRL", "TL"},     {"UZS", "soʻm"},
        {"AED", "د.إ.\u200F"}, {"KWD", "د.ك.\u200F"}, {"GEL", ""},       {"RON", ""},
        {"XYZ", ""},           {"usd", ""},           {"", ""},          {std::nullopt, ""},
    };
    for (const Case& c : cases) {
        const auto currency = Currency::Resolve(c.code);
        EXPECT_EQ(currency->Code(), c.code);
        EXPECT_EQ(currency->Symbol(), c.symbol) << c.code.value_or("(null)");
    }
    const auto& table = Currency::CurrencySymbolMap();
    EXPECT_EQ(table.size(), 96u);
    int arabic = 0;
    for (const auto& [code, symbol] : table) {
        // U+200F, the right-to-left mark that ends the Arabic symbols, takes three bytes in UTF-8.
        // The size test comes first because size() - 3 would wrap around for shorter symbols.
        if (symbol.size() >= 3 && symbol.compare(symbol.size() - 3, 3, "\u200F") == 0) ++arabic;
    }
    EXPECT_EQ(arabic, 16);

    // The fallback is returned as the same object, so its code "ZZZ" replaces the requested one.
    // It is used when no symbol is found, as for "GEL"; "EUR" has one and ignores it.
    const auto fallback = std::make_shared<const Currency>("ZZZ", "z");
    EXPECT_EQ(Currency::Resolve("GEL", fallback), fallback);
    EXPECT_EQ(Currency::Resolve("XYZ", fallback), fallback);
    EXPECT_EQ(Currency::Resolve(std::nullopt, fallback), fallback);
    const auto euro = Currency::Resolve("EUR", fallback);
    EXPECT_NE(euro, fallback);
    EXPECT_EQ(euro->Symbol(), "€");
}

TEST(Currency, NumberFormatComesFromTheFirstCultureWhoseRegionUsesTheCode) {
    const auto yen = Currency::GetCurrencyFormatProviderSymbolDecimals("JPY");
    EXPECT_EQ(yen->CurrencySymbol, "\uFFE5");
    EXPECT_EQ(yen->CurrencyDecimalDigits, 0);
    // Walks from the chosen culture back to its region and currency, which checks the choice
    // without fixing a culture name in the test.
    EXPECT_EQ(Cultures::RegionCurrencyCode(Cultures::RegionOf(yen->CultureName)), "JPY");
    EXPECT_EQ(Currency::GetCurrencyFormatProviderSymbolDecimals("KWD")->CurrencyDecimalDigits, 3);

    // The first culture in the database's order wins.
    const auto dollar = Currency::GetCurrencyFormatProviderSymbolDecimals("USD");
    std::string firstDollarCulture;
    // Repeats the search by hand. The break matters, since several cultures share the dollar and a
    // later match would give another name.
    for (const std::string& culture : Cultures::SpecificCultureNames()) {
        if (Cultures::RegionCurrencyCode(Cultures::RegionOf(culture)) == "USD") {
            firstDollarCulture = culture;
            break;
        }
    }
    EXPECT_EQ(dollar->CultureName, firstDollarCulture);
    // This lookup ignores case, unlike the symbol table, where "usd" has no entry.
    EXPECT_EQ(Currency::GetCurrencyFormatProviderSymbolDecimals("usd")->CultureName, firstDollarCulture);

    // Each code is looked up once; the legacy pairs share one entry.
    EXPECT_EQ(Currency::GetCurrencyFormatProviderSymbolDecimals("USD"), dollar);
    EXPECT_EQ(Currency::GetCurrencyFormatProviderSymbolDecimals("RUB"),
              Currency::GetCurrencyFormatProviderSymbolDecimals("RUR"));
    EXPECT_EQ(Currency::GetCurrencyFormatProviderSymbolDecimals("TRY"),
              Currency::GetCurrencyFormatProviderSymbolDecimals("TRL"));

    // No region uses these: the current culture's format.
    for (const char* code : {"XYZ", "RUR"}) {
        // Dereferenced to compare the contents; the checks above compare pointers to prove
        // sharing.
        EXPECT_EQ(*Currency::GetCurrencyFormatProviderSymbolDecimals(code), Cultures::CurrentNumberFormat())
            << code;
    }
    const auto none = Currency::GetCurrencyFormatProviderSymbolDecimals(std::nullopt);
    EXPECT_EQ(*none, Cultures::CurrentNumberFormat());
    EXPECT_EQ(none->NumberDecimalSeparator, ".");
    // Without a code each call makes its own object, so the pointers differ even where the
    // contents agree.
    EXPECT_NE(Currency::GetCurrencyFormatProviderSymbolDecimals(""), none);  // not kept

    const auto currency = Currency::Resolve("JPY");
    // A resolved currency takes its formatter from the same kept entry as the static lookup.
    EXPECT_EQ(currency->Formatter(), yen);
    EXPECT_EQ(currency->Formatter(), currency->Formatter());
}

TEST(Product, TextAndCurrency) {
    // With no currency both code and symbol are absent, not empty. In the text form absent fields
    // print as nothing after the equals sign.
    const Product bare("p");
    EXPECT_EQ(bare.CurrencyCode(), std::nullopt);
    EXPECT_EQ(bare.CurrencySymbol(), std::nullopt);
    EXPECT_EQ(bare.ToString(),
              "[Product: Id=p, Type=, Title=, Description=, Price=, FormattedPrice=, CurrencyCode=, "
              "CurrencySymbol=, "
              "BasePlanId=, OfferId=]");
    const Product full("p", std::string(ProductType::Subscription), "T", "D", "1.000000", "$1.00",
                       Currency::Resolve("USD"), "plan", "offer");
    EXPECT_EQ(full.ToString(),
              "[Product: Id=p, Type=subs, Title=T, Description=D, Price=1.000000, FormattedPrice=$1.00, "
              "CurrencyCode=USD, CurrencySymbol=$, BasePlanId=plan, OfferId=offer]");
    // Plan and offer may be omitted and are then absent.
    const Product inapp("p", "inapp", "T", "D", "1", "$1", Currency::Resolve("USD"));
    EXPECT_EQ(inapp.BasePlanId(), std::nullopt);
    EXPECT_TRUE(inapp.Type() == ProductType::Inapp);
}

TEST(ExtraParams, JsonOnlyWithAnAccount) {
    ExtraParams params;
    EXPECT_EQ(params.ToJson(), "");
    params.accountId = "";
    // An empty account counts as none: the result is an empty string, not an empty JSON object.
    EXPECT_EQ(params.ToJson(), "");
    params.accountId = "acc\"1";
    // The list is written even when empty, and the quote in the account is escaped. The comparison
    // is on text, so the order of the keys matters.
    EXPECT_EQ(params.ToJson(), R"({"productIdsToReplace":[],"accountId":"acc\"1"})");
    params.productIdsToReplace = {"a", "b"};
    EXPECT_EQ(params.ToJson(), R"({"productIdsToReplace":["a","b"],"accountId":"acc\"1"})");
}

TEST(Config, FillDefaultRestoresTheFreshValues) {
    // Reads the values before setting any, so tests that ran earlier in the same process must have
    // left the defaults in place.
    EXPECT_EQ(Config::MaxRetryRefreshReceiptCount(), 3);
    EXPECT_EQ(Config::MaxRequestQueryProduct(), std::nullopt);
    Config::SetMaxRetryRefreshReceiptCount(7);
    Config::SetMaxRequestQueryProduct(20);
    EXPECT_EQ(Config::MaxRequestQueryProduct(), 20);
    Config::FillDefault();
    EXPECT_EQ(Config::MaxRetryRefreshReceiptCount(), Config::DefaultMaxRetryRefreshReceiptCount);
    EXPECT_EQ(Config::MaxRequestQueryProduct(), std::nullopt);
}

}  // namespace
}  // namespace Pallex::Billing
