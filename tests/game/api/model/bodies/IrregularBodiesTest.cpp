// The bodies that depart from the common record shape, the error bodies read from whatever an
// error answer holds, and the constructor checks of the bodies with required references.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "framework/core/Exceptions.h"
#include "game/api/model/bodies/AccountBodies.h"
#include "game/api/model/bodies/HomeBodies.h"
#include "game/api/model/bodies/InventoryBodies.h"
#include "game/api/model/bodies/ShopBodies.h"
#include "game/api/model/bodies/ZellBodies.h"
#include "game/api/model/records/Json.h"

namespace Wamelo::OpenApi::Model {
namespace {

using Status = PostEchoPostRequest::StatusEnum;

// Makes a fresh list on each call, so two bodies built from equal numbers never share a pointer
// and only a comparison of the elements can find them equal.
List<Int> Ints(std::vector<Int> values) { return std::make_shared<std::vector<Int>>(std::move(values)); }

// A home status with no animals at home and every flag and number at 0.
std::string QuietHomeStatus() {
    // The four references must be real objects, because the full constructor refuses null for each
    // of them. Tests take the written text and search or edit it, so they depend on the compact
    // form and on zero values being written.
    return Json::Write(GetHomeStatus200Response(false, false, false, std::make_shared<UserZell>(), false, 0,
                                                std::make_shared<std::vector<Ptr<UserAnimal>>>(),
                                                std::make_shared<UserFoodAnimal>(),
                                                std::make_shared<UserAd>()));
}

// The constructor and ToString go by message then status, while the JSON puts status first. A
// change that lines the three orders up would alter the text that is sent.
TEST(EchoPostRequest, TakesMessageFirstEverywhereButInItsJson) {
    const PostEchoPostRequest request("hi", Status::NUMBER_503);
    EXPECT_EQ(Json::Write(request), R"({"status":503,"message":"hi"})");
    EXPECT_EQ(request.ToString(), "class PostEchoPostRequest {\n  Message: hi\n  Status: NUMBER_503\n}\n");
    // Unset members still get their line in ToString, with nothing after the colon, whereas the
    // JSON below drops their keys altogether.
    EXPECT_EQ(PostEchoPostRequest().ToString(), "class PostEchoPostRequest {\n  Message: \n  Status: \n}\n");
    EXPECT_EQ(Json::Write(PostEchoPostRequest()), "{}");
}

TEST(EchoPostRequest, HashesMessageBeforeStatus) {
    // The seed is 41. An absent message skips its step, but the status step always multiplies by
    // 59 and adds 0 when there is no status: 41 * 59 = 2419. With status 401 the result is 2419 +
    // 401 = 2820.
    EXPECT_EQ(PostEchoPostRequest().GetHashCode(), 2419);
    EXPECT_EQ(PostEchoPostRequest(std::nullopt, Status::NUMBER_401).GetHashCode(), 2820);
    // With a message, the status is folded in last: h = (41 * 59 + hash(message)) * 59 + status.
    const PostEchoPostRequest withStatus("a", Status::NUMBER_200);
    // Without a status the last step adds 0, so this hash is the same product that the other
    // record adds 200 to.
    const PostEchoPostRequest messageOnly("a");
    // The sum is taken on unsigned values because the string hash can be any number: unsigned
    // addition wraps, while an int addition could overflow, which is undefined.
    EXPECT_EQ(static_cast<std::uint32_t>(withStatus.GetHashCode()),
              static_cast<std::uint32_t>(messageOnly.GetHashCode()) + 200u);
}

TEST(EchoPostRequest, ComparesStatusPresence) {
    EXPECT_TRUE(PostEchoPostRequest("m").Equals(PostEchoPostRequest("m")));
    // An absent status differs from a present one even when the messages match, so equality has to
    // look at presence before it looks at the value.
    EXPECT_FALSE(PostEchoPostRequest("m").Equals(PostEchoPostRequest("m", Status::NUMBER_200)));
    EXPECT_TRUE(
        PostEchoPostRequest("m", Status::NUMBER_200).Equals(PostEchoPostRequest("m", Status::NUMBER_200)));
    // Any integer reads, declared or not, and travels back unchanged.
    const auto odd = Json::Read<PostEchoPostRequest>(R"({"status":418})");
    ASSERT_TRUE(odd.Status().has_value());
    // The enum object holds the number itself, here 418, so the cast gives back what was read.
    // Code that switches over a status therefore has to expect values outside the declared names.
    EXPECT_EQ(static_cast<Int>(*odd.Status()), 418);
    EXPECT_EQ(Json::Write(odd), R"({"status":418})");
}

// The optional string has two empty-looking states: no value, which leaves the key out, and a
// value of length zero, which is written as "". Testing for emptiness instead of presence would
// merge them.
TEST(UnlinkRequest, WritesAnEmptyCodeButLeavesOutAMissingOne) {
    EXPECT_EQ(Json::Write(PostDataLinkUnlinkRequest()), "{}");
    EXPECT_EQ(Json::Write(PostDataLinkUnlinkRequest("")), R"({"autherization_code":""})");
}

// The third argument is absent and its key is missing from the text, while the empty strings on
// either side of it are kept. Presence alone decides what is written.
TEST(VerifyReceiptRequest, WritesEmptyStoreValuesAsEmptyStrings) {
    EXPECT_EQ(Json::Write(PostPaymentShopVerifyReceiptRequest(21, "", std::nullopt, "")),
              R"({"product_id":21,"receipt":"","signature":""})");
}

// Both error bodies are read from whatever an error answer carries; a body that is not JSON, or
// not the expected object, fails with the reader's error and never yields a half-read record.
template <class T>
void ExpectReadFailure(const std::string& body, Json::ReadFailure reason) {
    // The helper runs for many bodies, so the trace puts the text being read into the failure
    // message; the line number alone would not tell which one failed.
    SCOPED_TRACE(body);
    // Only the reader's own exception is caught. Any other type leaves the helper and makes
    // GoogleTest fail the test, so a stray parser or library exception cannot pass for a refusal.
    try {
        (void)Json::Read<T>(body);
        ADD_FAILURE() << "read succeeded";
    } catch (const Json::ReadException& e) {
        EXPECT_EQ(e.Reason(), reason) << e.what();
    }
}

TEST(ErrorBodies, NonJsonBodiesFailCleanly) {
    // The list covers no text at all, a page of markup, plain words, an object cut off after a
    // colon, stray bytes before an object, and a complete object followed by one more brace. The
    // last one passes only if the reader checks that nothing follows the value.
    for (const std::string body :
         {"", "<html><body>Service Unavailable</body></html>", "Service Unavailable",
          "{\"code\":1,\"message\":", "\xff\xfe{}", "{\"code\":1,\"message\":\"m\"}}"}) {
        ExpectReadFailure<GetEchoGet400Response>(body, Json::ReadFailure::Malformed);
        ExpectReadFailure<GetEchoGet503Response>(body, Json::ReadFailure::Malformed);
    }
    // This text and the array below are valid JSON, so they are refused for their kind and not as
    // malformed.
    ExpectReadFailure<GetEchoGet503Response>("null", Json::ReadFailure::WrongKind);
    ExpectReadFailure<GetEchoGet503Response>("[1,2]", Json::ReadFailure::WrongKind);
    // A number inside quotes is not converted: the code "1" counts as the wrong kind.
    ExpectReadFailure<GetEchoGet400Response>(R"({"code":"1","message":"m"})", Json::ReadFailure::WrongKind);
    // Here the code is present and the message is missing; the next case is the other way round.
    // Together they show that both members are required.
    ExpectReadFailure<GetEchoGet400Response>(R"({"code":401})", Json::ReadFailure::MissingMember);
    ExpectReadFailure<GetEchoGet503Response>(R"({"message":"m"})", Json::ReadFailure::MissingMember);
    // Empty text is the one input on which the two entry points part: Read throws Malformed for
    // it, as the loop above checks, while ReadNullable answers a null pointer.
    EXPECT_EQ(Json::ReadNullable<GetEchoGet503Response>(""), nullptr);
}

// Only the code and the message are required in this body. Absent translations come back as no
// value, not as empty strings, so a caller can tell that it has to fall back to the message.
TEST(ErrorBodies, MaintenanceNoticeWithoutTranslationsReadsThemAsNull) {
    const auto body = Json::Read<GetEchoGet503Response>(R"({"code":1,"message":"maintenance"})");
    EXPECT_EQ(body.Code(), 1);
    EXPECT_EQ(body.Message(), "maintenance");
    EXPECT_FALSE(body.MessageEn().has_value());
    EXPECT_FALSE(body.MessageTw().has_value());
}

// Equality takes the class into account. The first pair holds the same code and message, and the
// comparison is made from both sides so that neither class accepts the other.
TEST(ErrorBodies, SameShapeUnderAnotherClassIsNotEqual) {
    const GetAccountToken400Response token(401, "m");
    const GetEchoGet400Response echo(401, "m");
    EXPECT_FALSE(token.Equals(echo));
    EXPECT_FALSE(echo.Equals(token));
    EXPECT_TRUE(echo.Equals(GetEchoGet400Response(401, "m")));
    EXPECT_FALSE(PostAlbumDelete200Response(1).Equals(PostAlbumSetFavorite200Response(1)));
    // Even two default-made records of different classes must stay unequal.
    EXPECT_FALSE(Gift().Equals(UserGift()));
}

// Times that travel in 32 bits refuse a value beyond that range; the 64-bit stock end keeps it.
TEST(WireTimes, ThirtyTwoBitTimesRefuseLargerValues) {
    // 4294967296 is 2^32, whose low 32 bits are all 0. Cutting it down would silently give a login
    // time of 0, so the reader has to refuse it.
    ExpectReadFailure<LinkedUser>(R"({"player_id":"p","zell_coin":0,"login_time":4294967296})",
                                  Json::ReadFailure::WrongKind);
    // The largest value that a signed 32-bit integer holds is still accepted, which fixes the
    // limit exactly.
    EXPECT_EQ(
        Json::Read<LinkedUser>(R"({"player_id":"p","zell_coin":0,"login_time":2147483647})").LoginTime(),
        2147483647);
    const std::string home = QuietHomeStatus();
    const std::string key = "\"flash_sale_end_time\":0";
    std::string late = home;
    // 2147483648 is one more than that limit. If the key were not in the text, find would give
    // npos and replace would throw, so the test cannot go on with unedited text.
    late.replace(late.find(key), key.size(), "\"flash_sale_end_time\":2147483648");
    ExpectReadFailure<GetHomeStatus200Response>(late, Json::ReadFailure::WrongKind);

    // 4294967297 is 2^32 + 1. A reader that narrowed it would get 1, which is the end time of the
    // second record, and the two would then compare equal.
    const auto a = Json::Read<ShopProductStock>(
        R"({"product_id":1,"limited":false,"stock_count":0,"is_flash_sale":true,"flash_sale_end_time":4294967297})");
    const auto b = Json::Read<ShopProductStock>(
        R"({"product_id":1,"limited":false,"stock_count":0,"is_flash_sale":true,"flash_sale_end_time":1})");
    EXPECT_EQ(a.FlashSaleEndTime(), 4294967297LL);
    EXPECT_FALSE(a.Equals(b));  // differs only above the low 32 bits
}

TEST(HomeStatus, EmptyAnimalListReadsAsAnEmptyListNotNull) {
    const std::string home = QuietHomeStatus();
    // Makes sure that the text really holds an empty list; if the writer left the key out, the
    // rest would test something else.
    ASSERT_NE(home.find(R"("user_animal":[])"), std::string::npos);
    const auto read = Json::Read<GetHomeStatus200Response>(home);
    // The fatal form of the check is needed because the next line dereferences the list.
    ASSERT_NE(read.UserAnimal(), nullptr);
    EXPECT_TRUE(read.UserAnimal()->empty());
}

TEST(AlbumBodies, PhotoIdOrderMatters) {
    const PostAlbumSetFavoriteRequest a(Ints({1, 2}), true);
    // Each side has its own list object, so this holds only when elements are compared. The hash
    // below has to follow the same rule.
    EXPECT_TRUE(a.Equals(PostAlbumSetFavoriteRequest(Ints({1, 2}), true)));
    EXPECT_EQ(a.GetHashCode(), PostAlbumSetFavoriteRequest(Ints({1, 2}), true).GetHashCode());
    // The same two ids in the other order make a different request, so the list is compared as a
    // sequence and not as a set.
    EXPECT_FALSE(a.Equals(PostAlbumSetFavoriteRequest(Ints({2, 1}), true)));
    EXPECT_FALSE(a.Equals(PostAlbumSetFavoriteRequest(Ints({1, 2}), false)));
}

TEST(AdvertisementReward, ComparesRewardsAndDiffByValue) {
    // Builds the whole answer anew on each call: rewards, list and diff are all separate objects,
    // and equality between two results cannot come from shared pointers.
    const auto watch = [](std::vector<Int> quantities, bool withDiff) {
        auto items = std::make_shared<std::vector<Ptr<RewardItem>>>();
        for (Int q : quantities) items->push_back(std::make_shared<RewardItem>(2, 10001, q));
        // Without a diff the reference is null; with one, its three sets are present but
        // default-made. The two states must not compare equal.
        auto diff = withDiff ? std::make_shared<UserDataDiff>(std::make_shared<UserDataSet>(),
                                                              std::make_shared<UserDataSet>(),
                                                              std::make_shared<UserDataSet>())
                             : nullptr;
        return PostCommercialWatch200Response(1, items, diff);
    };
    EXPECT_TRUE(watch({1, 2}, true).Equals(watch({1, 2}, true)));
    EXPECT_EQ(watch({1, 2}, true).GetHashCode(), watch({1, 2}, true).GetHashCode());
    EXPECT_FALSE(watch({1, 2}, true).Equals(watch({2, 1}, true)));
    EXPECT_FALSE(watch({1, 2}, true).Equals(watch({1, 2}, false)));
    // An empty reward list is not the same as no list. The diff comes from another call and equals
    // the first by value, so only the list can make the difference.
    EXPECT_FALSE(
        watch({}, true).Equals(PostCommercialWatch200Response(1, nullptr, watch({}, true).UserDataDiff())));
}

TEST(MissionPlaceholder, DefaultMissionPrintsNothingForItsReferences) {
    const Mission empty;
    EXPECT_EQ(empty.Type(), 0);
    EXPECT_EQ(empty.Entries(), nullptr);
    // Null references, here the name and the entries, print as nothing after the colon, while the
    // numbers print as 0.
    EXPECT_EQ(
        empty.ToString(),
        "class Mission {\n  Id: 0\n  Name: \n  Type: 0\n  StartTime: 0\n  EndTime: 0\n  Entries: \n}\n");
}

// Answers that leave out every optional member at once, and a diff that lacks one of its sets.
TEST(SparseAnswers, AbsentOptionalMembersReadAsDefaultsAndAnIncompleteDiffFails) {
    // Only the result code is in the text; the three amounts fall back to 0 without an error.
    const auto validate = Json::Read<PostPaymentShopValidate200Response>(R"({"result_code":6})");
    EXPECT_EQ(validate.ResultCode(), 6);
    EXPECT_EQ(validate.PurchaseAmount(), 0);
    EXPECT_EQ(validate.LimitPrice(), 0);
    EXPECT_EQ(validate.MonthPrice(), 0);

    const auto login = Json::Read<PostAccountLogin200Response>(R"({"result_code":1,"token":"t"})");
    EXPECT_FALSE(login.IsUnderage());
    EXPECT_FALSE(login.AgreementRequired());
    EXPECT_FALSE(login.HasPresent());
    EXPECT_EQ(login.UserDataSet(), nullptr);
    // The flags were absent from the text and are still written as false, but the null data set is
    // left out. Reading and writing back a sparse answer can therefore add keys.
    EXPECT_EQ(
        Json::Write(login),
        R"({"result_code":1,"token":"t","is_underage":false,"agreement_required":false,"has_present":false})");

    // A diff that is missing as a whole is allowed and reads as null. Once it is present, as in
    // the next case, all of its sets are required.
    EXPECT_EQ(Json::Read<PostExchangeShopPurchase200Response>(R"({"result_code":1})").UserDataDiff(),
              nullptr);
    try {
        (void)Json::Read<PostHomePutFood200Response>(
            R"({"result_code":1,"user_data_diff":{"created":{},"updated":{}}})");
        ADD_FAILURE() << "read succeeded";
    } catch (const Json::ReadException& e) {
        // The error tells two things apart: the message names the missing key in quotes, and the
        // path names the member in which it was looked for.
        EXPECT_EQ(e.Reason(), Json::ReadFailure::MissingMember);
        EXPECT_NE(std::string(e.what()).find("'removed'"), std::string::npos) << e.what();
        EXPECT_EQ(e.Path(), "user_data_diff");
    }
}

// A body whose only member is a null list hashes to the seed alone.
TEST(BodyHashes, NullReferencesAddNothing) {
    // A null list skips its step entirely, so the seed of 41 is not even multiplied.
    EXPECT_EQ(PostExchangeShopProducts200Response().GetHashCode(), 41);
    EXPECT_EQ(PostAchievementUnlockRequest().GetHashCode(), 41);
    // An empty list is an object and does take part in the hash, which keeps it apart from a null
    // one.
    EXPECT_NE(PostAchievementUnlockRequest(Ints({})).GetHashCode(), 41);
}

// The full constructors refuse the first null required reference, in member order.
TEST(FullConstructors, RefuseTheFirstNullRequiredReference) {
    // Each row pairs a call with the parameter it must name. Where several references are null the
    // first one counts: with both URLs absent the error names masterDataUrl, and with "m" given
    // first it moves on to assetCatalogUrl. The home status rows fill in one more reference each
    // time; trailing arguments that a row leaves off default to null and are refused in the same
    // way.
    const std::vector<std::pair<std::function<void()>, std::string>> cases = {
        {[] { (void)GetMetadata200Response(std::nullopt, std::nullopt); }, "masterDataUrl"},
        {[] { (void)GetMetadata200Response("m", std::nullopt); }, "assetCatalogUrl"},
        {[] { (void)PostDataLinkLinkRequest(std::nullopt); }, "autherizationCode"},
        {[] { (void)PostDataLinkOverwriteRequest(2, std::nullopt); }, "linkToken"},
        {[] { (void)GetEchoGet503Response(1, std::nullopt, "en", "tw"); }, "message"},
        {[] { (void)PostAccountLoginRequest(std::nullopt, true); }, "token"},
        {[] { (void)LinkedUser(std::nullopt, 1, 2); }, "playerId"},
        {[] { (void)GetHomeStatus200Response(true, true, true, nullptr, true, 1, nullptr); }, "userZell"},
        {[] {
             (void)GetHomeStatus200Response(true, true, true, std::make_shared<UserZell>(), true, 1, nullptr);
         },
         "userAnimal"},
        {[] {
             (void)GetHomeStatus200Response(true, true, true, std::make_shared<UserZell>(), true, 1,
                                            std::make_shared<std::vector<Ptr<UserAnimal>>>(), nullptr,
                                            std::make_shared<UserAd>());
         },
         "userFoodAnimal"},
        {[] {
             (void)GetHomeStatus200Response(true, true, true, std::make_shared<UserZell>(), true, 1,
                                            std::make_shared<std::vector<Ptr<UserAnimal>>>(),
                                            std::make_shared<UserFoodAnimal>());
         },
         "userAd"},
        {[] { (void)LoginBonusItem(1, 2, 3, 4, 5, std::nullopt); }, "rankText"},
        {[] { (void)Mission(1, "n", 1, 0, 0, nullptr); }, "entries"},
        {[] { (void)Gift(1, std::nullopt, std::nullopt); }, "name"},
        {[] { (void)GetGiftList200Response(nullptr); }, "gifts"},
        {[] { (void)GetMissionStatus200Response(nullptr); }, "missions"},
        {[] { (void)PostZellGoRequest(nullptr, nullptr); }, "baggageItems"},
        {[] { (void)PostZellGoRequest(Ints({}), nullptr); }, "featureItems"},
        {[] { (void)Consumed(Ints({}), nullptr); }, "featureItems"},
        {[] { (void)PostAlbumDeleteRequest(nullptr); }, "photoIds"},
        {[] { (void)PostAlbumSetFavoriteRequest(nullptr, true); }, "photoIds"},
        {[] { (void)PostAlbumDestinationStatus200Response(nullptr, nullptr); }, "zellArea"},
        {[] {
             (void)PostAlbumDestinationStatus200Response(
                 std::make_shared<ZellArea>(), std::make_shared<ZellDestination>(),
                 std::make_shared<UserZellDestination>(),
                 std::make_shared<std::vector<Ptr<PostAlbumDestinationStatus200ResponseBaggageItemsInner>>>(),
                 std::make_shared<
                     std::vector<Ptr<PostAlbumDestinationStatus200ResponseFeatureItemsInner>>>());
         },
         "accessory"},
        {[] { (void)PostAlbumDestinationStatus200ResponseBaggageItemsInner(nullptr, 1); }, "baggageItem"},
        {[] { (void)PostAlbumDestinationStatus200ResponseFeatureItemsInner(nullptr, 1); }, "featureItem"},
        {[] { (void)PostAchievementUnlockRequest(nullptr); }, "achievementIds"},
        {[] { (void)PostExchangeShopProducts200Response(nullptr); }, "products"},
        {[] { (void)PostPaymentShopProducts200Response(nullptr, true, "x"); }, "products"},
    };
    for (const auto& [construct, parameter] : cases) {
        SCOPED_TRACE(parameter);
        try {
            construct();
            ADD_FAILURE() << "constructed";
        } catch (const Pallex::ArgumentNullException& e) {
            // ParamName carries a whole sentence and not just the name. Its start and end are
            // checked, and the class name between them is left open.
            EXPECT_TRUE(e.ParamName().starts_with(parameter + " is a required property for "))
                << e.ParamName();
            EXPECT_TRUE(e.ParamName().ends_with(" and cannot be null")) << e.ParamName();
        }
    }
}

TEST(FullConstructors, AcceptNullOptionalReferencesAndEmptyLists) {
    // Every reference passed as null here is optional, so the constructor must not apply the check
    // for required ones to it.
    EXPECT_NO_THROW(PostAccountLogin200Response(1, std::nullopt, std::nullopt, std::nullopt, false, false,
                                                false, std::nullopt, nullptr));
    EXPECT_NO_THROW(PostZellResult200Response(1, false, nullptr, nullptr, nullptr, nullptr));
    // A required list may be empty, since only null is refused, and it is written as [] so that
    // the key stays in the request.
    EXPECT_EQ(Json::Write(PostAchievementUnlockRequest(Ints({}))), R"({"achievement_ids":[]})");
    // The flag and the number are at false and 0 and are written all the same.
    EXPECT_EQ(Json::Write(PostZellGoRequest(Ints({}), Ints({}), false, 0)),
              R"({"baggage_items":[],"feature_items":[],"use_skip_ticket":false,"zell_time":0})");
}

}  // namespace
}  // namespace Wamelo::OpenApi::Model
