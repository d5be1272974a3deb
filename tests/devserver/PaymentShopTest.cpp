// The local server's payment shop through the hub: the validation rules (product, stock, the
// coins a player may hold, the birth month and a minor's month) and the receipt check, which
// delivers each signed store purchase once.
#include <openssl/evp.h>
#include <openssl/x509.h>

#include "devserver/Store.h"
#include "game/session/APIServer.h"
#include "tests/devserver/HubOperationsFixture.h"

namespace devtest {
namespace {

// The test's own store key: a receipt is whatever JSON the test signs.
class TestStoreKey {
public:
    // Makes a new 2048-bit RSA key for each instance, so a second TestStoreKey stands for a
    // foreign store.
    TestStoreKey() : key_(EVP_RSA_gen(2048), EVP_PKEY_free) {}
    std::string PublicBase64() const {
        unsigned char* der = nullptr;
        // With a null pointer passed in, i2d_PUBKEY allocates the buffer itself. It belongs to the
        // caller and is released with OPENSSL_free once the Base64 copy is made.
        const int size = i2d_PUBKEY(key_.get(), &der);
        std::string out = Base64(der, static_cast<std::size_t>(size));
        OPENSSL_free(der);
        return out;
    }
    // Signs the exact bytes of the text with SHA-256 and RSA, so one added space already makes
    // another signature. The result is Base64, as the receipt check receives it.
    std::string Sign(const std::string& text) const {
        EVP_MD_CTX* ctx = EVP_MD_CTX_new();
        std::size_t size = 0;
        EVP_DigestSignInit(ctx, nullptr, EVP_sha256(), nullptr, key_.get());
        EVP_DigestSignUpdate(ctx, text.data(), text.size());
        // The first call, without a buffer, only gives the largest size the signature can have;
        // the second writes it and sets the real size, to which the string is then cut.
        EVP_DigestSignFinal(ctx, nullptr, &size);
        std::string sig(size, '\0');
        EVP_DigestSignFinal(ctx, reinterpret_cast<unsigned char*>(sig.data()), &size);
        EVP_MD_CTX_free(ctx);
        sig.resize(size);
        return Base64(reinterpret_cast<const unsigned char*>(sig.data()), sig.size());
    }

private:
    static std::string Base64(const unsigned char* data, std::size_t size) {
        // EVP_EncodeBlock ends its output with a zero byte that its return value does not count,
        // hence the extra place. A signature of 256 bytes gives 4 * 86 = 344 characters: 345 are
        // reserved and 344 kept.
        std::string out(4 * ((size + 2) / 3) + 1, '\0');
        out.resize(static_cast<std::size_t>(
            EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()), data, static_cast<int>(size))));
        return out;
    }
    std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key_;
};

// The arguments go into the JSON unescaped, so they must hold no quotes or backslashes. State 0 is
// a finished purchase and 4 a pending one. The default product code belongs to product 1;
// "coin_550" belongs to product 2.
std::string Receipt(const std::string& order, const std::string& token, const std::string& product = "coin_100",
                    int state = 0, const std::string& package = "com.drovik.wamelo") {
    return R"({"orderId":")" + order + R"(","packageName":")" + package + R"(","productId":")" + product +
           R"(","purchaseTime":1700000000000,"purchaseState":)" + std::to_string(state) +
           R"(,"purchaseToken":")" + token + R"(","quantity":1,"acknowledged":false})";
}

// Each test starts with a new player signed in and the public half of its own key given to the
// server. A purchase then takes two steps in a fixed order: Validate() for the product, and
// Verify() with a receipt signed by that key. Control() seeds and reads the server's side
// directly.
class PaymentShopTest : public HubOperationsFixture {
public:
    void SetUp() override {
        HubOperationsFixture::SetUp();
        const auto login = LoginWith(NewPlayer());
        ASSERT_TRUE(login);
        player = login->PlayerId().value_or("");
        server_->TrustStoreKey(key.PublicBase64());
    }
    devserver::Controls& Control() { return server_->Control(); }

    // The signed-in adult player allowed both packs, as before a store purchase.
    void Allow(const std::string& who) {
        // The month is stored for the given player, but Validate() speaks for whoever is signed
        // in, so the two must be the same. The ASSERTs end only this helper; callers wrap it in
        // ASSERT_NO_FATAL_FAILURE to stop as well.
        Control().SetBirthMonth(who, "1990-04");
        ASSERT_EQ(Validate(1), 1);
        ASSERT_EQ(Validate(2), 1);
    }
    // Without a month the server uses the recorded one. The codes the tests expect: 1 allowed, 2
    // sold out, 3 over a minor's limit, 4 unknown product, 5 over the coin cap, 6 no usable birth
    // month.
    int Validate(int product, APIServer::String birthMonth = std::nullopt) {
        return Value(APIServer::PaymentShopValidate(product, std::move(birthMonth)));
    }
    // Gives the task itself, for tests that expect it to fault. Without a signature the receipt is
    // signed with the trusted key; an empty string is not the same and is sent as an empty
    // signature.
    host::Task<std::int32_t> VerifyTask(int product, const std::string& receipt,
                                        std::optional<std::string> signature = std::nullopt) {
        return APIServer::PaymentShopVerifyReceipt(product, std::nullopt, std::nullopt,
                                                   signature.value_or(key.Sign(receipt)), receipt, "JPY", "¥120");
    }
    // Waits for the answer: 1 delivered, 2 refused, 3 pending, 4 delivered already.
    int Verify(int product, const std::string& receipt, std::optional<std::string> signature = std::nullopt) {
        return Value(VerifyTask(product, receipt, std::move(signature)));
    }
    // Reads the player's new coin total from the client's diff. -1 means that the diff has no coin
    // row, which no real total can be mistaken for.
    static int UpdatedCoins() {
        const auto& diff = APIServer::UserDataDiff();
        if (!diff || !diff->Updated() || !diff->Updated()->UserZellCoin()) return -1;
        return diff->Updated()->UserZellCoin()->front()->TotalCoin();
    }

    TestStoreKey key;
    std::string player;
};

TEST_F(PaymentShopTest, ValidationAnswersByTheFirstRuleThatHolds) {
    struct Case {
        const char* name;
        std::function<void(PaymentShopTest&)> arrange;
        int product;
        APIServer::String birthMonth;
        int code;
    };
    // The order of the rules shows in the cases: stock and coin cap answer 2 and 5 although the
    // player has no birth month, so both come before the month's 6. The cap works on the total
    // after the purchase: 300 held and 100 bought make 400, which a cap of 400 lets through and
    // 399 does not.
    const Case cases[] = {
        {"unknown product", [](auto& t) { t.Control().SetBirthMonth(t.player, "1990-04"); }, 99, std::nullopt, 4},
        {"sold out", [](auto& t) { t.Control().SetStock(1, true, 0); }, 1, std::nullopt, 2},
        {"over sold", [](auto& t) { t.Control().SetStock(1, true, -1); }, 1, std::nullopt, 2},
        {"over the coin cap", [](auto& t) { t.Control().SetPossessionCap(399); }, 1, std::nullopt, 5},
        {"no birth month", [](auto&) {}, 1, std::nullopt, 6},
        {"a month to come", [](auto&) {}, 1, "2030-01", 6},
        {"this month", [](auto&) {}, 1, "2026-01", 6},
        {"not a month", [](auto&) {}, 1, "2001-4", 6},
        {"month 13", [](auto&) {}, 1, "2001-13", 6},
        {"a past month", [](auto&) {}, 1, "2001-04", 1},
        {"exactly the coin cap", [](auto& t) { t.Control().SetPossessionCap(400); }, 1, "2001-04", 1},
        {"a limited product in stock", [](auto& t) { t.Control().SetStock(1, true, 1); }, 1, "2001-04", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A month, once sent, stays recorded for the player. With one player for all cases, an
        // earlier month would serve the cases that expect none.
        const auto login = LoginWith(NewPlayer());
        ASSERT_TRUE(login);
        player = login->PlayerId().value_or("");
        // Stock and cap belong to the server and outlast the change of player, so both go back to
        // unlimited before each case.
        Control().SetStock(1, false, 0);
        Control().SetPossessionCap(std::nullopt);
        c.arrange(*this);
        EXPECT_EQ(Validate(c.product, c.birthMonth), c.code);
    }
}

TEST_F(PaymentShopTest, ASentBirthMonthIsRecordedAndMakesTheLoginUnderage) {
    const std::string token = NewPlayer();
    const auto first = LoginWith(token);
    ASSERT_TRUE(first);
    EXPECT_FALSE(first->IsUnderage());
    player = first->PlayerId().value_or("");
    EXPECT_EQ(Validate(1), 6);
    EXPECT_EQ(Validate(1, "2012-05"), 1);
    EXPECT_EQ(Control().BirthMonth(player), "2012-05");
    // The limit comes with the answer to the validation and is kept in a static, so it has to be
    // read before the next validation.
    EXPECT_EQ(APIServer::LimitPrice, 5000);
    EXPECT_EQ(Validate(1), 1) << "the recorded month serves the next validation";
    // Whether the player is underage is told by the login, so the recorded month shows there after
    // signing in again.
    const auto again = LoginWith(token);
    ASSERT_TRUE(again);
    EXPECT_TRUE(again->IsUnderage());
}

TEST_F(PaymentShopTest, AMinorsMonthAndPriceAreCheckedAgainstTheLimitOfTheirAge) {
    struct Case {
        const char* birth;
        int spent;
        int product;
        int code;
        int limit;
        int amount;
    };
    const Case cases[] = {
        {"2012-05", 4880, 1, 1, 5000, 120},   // 13: 4880 + 120 is the limit itself
        {"2012-05", 4881, 1, 3, 5000, 120},   // one over
        {"2010-02", 4881, 1, 3, 5000, 120},   // 15
        {"2009-12", 9390, 2, 1, 10000, 610},  // 16 in January 2026: the teen limit
        {"2009-12", 9391, 2, 3, 10000, 610},
        {"2006-01", 9391, 2, 3, 10000, 610},  // 19: the birth month itself is not yet reached
        {"2005-12", 99999, 2, 1, 0, 610},     // 20: no limit
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.birth);
        // Month and spending are overwritten in every round, which lets one player serve all the
        // cases. Spent plus price may equal the limit: 9390 + 610 = 10000 is allowed, 9391 + 610 =
        // 10001 answers 3.
        Control().SetBirthMonth(player, c.birth);
        Control().SetSpending(player, "2026-01", c.spent);
        EXPECT_EQ(Validate(c.product), c.code);
        // The three figures are filled on a refusal as well, and the price asked for is not yet
        // counted as spent.
        EXPECT_EQ(APIServer::MonthPrice, c.spent);
        EXPECT_EQ(APIServer::LimitPrice, c.limit);
        EXPECT_EQ(APIServer::PurchaseAmount, c.amount);
    }
}

TEST_F(PaymentShopTest, AValidReceiptDeliversOnceWithTheDiffAndCountsTheMonthAndStock) {
    ASSERT_NO_FATAL_FAILURE(Allow(player));
    Control().SetStock(1, true, 5);
    const std::string receipt = Receipt("GPA.1", "tok-1");
    EXPECT_EQ(Verify(1, receipt), 1);
    // The player starts with 300 coins, and the pack adds 100.
    EXPECT_EQ(UpdatedCoins(), 400);
    EXPECT_EQ(Control().Deliveries(player).size(), 1u);
    EXPECT_EQ(Control().Spending(player, "2026-01"), 120);
    EXPECT_EQ(Control().Stock(1)->Count, 4);

    // The same order, or the same token under another order: delivered already, nothing more.
    EXPECT_EQ(Verify(1, receipt), 4);
    EXPECT_EQ(Verify(1, Receipt("GPA.2", "tok-1")), 4);
    EXPECT_EQ(Verify(1, Receipt("GPA.1", "tok-2")), 4);
    EXPECT_EQ(Control().Deliveries(player).size(), 1u);
    EXPECT_EQ(Control().Stock(1)->Count, 4);

    // A second purchase adds to what the first granted.
    EXPECT_EQ(Verify(1, Receipt("GPA.3", "tok-3")), 1);
    // 400 + 100. The one validation in Allow() serves this second purchase too: a delivery does
    // not use it up.
    EXPECT_EQ(UpdatedCoins(), 500);
    EXPECT_EQ(Control().Spending(player, "2026-01"), 240);
}

TEST_F(PaymentShopTest, APacksOtherGoodsAreDeliveredWithItsCoins) {
    ASSERT_NO_FATAL_FAILURE(Allow(player));
    // Reads the player's rows from the server on each call, so that the stored state can be
    // compared with the diff the client got.
    const auto stored = [&] {
        return Wamelo::Json::Read<Wamelo::OpenApi::Model::UserDataSet>(Control().PlayerData(player));
    };
    const auto ticketsIn = [](const Wamelo::OpenApi::Model::UserDataSet* set) {
        // -1 stands for no row of ticket 10000, or for no set at all. The callers raise it to 0
        // where they need a quantity.
        int n = -1;
        if (set && set->UserTicket())
            for (const auto& t : *set->UserTicket())
                if (t->TicketId() == 10000) n = t->Quantity();
        return n;
    };
    const auto before = stored();
    const int ticketsBefore = std::max(ticketsIn(&before), 0);
    const int paidBefore = before.User()->front()->PaidZellCoin();
    // The 550 pack: 500 paid and 50 free coins and an express ticket.
    EXPECT_EQ(Verify(2, Receipt("GPA.7", "tok-7", "coin_550")), 1);
    // 300 held before, plus 500 paid and 50 free.
    EXPECT_EQ(UpdatedCoins(), 850) << "the coins come from the pack's coins, not again from its coin row";
    const auto& diff = APIServer::UserDataDiff();
    ASSERT_TRUE(diff);
    // The ticket's row is under Created if the player had none and under Updated otherwise. The
    // side without it gives -1, so the larger value is the right one in both cases.
    const int inDiff = std::max(ticketsIn(diff->Created().get()), ticketsIn(diff->Updated().get()));
    EXPECT_EQ(inDiff, ticketsBefore + 1) << "the diff carries the ticket row";
    const auto after = stored();
    EXPECT_EQ(ticketsIn(&after), ticketsBefore + 1);
    // The 50 free coins do not count as paid, so this number grows by 500 and not by 550.
    EXPECT_EQ(after.User()->front()->PaidZellCoin(), paidBefore + 500);
}

TEST_F(PaymentShopTest, ReceiptsThatDoNotHoldAreRefusedWithoutAGrant) {
    ASSERT_NO_FATAL_FAILURE(Allow(player));
    const std::string good = Receipt("GPA.9", "tok-9");
    struct Case {
        const char* name;
        int product;
        std::string receipt;
        std::optional<std::string> signature;
        int code;
    };
    // Each case spoils one thing. Where the signature is nullopt the text is signed correctly, so
    // the refusal comes from its content. The last case repeats the order and token of earlier
    // ones and still gets 3, not 4: a refused receipt does not count as delivered.
    const Case cases[] = {
        {"signature of another text", 1, good, key.Sign(good + " "), 2},
        {"no signature", 1, good, std::string(), 2},
        {"not base64", 1, good, std::string("!!!!"), 2},
        {"unreadable signed data", 1, "{not json", std::nullopt, 2},
        {"another package", 1, Receipt("GPA.9", "tok-9", "coin_100", 0, "com.other.app"), std::nullopt, 2},
        {"another product's code", 1, Receipt("GPA.9", "tok-9", "coin_550"), std::nullopt, 2},
        {"an unknown product", 99, good, std::nullopt, 2},
        {"pending", 1, Receipt("GPA.9", "tok-9", "coin_100", 4), std::nullopt, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Verify(c.product, c.receipt, c.signature), c.code);
    }
    EXPECT_TRUE(Control().Deliveries(player).empty());
    EXPECT_EQ(Control().Spending(player, "2026-01"), 0);
}

TEST_F(PaymentShopTest, TheStoreKeyIsWrittenOnceAndKeptAcrossRestarts) {
    TestStoreKey other;
    // The call returns the key that is in force, here the first one, and the second key has no
    // effect.
    EXPECT_EQ(server_->TrustStoreKey(other.PublicBase64()), key.PublicBase64());
    RestartServer();
    // The client is pointed at the restarted server's address again before it signs in.
    APIServer::Init(APIServer::WameloServerID::UserDefined, server_->BaseUrl());
    const auto login = LoginWith(NewPlayer());
    ASSERT_TRUE(login);
    // The member player still names the one from SetUp(), so the newly signed-in id is passed
    // instead.
    ASSERT_NO_FATAL_FAILURE(Allow(login->PlayerId().value_or("")));
    EXPECT_EQ(Verify(1, Receipt("GPA.5", "tok-5")), 1) << "the first key still holds";
}

TEST_F(PaymentShopTest, AConnectionDroppedBeforeTheRuleChangesNothingAndAfterItHasDelivered) {
    ASSERT_NO_FATAL_FAILURE(Allow(player));
    const std::string first = Receipt("GPA.7", "tok-7");
    Control().DropNextConnectionBeforeRule("/payment_shop/verify_receipt");
    // VerifyTask() is used here because the fault is the expected result and has to be looked at.
    auto before = VerifyTask(1, first);
    Finish(before);
    EXPECT_TRUE(before.IsFaulted()) << "no answer reached the client";
    EXPECT_TRUE(Control().Deliveries(player).empty());
    // This time the connection drops after the rule has run. The client sees the same fault as
    // before, but the purchase is recorded.
    Control().DropNextConnection("/payment_shop/verify_receipt");
    auto after = VerifyTask(1, first);
    Finish(after);
    EXPECT_TRUE(after.IsFaulted());
    EXPECT_EQ(Control().Deliveries(player).size(), 1u);
    // Sending the receipt again answers 4, which tells the client that the purchase is settled
    // without a second grant.
    EXPECT_EQ(Verify(1, first), 4);
}

TEST_F(PaymentShopTest, AReceiptIsTakenOnlyFromAPlayerTheServerAllowedThatProductBefore) {
    Control().SetBirthMonth(player, "1990-04");
    const std::string receipt = Receipt("GPA.20", "tok-20");
    EXPECT_EQ(Verify(1, receipt), 2) << "no validation yet";
    // An allowance holds for one product: product 2 is allowed here, and the receipt for product 1
    // is still refused.
    ASSERT_EQ(Validate(2), 1);
    EXPECT_EQ(Verify(1, receipt), 2) << "another product was allowed";
    ASSERT_EQ(Validate(1), 1);
    EXPECT_EQ(Verify(1, receipt), 1);
    ASSERT_EQ(Control().Deliveries(player).size(), 1u);

    // Another player sends the buyer's receipt, delivered or not: refused, not "already bought",
    // so that their device does not finish it.
    const auto other = LoginWith(NewPlayer());
    ASSERT_TRUE(other);
    const std::string otherId = other->PlayerId().value_or("");
    Control().SetBirthMonth(otherId, "1990-04");
    const std::string fresh = Receipt("GPA.21", "tok-21");
    EXPECT_EQ(Verify(1, receipt), 2);
    EXPECT_EQ(Verify(1, fresh), 2);
    // A refused validation allows nothing.
    Control().SetStock(1, true, 0);
    ASSERT_EQ(Validate(1), 2);
    EXPECT_EQ(Verify(1, fresh), 2);
    EXPECT_TRUE(Control().Deliveries(otherId).empty());
    // Back to unlimited stock; the count of 0 no longer matters then, and the validation below
    // succeeds.
    Control().SetStock(1, false, 0);
    ASSERT_EQ(Validate(1), 1);
    EXPECT_EQ(Verify(1, fresh), 1);
    EXPECT_EQ(Control().Deliveries(otherId).size(), 1u);
    // The buyer still has the one delivery: the new receipt went to the player who sent it.
    EXPECT_EQ(Control().Deliveries(player).size(), 1u);
}

}  // namespace
}  // namespace devtest
