/*
 * Accepts another player's invitation code: the code is resolved to its owner, the player's own
 * code is turned down, and the store is then asked to record the acceptance.
 */
#include "devserver/Invitations.h"

#include "devserver/RecordFill.h"
#include "devserver/RuleSupport.h"
#include "game/api/model/Model.h"

namespace devserver::detail {

using namespace Wamelo::OpenApi::Model;

namespace {

constexpr int kAccepted = 1;
constexpr int kUnknownCode = 2;
constexpr int kAlreadyAccepted = 3;
constexpr int kOwnCode = 4;

std::string Answer(int code) {
    return CodeAnswerOn(Filled<PostInvitationAccept200Response>(), code);
}

}  // namespace

std::string InvitationAccept(Core& core, Exchange& exchange) {
    const auto request = Body<PostInvitationAcceptRequest>(exchange);
    // The code is looked up as sent: no trimming, no case folding.
    const std::string code = request.InvitationCode().value_or("");
    // An empty code is never looked up and counts as unknown.
    const auto inviter = code.empty() ? std::nullopt : core.Data().FindByInviteCode(code);
    if (!inviter) return Answer(kUnknownCode);
    if (inviter->PlayerId == exchange.PlayerId) return Answer(kOwnCode);
    // The store both decides and records, so a false result means an earlier acceptance stands.
    if (!core.Data().AcceptInvitation(exchange.PlayerId, inviter->PlayerId, exchange.Now))
        return Answer(kAlreadyAccepted);
    return Answer(kAccepted);
}

}  // namespace devserver::detail
