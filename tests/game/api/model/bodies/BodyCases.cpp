#include "tests/game/api/model/bodies/BodyCases.h"

#include "game/api/model/bodies/AccountBodies.h"
#include "game/api/model/bodies/HomeBodies.h"
#include "game/api/model/bodies/InventoryBodies.h"
#include "game/api/model/bodies/ShopBodies.h"
#include "game/api/model/bodies/ZellBodies.h"
#include "game/api/model/records/Json.h"

namespace Wamelo::Testing {
namespace {

namespace M = Wamelo::OpenApi::Model;

template <class T, class Build>
BodyCase Case(std::string sample, std::string defaults, Build build,
              std::vector<std::string> alwaysWritten = {}) {
    BodyCase c;
    c.className = std::string(T::ClassName);
    c.contractName = std::string(T::ContractName);
    c.sample = std::move(sample);
    c.defaults = std::move(defaults);
    c.alwaysWritten = std::move(alwaysWritten);
    c.writeBuilt = [build] { return Json::Write<T>(build()); };
    c.roundTrip = [](std::string_view text) { return Json::Write(Json::Read<T>(text)); };
    c.writeDefault = [] { return Json::Write(T{}); };
    c.readAndCompare = [](std::string_view a, std::string_view b, int& hashA, int& hashB) {
        const T first = Json::Read<T>(a);
        const T second = Json::Read<T>(b);
        hashA = first.GetHashCode();
        hashB = second.GetHashCode();
        return first.Equals(second);
    };
    return c;
}

// Nested records of other tables, at their defaults: what matters here is where they stand.
template <class R>
std::string J() {
    return Json::Write(R{});
}
template <class R>
std::shared_ptr<R> P() {
    return std::make_shared<R>();
}
template <class R>
M::List<R> L(std::size_t n) {
    auto list = std::make_shared<std::vector<std::shared_ptr<R>>>();
    for (std::size_t i = 0; i < n; ++i) list->push_back(std::make_shared<R>());
    return list;
}
M::List<M::Int> Ints(std::vector<M::Int> values) {
    return std::make_shared<std::vector<M::Int>>(std::move(values));
}

const std::string kDiff = R"({"created":{},"updated":{},"removed":{}})";
std::shared_ptr<M::UserDataDiff> Diff() {
    return std::make_shared<M::UserDataDiff>(P<M::UserDataSet>(), P<M::UserDataSet>(), P<M::UserDataSet>());
}

std::vector<BodyCase> AccountCases() {
    using namespace M;
    return {
        Case<GetAccountToken200Response>(R"({"result_code":1,"token":"tmp"})", R"({"result_code":0})",
                                         [] { return GetAccountToken200Response(1, "tmp"); }),
        Case<GetAccountToken400Response>(R"({"code":4,"message":"bad"})", R"({"code":0,"message":null})",
                                         [] { return GetAccountToken400Response(4, "bad"); }),
        Case<GetAccountToken503Response>(R"({"code":1,"message":"ja","message_en":"en","message_tw":"tw"})",
                                         R"({"code":0,"message":null})",
                                         [] { return GetAccountToken503Response(1, "ja", "en", "tw"); }),
        Case<PostAccountCreateRequest>(R"({"token":"tmp","locale_id":2})", R"({"token":null,"locale_id":0})",
                                       [] { return PostAccountCreateRequest("tmp", 2); }),
        Case<PostAccountCreate200Response>(R"({"result_code":1,"token":"login"})", R"({"result_code":0})",
                                           [] { return PostAccountCreate200Response(1, "login"); }),
        Case<PostAccountLoginRequest>(
            R"({"token":"login","update_agreement":true})", R"({"token":null,"update_agreement":false})",
            [] { return PostAccountLoginRequest("login", true); }, {"update_agreement"}),
        Case<PostAccountLogin200Response>(
            R"({"result_code":1,"token":"session","player_id":"p1","invite_code":"inv","is_underage":true,)"
            R"("agreement_required":true,"has_present":true,"country":"JP","user_data_set":{}})",
            R"({"result_code":0,"is_underage":false,"agreement_required":false,"has_present":false})",
            [] {
                return PostAccountLogin200Response(1, "session", "p1", "inv", true, true, true, "JP",
                                                   P<M::UserDataSet>());
            },
            {"is_underage", "agreement_required", "has_present"}),
        Case<PostAccountChangeLocaleRequest>(R"({"locale_id":3})", R"({"locale_id":0})",
                                             [] { return PostAccountChangeLocaleRequest(3); }),
        Case<PostAccountChangeLocale200Response>(
            R"({"result_code":1,"user_data_diff":)" + kDiff + "}", R"({"result_code":0})",
            [] { return PostAccountChangeLocale200Response(1, Diff()); }),
        Case<PostAccountDelete200Response>(R"({"result_code":1})", R"({"result_code":0})",
                                           [] { return PostAccountDelete200Response(1); }),
        Case<PostDataLinkLinkRequest>(R"({"autherization_code":"code"})", R"({"autherization_code":null})",
                                      [] { return PostDataLinkLinkRequest("code"); }),
        Case<PostDataLinkLink200Response>(
            R"({"result_code":3,"link_token":"lt","linked_user":{"player_id":"p2","zell_coin":5,"login_time":1700000000},)"
            R"("user_data_diff":)" +
                kDiff + "}",
            R"({"result_code":0})",
            [] {
                return PostDataLinkLink200Response(3, "lt", std::make_shared<LinkedUser>("p2", 5, 1700000000),
                                                   Diff());
            }),
        Case<LinkedUser>(R"({"player_id":"p2","zell_coin":5,"login_time":1700000000})",
                         R"({"player_id":null,"zell_coin":0,"login_time":0})",
                         [] { return LinkedUser("p2", 5, 1700000000); }),
        Case<PostDataLinkLogin200Response>(R"({"result_code":1,"token":"login"})", R"({"result_code":0})",
                                           [] { return PostDataLinkLogin200Response(1, "login"); }),
        Case<PostDataLinkOverwriteRequest>(R"({"link_type":2,"link_token":"lt"})",
                                           R"({"link_type":0,"link_token":null})",
                                           [] { return PostDataLinkOverwriteRequest(2, "lt"); }),
        Case<PostDataLinkOverwrite200Response>(
            R"({"result_code":1,"token":"login","user_data_diff":)" + kDiff + "}", R"({"result_code":0})",
            [] { return PostDataLinkOverwrite200Response(1, "login", Diff()); }),
        Case<PostDataLinkUnlinkRequest>(R"({"autherization_code":"code"})", "{}",
                                        [] { return PostDataLinkUnlinkRequest("code"); }),
        Case<PostDataLinkUnlink200Response>(R"({"result_code":2,"user_data_diff":)" + kDiff + "}",
                                            R"({"result_code":0})",
                                            [] { return PostDataLinkUnlink200Response(2, Diff()); }),
        Case<GetMetadata200Response>(R"({"master_data_url":"https://m","asset_catalog_url":"https://a"})",
                                     R"({"master_data_url":null,"asset_catalog_url":null})",
                                     [] { return GetMetadata200Response("https://m", "https://a"); }),
        Case<GetServiceStatus200Response>(R"({"status":1})", R"({"status":0})",
                                          [] { return GetServiceStatus200Response(1); }),
        Case<GetEchoGet200Response>(R"({"message":"echo"})", R"({"message":null})",
                                    [] { return GetEchoGet200Response("echo"); }),
        Case<GetEchoGet400Response>(R"({"code":4,"message":"bad"})", R"({"code":0,"message":null})",
                                    [] { return GetEchoGet400Response(4, "bad"); }),
        Case<GetEchoGet503Response>(R"({"code":1,"message":"ja","message_en":"en","message_tw":"tw"})",
                                    R"({"code":0,"message":null})",
                                    [] { return GetEchoGet503Response(1, "ja", "en", "tw"); }),
        Case<PostEchoPostRequest>(
            R"({"status":401,"message":"hi"})", "{}",
            [] { return PostEchoPostRequest("hi", PostEchoPostRequest::StatusEnum::NUMBER_401); }),
        Case<PostInvitationAcceptRequest>(R"({"invitation_code":"friend"})", R"({"invitation_code":null})",
                                          [] { return PostInvitationAcceptRequest("friend"); }),
        Case<PostInvitationAccept200Response>(R"({"result_code":1})", R"({"result_code":0})",
                                              [] { return PostInvitationAccept200Response(1); }),
    };
}

std::vector<BodyCase> HomeCases() {
    using namespace M;
    const std::string reward = R"({"item_type":3,"item_id":7,"item_quantity":2})";
    return {
        Case<GetHomeStatus200Response>(
            R"({"enable_animal_reward":true,"enable_food_reward":true,"enable_login_bonus":true,"user_zell":)" +
                J<M::UserZell>() +
                R"(,"has_flash_sale":true,"flash_sale_end_time":1700000000,"user_animal":[)" +
                J<M::UserAnimal>() + R"(],"user_food_animal":)" + J<M::UserFoodAnimal>() + R"(,"user_ad":)" +
                J<M::UserAd>() + R"(,"enable_sns_home":true,"enable_sns_zell":true,"force_news":12})",
            R"({"enable_animal_reward":false,"enable_food_reward":false,"enable_login_bonus":false,"user_zell":null,)"
            R"("has_flash_sale":false,"flash_sale_end_time":0,"user_animal":null,"user_food_animal":null,)"
            R"("user_ad":null,"enable_sns_home":false,"enable_sns_zell":false,"force_news":0})",
            [] {
                return GetHomeStatus200Response(true, true, true, P<M::UserZell>(), true, 1700000000,
                                                L<M::UserAnimal>(1), P<M::UserFoodAnimal>(), P<M::UserAd>(),
                                                true, true, 12);
            }),
        Case<PostHomeAcceptCharacterRewardRequest>(R"({"type":1,"slot":3})", R"({"type":0})",
                                                   [] { return PostHomeAcceptCharacterRewardRequest(1, 3); }),
        Case<PostAcceptSnsRewardRequest>(R"({"type":2})", R"({"type":0})",
                                         [] { return PostAcceptSnsRewardRequest(2); }),
        Case<PostHomeAcceptCharacterReward200Response>(
            R"({"result_code":1,"items":[)" + reward + R"(],"user_data_diff":)" + kDiff + "}",
            R"({"result_code":0})",
            [] {
                auto items = L<M::RewardItem>(0);
                items->push_back(std::make_shared<RewardItem>(3, 7, 2));
                return PostHomeAcceptCharacterReward200Response(1, items, Diff());
            }),
        Case<PostHomePutFoodRequest>(R"({"food_id":40})", R"({"food_id":0})",
                                     [] { return PostHomePutFoodRequest(40); }),
        Case<PostHomePutFood200Response>(R"({"result_code":1,"user_data_diff":)" + kDiff + "}",
                                         R"({"result_code":0})",
                                         [] { return PostHomePutFood200Response(1, Diff()); }),
        Case<GetGiftList200Response>(R"({"gifts":[)" + J<M::UserGift>() + "," + J<M::UserGift>() + "]}",
                                     R"({"gifts":null})",
                                     [] { return GetGiftList200Response(L<M::UserGift>(2)); }),
        Case<PostGiftsAcceptRequest>(R"({"type":2,"gift_id":99})", R"({"type":0,"gift_id":0})",
                                     [] { return PostGiftsAcceptRequest(2, 99); }),
        Case<PostGiftsAccept200Response>(R"({"result_code":1,"user_data_diff":)" + kDiff + "}",
                                         R"({"result_code":0})",
                                         [] { return PostGiftsAccept200Response(1, Diff()); }),
        Case<Gift>(R"({"id":1,"name":"n","description":"d","item_type":4,"item_id":5,"item_quantity":6,)"
                   R"("start_time":4102444800,"end_time":4102444900})",
                   R"({"id":0,"name":null,"description":null,"item_type":0,"item_id":0,"item_quantity":0,)"
                   R"("start_time":0,"end_time":0})",
                   [] { return Gift(1, "n", "d", 4, 5, 6, 4102444800, 4102444900); }),
        Case<PostLoginBonusReceiveRequest>(R"({"ad_watched":true})", R"({"ad_watched":false})",
                                           [] { return PostLoginBonusReceiveRequest(true); }),
        Case<PostLoginBonusReceive200Response>(
            R"({"result_code":1,"enable_ad":true,"login_bonus_item":{"id":1,"item_type":6,"item_id":2,)"
            R"("item_quantity":100,"rank":3,"rank_text":"big"},"user_data_diff":)" +
                kDiff + "}",
            R"({"result_code":0,"enable_ad":false})",
            [] {
                return PostLoginBonusReceive200Response(
                    1, true, std::make_shared<LoginBonusItem>(1, 6, 2, 100, 3, "big"), Diff());
            },
            {"enable_ad"}),
        Case<LoginBonusItem>(
            R"({"id":1,"item_type":6,"item_id":2,"item_quantity":100,"rank":3,"rank_text":"big"})",
            R"({"id":0,"item_type":0,"item_id":0,"item_quantity":0,"rank":0,"rank_text":null})",
            [] { return LoginBonusItem(1, 6, 2, 100, 3, "big"); }),
        Case<GetMissionStatus200Response>(
            R"({"missions":[{"id":10002,"name":"start","type":1,"start_time":1,"end_time":2,"entries":[]}]})",
            R"({"missions":null})",
            [] {
                auto missions = L<M::Mission>(0);
                missions->push_back(
                    std::make_shared<Mission>(10002, "start", 1, 1, 2, L<M::UserMissionAction>(0)));
                return GetMissionStatus200Response(missions);
            }),
        Case<Mission>(
            R"({"id":3,"name":"daily","type":2,"start_time":4102444800,"end_time":4102444900,"entries":[)" +
                J<M::UserMissionAction>() + "]}",
            R"({"id":0,"name":null,"type":0,"start_time":0,"end_time":0,"entries":null})",
            [] { return Mission(3, "daily", 2, 4102444800, 4102444900, L<M::UserMissionAction>(1)); }),
        Case<PostMissionReceiveRequest>(R"({"id":7})", "{}", [] { return PostMissionReceiveRequest(7); }),
        Case<PostMissionReceive200Response>(
            R"({"result_code":1,"flash_payment_product_ids":[5,6],"user_data_diff":)" + kDiff + "}",
            R"({"result_code":0})",
            [] {
                return PostMissionReceive200Response(1, Ints({5, 6}), Diff());
            }),
    };
}

std::vector<BodyCase> ZellCases() {
    using namespace M;
    using BaggageInner = PostAlbumDestinationStatus200ResponseBaggageItemsInner;
    using FeatureInner = PostAlbumDestinationStatus200ResponseFeatureItemsInner;
    const std::string baggageInner = R"({"baggage_item":)" + J<M::UserBaggageItem>() + R"(,"quantity":2})";
    const std::string featureInner = R"({"feature_item":)" + J<M::FeatureItem>() + R"(,"quantity":3})";
    return {
        Case<PostZellGoRequest>(
            R"({"baggage_items":[1],"feature_items":[2,3],"use_skip_ticket":true,"zell_time":120})",
            R"({"baggage_items":null,"feature_items":null,"use_skip_ticket":false,"zell_time":0})",
            [] {
                return PostZellGoRequest(Ints({1}), Ints({2, 3}), true, 120);
            }),
        Case<PostZellSkip200Response>(R"({"result_code":1,"user_data_diff":)" + kDiff + "}",
                                      R"({"result_code":0})",
                                      [] { return PostZellSkip200Response(1, Diff()); }),
        Case<PostZellResult200Response>(
            R"({"result_code":1,"is_new_destination":true,"items":[{"item_type":7,"item_quantity":30}],"user_photo":)" +
                J<M::UserPhoto>() +
                R"(,"consumed":{"baggage_items":[1],"feature_items":[],"use_ticket":true},"user_data_diff":)" +
                kDiff + "}",
            R"({"result_code":0,"is_new_destination":false})",
            [] {
                auto items = L<M::RewardItem>(0);
                items->push_back(std::make_shared<RewardItem>(7, 0, 30));
                return PostZellResult200Response(1, true, items, P<M::UserPhoto>(),
                                                 std::make_shared<Consumed>(Ints({1}), Ints({}), true),
                                                 Diff());
            },
            {"is_new_destination"}),
        Case<RewardItem>(R"({"item_type":3,"item_id":7,"item_quantity":2})",
                         R"({"item_type":0,"item_quantity":0})", [] { return RewardItem(3, 7, 2); }),
        Case<Consumed>(R"({"baggage_items":[1],"feature_items":[2],"use_ticket":true})",
                       R"({"baggage_items":null,"feature_items":null,"use_ticket":false})",
                       [] { return Consumed(Ints({1}), Ints({2}), true); }),
        Case<PostAlbumDeleteRequest>(R"({"photo_ids":[4,5]})", R"({"photo_ids":null})",
                                     [] {
                                         return PostAlbumDeleteRequest(Ints({4, 5}));
                                     }),
        Case<PostAlbumDelete200Response>(R"({"result_code":1,"user_data_diff":)" + kDiff + "}",
                                         R"({"result_code":0})",
                                         [] { return PostAlbumDelete200Response(1, Diff()); }),
        Case<PostAlbumExtendCapacityRequest>(R"({"use_skip_ticket":true})", R"({"use_skip_ticket":false})",
                                             [] { return PostAlbumExtendCapacityRequest(true); }),
        Case<PostAlbumSetFavoriteRequest>(R"({"photo_ids":[4],"is_favorite":true})",
                                          R"({"photo_ids":null,"is_favorite":false})",
                                          [] { return PostAlbumSetFavoriteRequest(Ints({4}), true); }),
        Case<PostAlbumSetFavoriteRequest1>(R"({"photo_id":4,"is_pinned":true})",
                                           R"({"photo_id":0,"is_pinned":false})",
                                           [] { return PostAlbumSetFavoriteRequest1(4, true); }),
        Case<PostAlbumSetFavorite200Response>(R"({"result_code":1,"user_data_diff":)" + kDiff + "}",
                                              R"({"result_code":0})",
                                              [] { return PostAlbumSetFavorite200Response(1, Diff()); }),
        Case<PostAlbumUnlockHintRequest>(R"({"zell_destination_id":8,"type":2,"use_skip_ticket":true})",
                                         R"({"zell_destination_id":0,"type":0,"use_skip_ticket":false})",
                                         [] { return PostAlbumUnlockHintRequest(8, 2, true); }),
        Case<PostAlbumDestinationStatusRequest>(R"({"zell_destination_id":8})",
                                                R"({"zell_destination_id":0})",
                                                [] { return PostAlbumDestinationStatusRequest(8); }),
        Case<PostAlbumDestinationStatus200Response>(
            R"({"zell_area":)" + J<M::ZellArea>() + R"(,"zell_destination":)" + J<M::ZellDestination>() +
                R"(,"user_zell_destination":)" + J<M::UserZellDestination>() + R"(,"baggage_items":[)" +
                baggageInner + R"(],"feature_items":[)" + featureInner + R"(],"accessory":)" +
                J<M::Accessory>() + R"(,"user_accessory":)" + J<M::UserAccessory>() +
                R"(,"remake_accessory":)" + J<M::Accessory>() + R"(,"user_remake_accessory":)" +
                J<M::UserAccessory>() + "}",
            R"({"zell_area":null,"zell_destination":null,"user_zell_destination":null,"baggage_items":null,)"
            R"("feature_items":null,"accessory":null})",
            [] {
                auto baggage = L<BaggageInner>(0);
                baggage->push_back(std::make_shared<BaggageInner>(P<M::UserBaggageItem>(), 2));
                auto features = L<FeatureInner>(0);
                features->push_back(std::make_shared<FeatureInner>(P<M::FeatureItem>(), 3));
                return PostAlbumDestinationStatus200Response(
                    P<M::ZellArea>(), P<M::ZellDestination>(), P<M::UserZellDestination>(), baggage, features,
                    P<M::Accessory>(), P<M::UserAccessory>(), P<M::Accessory>(), P<M::UserAccessory>());
            }),
        Case<BaggageInner>(baggageInner, R"({"baggage_item":null,"quantity":0})",
                           [] { return BaggageInner(P<M::UserBaggageItem>(), 2); }),
        Case<FeatureInner>(featureInner, R"({"feature_item":null,"quantity":0})",
                           [] { return FeatureInner(P<M::FeatureItem>(), 3); }),
    };
}

std::vector<BodyCase> InventoryCases() {
    using namespace M;
    return {
        Case<PostAccessoryReinforceRequest>(R"({"accessory_id":11})", R"({"accessory_id":0})",
                                            [] { return PostAccessoryReinforceRequest(11); }),
        Case<PostAccessoryReinforce200Response>(R"({"result_code":1,"user_data_diff":)" + kDiff + "}",
                                                R"({"result_code":0})",
                                                [] { return PostAccessoryReinforce200Response(1, Diff()); }),
        Case<PostAccessorySellRequest>(R"({"accessory_id":11,"quantity":2})",
                                       R"({"accessory_id":0,"quantity":0})",
                                       [] { return PostAccessorySellRequest(11, 2); }),
        Case<PostAccessorySell200Response>(
            R"({"result_code":1,"recycle_point":15,"user_data_diff":)" + kDiff + "}", R"({"result_code":0})",
            [] { return PostAccessorySell200Response(1, 15, Diff()); }),
        Case<PostItemExtendCapacityRequest>(R"({"use_skip_ticket":true})", R"({"use_skip_ticket":false})",
                                            [] { return PostItemExtendCapacityRequest(true); }),
        Case<PostItemExtendCapacity200Response>(R"({"result_code":1,"user_data_diff":)" + kDiff + "}",
                                                R"({"result_code":0})",
                                                [] { return PostItemExtendCapacity200Response(1, Diff()); }),
        Case<PostCommercialWatchRequest>(R"({"channel":2,"use_skip_ticket":true})",
                                         R"({"channel":0,"use_skip_ticket":false})",
                                         [] { return PostCommercialWatchRequest(2, true); }),
        Case<PostCommercialWatch200Response>(
            R"({"result_code":1,"items":[{"item_type":2,"item_id":10001,"item_quantity":1}],"user_data_diff":)" +
                kDiff + "}",
            R"({"result_code":0})",
            [] {
                auto items = L<M::RewardItem>(0);
                items->push_back(std::make_shared<RewardItem>(2, 10001, 1));
                return PostCommercialWatch200Response(1, items, Diff());
            }),
        Case<PostAchievementUnlockRequest>(R"({"achievement_ids":[1,2,3]})", R"({"achievement_ids":null})",
                                           [] {
                                               return PostAchievementUnlockRequest(Ints({1, 2, 3}));
                                           }),
    };
}

std::vector<BodyCase> ShopCases() {
    using namespace M;
    // The flash-sale end lies beyond the 32-bit range on purpose.
    const std::string stock =
        R"({"product_id":21,"limited":true,"stock_count":4,"is_flash_sale":true,"flash_sale_end_time":8589934593})";
    const auto stocks = [] {
        auto list = L<M::ShopProductStock>(0);
        list->push_back(std::make_shared<ShopProductStock>(21, true, 4, true, 8589934593));
        return list;
    };
    return {
        Case<ShopProductStock>(stock,
                               R"({"product_id":0,"limited":false,"stock_count":0,"is_flash_sale":false,)"
                               R"("flash_sale_end_time":0})",
                               [] { return ShopProductStock(21, true, 4, true, 8589934593); }),
        Case<PostExchangeShopProductsRequest>(R"({"shop_id":3})", R"({"shop_id":0})",
                                              [] { return PostExchangeShopProductsRequest(3); }),
        Case<PostExchangeShopProducts200Response>(
            R"({"products":[)" + stock + "]}", R"({"products":null})",
            [stocks] { return PostExchangeShopProducts200Response(stocks()); }),
        Case<PostExchangeShopPurchaseRequest>(R"({"product_id":21,"quantity":2})",
                                              R"({"product_id":0,"quantity":0})",
                                              [] { return PostExchangeShopPurchaseRequest(21, 2); }),
        Case<PostExchangeShopPurchase200Response>(
            R"({"result_code":1,"user_data_diff":)" + kDiff + "}", R"({"result_code":0})",
            [] { return PostExchangeShopPurchase200Response(1, Diff()); }),
        Case<PostPaymentShopProductsRequest>(R"({"shop_id":5})", R"({"shop_id":0})",
                                             [] { return PostPaymentShopProductsRequest(5); }),
        Case<PostPaymentShopProducts200Response>(
            R"({"products":[)" + stock + R"(],"is_maintenance":true,"maintenance_text":"closed"})",
            R"({"products":null,"is_maintenance":false})",
            [stocks] { return PostPaymentShopProducts200Response(stocks(), true, "closed"); }),
        Case<PostPaymentShopValidateRequest>(R"({"product_id":21,"birth_month":"1990-04"})",
                                             R"({"product_id":0})",
                                             [] { return PostPaymentShopValidateRequest(21, "1990-04"); }),
        Case<PostPaymentShopValidate200Response>(
            R"({"result_code":3,"purchase_amount":1200,"limit_price":5000,"month_price":4500})",
            R"({"result_code":0})", [] { return PostPaymentShopValidate200Response(3, 1200, 5000, 4500); }),
        Case<PostPaymentShopVerifyReceiptRequest>(
            R"({"product_id":21,"receipt":"r","transaction_id":"t","signature":"s","signed_data":"d",)"
            R"("currency_code":"JPY","formatted_price":"120 yen"})",
            R"({"product_id":0})",
            [] { return PostPaymentShopVerifyReceiptRequest(21, "r", "t", "s", "d", "JPY", "120 yen"); }),
        Case<PostPaymentShopVerifyReceipt200Response>(
            R"({"result_code":1,"user_data_diff":)" + kDiff + "}", R"({"result_code":0})",
            [] { return PostPaymentShopVerifyReceipt200Response(1, Diff()); }),
    };
}

}  // namespace

const std::vector<BodyCase>& AllBodyCases() {
    static const std::vector<BodyCase> cases = [] {
        std::vector<BodyCase> all;
        for (auto part : {AccountCases(), HomeCases(), ZellCases(), InventoryCases(), ShopCases()})
            for (auto& c : part) all.push_back(std::move(c));
        return all;
    }();
    return cases;
}

}  // namespace Wamelo::Testing
