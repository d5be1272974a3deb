// Request and response bodies of the journey and album operations, with the reward and
// consumption parts (a reward row also serves the home and advertisement rewards).
#pragma once

#include "game/api/model/UserDataSet.h"
#include "game/api/model/master/ItemRecords.h"
#include "game/api/model/master/ZellRecords.h"
#include "game/api/model/records/Record.h"
#include "game/api/model/user/UserRecords.h"

namespace Wamelo::OpenApi::Model {

// One member per line reads as the wire table it is.
// clang-format off

// One granted reward. "item_id" is left out while 0 and reads as 0 when absent.
WAMELO_RECORD(RewardItem, "RewardItem",
              (ItemType, "item_type", Int, Required),
              (ItemId, "item_id", Int, Optional),
              (ItemQuantity, "item_quantity", Int, Required));

// The items that a finished journey used up.
WAMELO_RECORD(Consumed, "Consumed",
              (BaggageItems, "baggage_items", List<Int>, Required),
              (FeatureItems, "feature_items", List<Int>, Required),
              (UseTicket, "use_ticket", bool, Required));

// Journeys. "/zell/result" and "/zell/skip" send no body.

WAMELO_RECORD(PostZellGoRequest, "post_zell_go_request",
              (BaggageItems, "baggage_items", List<Int>, Required),
              (FeatureItems, "feature_items", List<Int>, Required),
              (UseSkipTicket, "use_skip_ticket", bool, Required),
              (ZellTime, "zell_time", Int, Required));

// The answer of both the departure and the skip.
WAMELO_RECORD(PostZellSkip200Response, "post_zell_skip_200_response",
              (ResultCode, "result_code", Int, Required),
              (UserDataDiff, "user_data_diff", Ptr<Model::UserDataDiff>, Optional));

WAMELO_RECORD(PostZellResult200Response, "post_zell_result_200_response",
              (ResultCode, "result_code", Int, Required),
              (IsNewDestination, "is_new_destination", bool, AlwaysWritten),
              (Items, "items", List<Model::RewardItem>, Optional),
              (UserPhoto, "user_photo", Ptr<Model::UserPhoto>, Optional),
              (Consumed, "consumed", Ptr<Model::Consumed>, Optional),
              (UserDataDiff, "user_data_diff", Ptr<Model::UserDataDiff>, Optional));

// Album. The names cross over: "/album/set_favorite" answers PostAlbumDelete200Response, and
// "/album/set_pin" takes PostAlbumSetFavoriteRequest1 and answers PostAlbumSetFavorite200Response.

WAMELO_RECORD(PostAlbumDeleteRequest, "post_album_delete_request",
              (PhotoIds, "photo_ids", List<Int>, Required));

WAMELO_RECORD(PostAlbumDelete200Response, "post_album_delete_200_response",
              (ResultCode, "result_code", Int, Required),
              (UserDataDiff, "user_data_diff", Ptr<Model::UserDataDiff>, Optional));

WAMELO_RECORD(PostAlbumExtendCapacityRequest, "post_album_extend_capacity_request",
              (UseSkipTicket, "use_skip_ticket", bool, Required));

WAMELO_RECORD(PostAlbumSetFavoriteRequest, "post_album_set_favorite_request",
              (PhotoIds, "photo_ids", List<Int>, Required),
              (IsFavorite, "is_favorite", bool, Required));

WAMELO_RECORD(PostAlbumSetFavoriteRequest1, "post_album_set_favorite_request_1",
              (PhotoId, "photo_id", Int, Required),
              (IsPinned, "is_pinned", bool, Required));

WAMELO_RECORD(PostAlbumSetFavorite200Response, "post_album_set_favorite_200_response",
              (ResultCode, "result_code", Int, Required),
              (UserDataDiff, "user_data_diff", Ptr<Model::UserDataDiff>, Optional));

// Type 0 the seasonal hint, 1 the baggage-item hint, 2 + n the n-th feature item's hint.
WAMELO_RECORD(PostAlbumUnlockHintRequest, "post_album_unlock_hint_request",
              (ZellDestinationId, "zell_destination_id", Int, Required),
              (Type, "type", Int, Required),
              (UseSkipTicket, "use_skip_ticket", bool, Required));

WAMELO_RECORD(PostAlbumDestinationStatusRequest, "post_album_destination_status_request",
              (ZellDestinationId, "zell_destination_id", Int, Required));

// A baggage entry nests the player's holding row, a feature entry the catalogue record.
WAMELO_RECORD(PostAlbumDestinationStatus200ResponseBaggageItemsInner,
              "post_album_destination_status_200_response_baggage_items_inner",
              (BaggageItem, "baggage_item", Ptr<Model::UserBaggageItem>, Required),
              (Quantity, "quantity", Int, Required));

WAMELO_RECORD(PostAlbumDestinationStatus200ResponseFeatureItemsInner,
              "post_album_destination_status_200_response_feature_items_inner",
              (FeatureItem, "feature_item", Ptr<Model::FeatureItem>, Required),
              (Quantity, "quantity", Int, Required));

// No result code and no diff.
WAMELO_RECORD(PostAlbumDestinationStatus200Response, "post_album_destination_status_200_response",
              (ZellArea, "zell_area", Ptr<Model::ZellArea>, Required),
              (ZellDestination, "zell_destination", Ptr<Model::ZellDestination>, Required),
              (UserZellDestination, "user_zell_destination", Ptr<Model::UserZellDestination>, Required),
              (BaggageItems, "baggage_items", List<Model::PostAlbumDestinationStatus200ResponseBaggageItemsInner>,
               Required),
              (FeatureItems, "feature_items", List<Model::PostAlbumDestinationStatus200ResponseFeatureItemsInner>,
               Required),
              (Accessory, "accessory", Ptr<Model::Accessory>, Required),
              (UserAccessory, "user_accessory", Ptr<Model::UserAccessory>, Optional),
              (RemakeAccessory, "remake_accessory", Ptr<Model::Accessory>, Optional),
              (UserRemakeAccessory, "user_remake_accessory", Ptr<Model::UserAccessory>, Optional));

// clang-format on

}  // namespace Wamelo::OpenApi::Model
