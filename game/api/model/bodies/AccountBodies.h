// Request and response bodies of the account, data-link, metadata, service-status, echo and
// invitation operations, with the linked-account part and the error bodies that every 401 and
// 503 answer carries.
#pragma once

#include <optional>
#include <utility>

#include "game/api/model/UserDataSet.h"
#include "game/api/model/records/Record.h"

namespace Wamelo::OpenApi::Model {

// One member per line reads as the wire table it is.
// clang-format off

// Account.

WAMELO_RECORD(GetAccountToken200Response, "get_account_token_200_response",
              (ResultCode, "result_code", Int, Required),
              (Token, "token", String, Optional));

// Named after the token operation's 400 and 503 answers; the same shape as the echo error bodies,
// but a class of its own, so never equal to one of them.
WAMELO_RECORD(GetAccountToken400Response, "get_account_token_400_response",
              (Code, "code", Int, Required),
              (Message, "message", String, Required));

WAMELO_RECORD(GetAccountToken503Response, "get_account_token_503_response",
              (Code, "code", Int, Required),
              (Message, "message", String, Required),
              (MessageEn, "message_en", String, Optional),
              (MessageTw, "message_tw", String, Optional));

WAMELO_RECORD(PostAccountCreateRequest, "post_account_create_request",
              (Token, "token", String, Required),
              (LocaleId, "locale_id", Int, Required));

WAMELO_RECORD(PostAccountCreate200Response, "post_account_create_200_response",
              (ResultCode, "result_code", Int, Required),
              (Token, "token", String, Optional));

// "update_agreement" is optional, yet the server expects it also when false.
WAMELO_RECORD(PostAccountLoginRequest, "post_account_login_request",
              (Token, "token", String, Required),
              (UpdateAgreement, "update_agreement", bool, AlwaysWritten));

WAMELO_RECORD(PostAccountLogin200Response, "post_account_login_200_response",
              (ResultCode, "result_code", Int, Required),
              (Token, "token", String, Optional),
              (PlayerId, "player_id", String, Optional),
              (InviteCode, "invite_code", String, Optional),
              (IsUnderage, "is_underage", bool, AlwaysWritten),
              (AgreementRequired, "agreement_required", bool, AlwaysWritten),
              (HasPresent, "has_present", bool, AlwaysWritten),
              (Country, "country", String, Optional),
              (UserDataSet, "user_data_set", Ptr<Model::UserDataSet>, Optional));

WAMELO_RECORD(PostAccountChangeLocaleRequest, "post_account_change_locale_request",
              (LocaleId, "locale_id", Int, Required));

WAMELO_RECORD(PostAccountChangeLocale200Response, "post_account_change_locale_200_response",
              (ResultCode, "result_code", Int, Required),
              (UserDataDiff, "user_data_diff", Ptr<Model::UserDataDiff>, Optional));

WAMELO_RECORD(PostAccountDelete200Response, "post_account_delete_200_response",
              (ResultCode, "result_code", Int, Required));

// Data link. The server spells the code's key "autherization_code"; so do we.

WAMELO_RECORD(PostDataLinkLinkRequest, "post_data_link_link_request",
              (AutherizationCode, "autherization_code", String, Required));

// The other account tied to the same ID.
WAMELO_RECORD(LinkedUser, "LinkedUser",
              (PlayerId, "player_id", String, Required),
              (ZellCoin, "zell_coin", Int, Required),
              (LoginTime, "login_time", Int, Required));

WAMELO_RECORD(PostDataLinkLink200Response, "post_data_link_link_200_response",
              (ResultCode, "result_code", Int, Required),
              (LinkToken, "link_token", String, Optional),
              (LinkedUser, "linked_user", Ptr<Model::LinkedUser>, Optional),
              (UserDataDiff, "user_data_diff", Ptr<Model::UserDataDiff>, Optional));

WAMELO_RECORD(PostDataLinkLogin200Response, "post_data_link_login_200_response",
              (ResultCode, "result_code", Int, Required),
              (Token, "token", String, Optional));

WAMELO_RECORD(PostDataLinkOverwriteRequest, "post_data_link_overwrite_request",
              (LinkType, "link_type", Int, Required),
              (LinkToken, "link_token", String, Required));

WAMELO_RECORD(PostDataLinkOverwrite200Response, "post_data_link_overwrite_200_response",
              (ResultCode, "result_code", Int, Required),
              (Token, "token", String, Optional),
              (UserDataDiff, "user_data_diff", Ptr<Model::UserDataDiff>, Optional));

// Its one constructor, every argument defaulted, stands in for the parameterless one.
class PostDataLinkUnlinkRequest {
    WAMELO_RECORD_BODY(PostDataLinkUnlinkRequest, "post_data_link_unlink_request", FullOnly,
                       (AutherizationCode, "autherization_code", String, Optional))
};

WAMELO_RECORD(PostDataLinkUnlink200Response, "post_data_link_unlink_200_response",
              (ResultCode, "result_code", Int, Required),
              (UserDataDiff, "user_data_diff", Ptr<Model::UserDataDiff>, Optional));

// Metadata and service status.

WAMELO_RECORD(GetMetadata200Response, "get_metadata_200_response",
              (MasterDataUrl, "master_data_url", String, Required),
              (AssetCatalogUrl, "asset_catalog_url", String, Required));

WAMELO_RECORD(GetServiceStatus200Response, "get_service_status_200_response",
              (Status, "status", Int, Required));

// Echo and the error bodies.

WAMELO_RECORD(GetEchoGet200Response, "get_echo_get_200_response",
              (Message, "message", String, Required));

// The body of every HTTP 401 answer, whichever operation gave it.
WAMELO_RECORD(GetEchoGet400Response, "get_echo_get_400_response",
              (Code, "code", Int, Required),
              (Message, "message", String, Required));

// The body of every HTTP 503 answer: code 1 maintenance (with the notice per language), 2 version error.
WAMELO_RECORD(GetEchoGet503Response, "get_echo_get_503_response",
              (Code, "code", Int, Required),
              (Message, "message", String, Required),
              (MessageEn, "message_en", String, Optional),
              (MessageTw, "message_tw", String, Optional));

// The status is the first member and the first key written, but the constructor, the text form,
// equality and the hash all take the message first.
class PostEchoPostRequest {
    WAMELO_ENUM(StatusEnum, 200, 400, 401, 503)
    WAMELO_RECORD_BODY(PostEchoPostRequest, "post_echo_post_request", Custom,
                       (Status, "status", std::optional<StatusEnum>, Optional),
                       (Message, "message", String, Optional))
    WAMELO_VALUE_ORDER(1, 0)

    explicit PostEchoPostRequest(String message = std::nullopt, std::optional<StatusEnum> status = std::nullopt) {
        SetMessage(std::move(message));
        SetStatus(status);
    }
};

// Invitation.

WAMELO_RECORD(PostInvitationAcceptRequest, "post_invitation_accept_request",
              (InvitationCode, "invitation_code", String, Required));

WAMELO_RECORD(PostInvitationAccept200Response, "post_invitation_accept_200_response",
              (ResultCode, "result_code", Int, Required));

// clang-format on

}  // namespace Wamelo::OpenApi::Model
