#include "devserver/Invitations.h"

#include <string_view>

#include "devserver/RecordFill.h"
#include "game/api/model/Model.h"

namespace devserver::detail {

using namespace Wamelo::OpenApi::Model;

namespace {

constexpr int kAccepted = 1;
constexpr int kUnknownCode = 2;
constexpr int kAlreadyAccepted = 3;
constexpr int kOwnCode = 4;

std::string Answer(int code) {
    PostInvitationAccept200Response answer = Filled<PostInvitationAccept200Response>();
    answer.SetResultCode(code);
    return Wamelo::Json::Write(answer);
}

}  // namespace

std::string InvitationAccept(Core& core, Exchange& exchange) {
    PostInvitationAcceptRequest request;
    try {
        request = Wamelo::Json::Read<PostInvitationAcceptRequest>(exchange.Body.empty() ? std::string_view("{}")
                                                                                        : std::string_view(exchange.Body));
    } catch (const Wamelo::Json::ReadException&) {
        throw HttpFailure{400, ErrorBody(400, "malformed request body")};
    }
    // The code is looked up as sent: no trimming, no case folding.
    const std::string code = request.InvitationCode().value_or("");
    const auto inviter = code.empty() ? std::nullopt : core.Data().FindByInviteCode(code);
    if (!inviter) return Answer(kUnknownCode);
    if (inviter->PlayerId == exchange.PlayerId) return Answer(kOwnCode);
    if (!core.Data().AcceptInvitation(exchange.PlayerId, inviter->PlayerId, exchange.Now))
        return Answer(kAlreadyAccepted);
    return Answer(kAccepted);
}

}  // namespace devserver::detail
