// The 43 operations of the game server API: accounts, start-up, home status, echo, the data
// link, achievements and journeys with rules of their own; every other operation answers its record.
#include <charconv>

#include "devserver/Accessories.h"
#include "devserver/Album.h"
#include "devserver/Collection.h"
#include "devserver/Commercials.h"
#include "devserver/Furniture.h"
#include "devserver/HomeCharacters.h"
#include "devserver/Invitations.h"
#include "devserver/Items.h"
#include "devserver/Journeys.h"
#include "devserver/Missions.h"
#include "devserver/RecordFill.h"
#include "devserver/Rewards.h"
#include "devserver/RuleSupport.h"
#include "devserver/ServerCore.h"
#include "devserver/Shop.h"
#include "devserver/SnsRewards.h"
#include "devserver/sample/SampleGifts.h"
#include "game/api/model/Model.h"

namespace devserver::detail {

using namespace Wamelo::OpenApi::Model;

namespace {

template <class T>
std::shared_ptr<std::vector<std::shared_ptr<T>>> ListOf(std::initializer_list<std::shared_ptr<T>> items) {
    // The list is new but its rows are the caller's own, so a later change through the caller's
    // pointer shows in the list. StartingData relies on this for the item total.
    return std::make_shared<std::vector<std::shared_ptr<T>>>(items);
}

template <class T>
std::string WithCode(int code) {
    // The code is set through the record's wire description, so one template serves every answer
    // type. The cast needs "result_code" to be a 32-bit integer; a record without that member goes
    // out as filled.
    T record = Filled<T>();
    for (const auto& member : T::WireInfo().members)
        if (member.wireName == "result_code") *static_cast<std::int32_t*>(member.address(&record)) = code;
    return Wamelo::Json::Write(record);
}

// The starting data set of a new account: coins consistent across the user and coin rows, an
// empty album, a few items to pack and skip tickets, no journey under way, at home in the season
// of the server's month.
std::string StartingData(int localeId, std::int64_t now) {
    UserDataSet set = Filled<UserDataSet>();
    // Creates a value for each member first; the setters below then replace those that start with
    // content, and the others stay as created.
    for (const auto& member : UserDataSet::WireInfo().members) member.type->create(member.address(&set));
    auto user = std::make_shared<User>(Filled<User>());
    // The balance is kept twice, here and in the coin row below, and in both the total is free
    // plus paid: 300 = 300 + 0. Grant raises both rows together to keep it so.
    user->SetZellCoin(300);
    user->SetFreeZellCoin(300);
    user->SetPaidZellCoin(0);
    user->SetMiles(1200);
    user->SetRecyclePoint(80);
    user->SetMissionUpdated(false);
    user->SetAlbumCapacity(100);
    user->SetItemCapacity(100);
    // Follows the locale, 1 being the Japanese one. AccountChangeLocale sets the two together as
    // well.
    user->SetIsJapanese(localeId == 1);
    user->SetLocaleId(localeId);
    set.SetUser(ListOf<User>({user}));
    auto coin = std::make_shared<UserZellCoin>(Filled<UserZellCoin>());
    coin->SetTotalCoin(300);
    coin->SetFreeCoin(300);
    coin->SetPaidCoin(0);
    set.SetUserZellCoin(ListOf<UserZellCoin>({coin}));
    set.SetUserBaggageItem(ListOf<UserBaggageItem>(
        {std::make_shared<UserBaggageItem>(1, 3), std::make_shared<UserBaggageItem>(2, 3)}));
    set.SetUserFeatureItem(ListOf<UserFeatureItem>(
        {std::make_shared<UserFeatureItem>(1, 5), std::make_shared<UserFeatureItem>(2, 5)}));
    set.SetUserTicket(ListOf<UserTicket>({std::make_shared<UserTicket>(10000, 3)}));
    auto zell = std::make_shared<UserZell>(Filled<UserZell>());
    // Takes the server's time, clock offset included, so a shifted clock also shifts the first
    // season.
    zell->SetSeason(SeasonOf(now));
    set.SetUserZell(ListOf<UserZell>({zell}));
    set.SetUserFoodAnimal(ListOf<UserFoodAnimal>({std::make_shared<UserFoodAnimal>(Filled<UserFoodAnimal>())}));
    AddStartingRoom(set);
    // Comes last because the total counts what the set holds, the starting room included. The user
    // row is already in the set, and the change reaches it through the shared pointer.
    user->SetItemTotal(ItemTotalOf(set));
    return Wamelo::Json::Write(set);
}

// Accounts.

std::string AccountToken(Core& core, Exchange& exchange) {
    GetAccountToken200Response answer;
    answer.SetResultCode(1);
    // AccountCreate takes this token back; no account exists yet at this point.
    answer.SetToken(core.Data().NewTempToken(exchange.Now));
    return Wamelo::Json::Write(answer);
}

std::string AccountCreate(Core& core, Exchange& exchange) {
    const auto request = Body<PostAccountCreateRequest>(exchange);
    PostAccountCreate200Response answer;
    // A missing token is tested first, since the second test reads through it. Both cases give the
    // same code.
    if (!request.Token() || !core.Data().TakeTempToken(*request.Token(), exchange.Now)) {
        answer.SetResultCode(2);  // unknown or used temporary token
        return Wamelo::Json::Write(answer);
    }
    // An unknown locale becomes 1 here instead of being refused, unlike in AccountChangeLocale.
    const int locale = request.LocaleId() >= 1 && request.LocaleId() <= 3 ? request.LocaleId() : 1;
    // Two clocks are in play: the account is created at the request's own time, while its starting
    // data and welcome gifts use the time with the control offset added.
    const std::int64_t serverNow = exchange.Now + core.Control().ClockOffset();
    auto [account, loginToken] = core.Data().CreateAccount(
        locale, exchange.Now, StartingData(locale, serverNow), sample::WelcomeGifts(locale, serverNow));
    answer.SetResultCode(1);
    // This is a login token, not a session. The client passes it to AccountLogin, which opens the
    // session.
    answer.SetToken(loginToken);
    return Wamelo::Json::Write(answer);
}

std::string AccountLogin(Core& core, Exchange& exchange) {
    const auto request = Body<PostAccountLoginRequest>(exchange);
    PostAccountLogin200Response answer;
    // The missing token is handled before the lookup, so both a request without one and an unknown
    // one end in code 2.
    const auto account = request.Token() ? core.Data().FindByLoginToken(*request.Token()) : std::nullopt;
    if (!account) {
        answer.SetResultCode(2);  // no account has this login token
        return Wamelo::Json::Write(answer);
    }
    const int terms = core.Data().TermsVersion();
    // With terms at version 3, an account that agreed to 2 needs a new agreement. If the request
    // brings it, 3 is stored and the answer no longer asks; without it the login still succeeds
    // and the flag tells the client.
    bool agreementRequired = account->AgreedTerms < terms;
    if (agreementRequired && request.UpdateAgreement()) {
        core.Data().SetAgreedTerms(account->PlayerId, terms);
        agreementRequired = false;
    }
    core.Data().SetLastLogin(account->PlayerId, exchange.Now);
    // Must run before the data set is read for the answer below: the first login of a day can
    // reach a mission goal and raise the update flag, and the client should get that state at
    // once.
    CountMissionAction(core, account->PlayerId, MissionAction::Login, exchange.Now + core.Control().ClockOffset());
    answer.SetResultCode(1);
    answer.SetToken(core.NewSession(account->PlayerId));
    answer.SetPlayerId(account->PlayerId);
    answer.SetInviteCode(account->InviteCode);
    answer.SetIsUnderage(IsUnderage(core, account->PlayerId, exchange.Now));
    answer.SetAgreementRequired(agreementRequired);
    answer.SetHasPresent(false);
    answer.SetCountry(account->Country);
    // Read afresh rather than kept from earlier, so it holds what the counting above stored.
    answer.SetUserDataSet(std::make_shared<UserDataSet>(PlayerDataOf(core, account->PlayerId)));
    return Wamelo::Json::Write(answer);
}

std::string AccountChangeLocale(Core& core, Exchange& exchange) {
    const auto request = Body<PostAccountChangeLocaleRequest>(exchange);
    PostAccountChangeLocale200Response answer;
    // Refused before anything is written, so code 2 leaves the account, the gifts and the data set
    // as they were.
    if (request.LocaleId() < 1 || request.LocaleId() > 3) {
        answer.SetResultCode(2);
        return Wamelo::Json::Write(answer);
    }
    // This stored locale is what MissionStatus reads for its texts. The gifts below are built with
    // time 0 because just their type, id, name and description are used, none of their times.
    core.Data().SetLocale(exchange.PlayerId, request.LocaleId());
    // The welcome presents still in the box read in the new language.
    for (const Gift& gift : sample::WelcomeGifts(request.LocaleId(), 0))
        core.Data().RewordGift(exchange.PlayerId, gift.Type, gift.GiftId, gift.Name, gift.Description);
    // The player row of the data set follows; the kept reading is shared, so a new row.
    UserDataSet set = PlayerDataOf(core, exchange.PlayerId);
    // Without a player row the step is skipped and the answer is still 1, as the account's own
    // locale has been changed.
    if (auto user = First(set.User())) {
        user->SetLocaleId(request.LocaleId());
        user->SetIsJapanese(request.LocaleId() == 1);
        PutUser(set, user);
        core.Data().SetUserData(exchange.PlayerId, Wamelo::Json::Write(set));
    }
    answer.SetResultCode(1);
    return Wamelo::Json::Write(answer);
}

// Start-up.

std::string Metadata(Core& core, Exchange& exchange) {
    // Stays 1 when the parameter is missing or is not a whole number.
    int locale = 1;
    if (auto text = exchange.Param("locale_id")) {
        int value = 0;
        const auto [ptr, ec] = std::from_chars(text->data(), text->data() + text->size(), value);
        // The parse must use up the whole text: "2" is taken, while "2x" stops at the x and leaves
        // the locale at 1.
        if (ec == std::errc() && ptr == text->data() + text->size()) locale = value;
    }
    GetMetadata200Response answer;
    answer.SetMasterDataUrl(MasterDataUrl(core, exchange.BaseUrl, locale));
    answer.SetAssetCatalogUrl(exchange.BaseUrl + "/assets");
    return Wamelo::Json::Write(answer);
}

std::string ServiceStatus(Core& core, Exchange&) {
    GetServiceStatus200Response answer;
    answer.SetStatus(core.Control().ServiceStatus());
    return Wamelo::Json::Write(answer);
}

// Home status: the journey, the animals and the food visitor come from the player's data.
// The player's gifts not accepted and not past their end on the server clock.
std::string GiftList(Core& core, Exchange& exchange) {
    auto gifts = std::make_shared<std::vector<std::shared_ptr<UserGift>>>();
    // GiftAccept searches the same list with the same kind of time, so both rules agree on which
    // gifts are open.
    for (const Gift& g : core.Data().OpenGifts(exchange.PlayerId, exchange.Now))
        gifts->push_back(std::make_shared<UserGift>(g.Type, g.GiftId, g.Name, g.Description, g.ItemType, g.ItemId,
                                                    g.ItemQuantity, g.EndTime));
    GetGiftList200Response answer;
    answer.SetGifts(gifts);
    return Wamelo::Json::Write(answer);
}

// One counted row of the player's item lists: the existing row grows (an updated row of the
// diff) or a new one is made (a created row). The kept lists are shared, so new lists and rows.
template <class Row, class Get, class Put, class Key>
void GrantCounted(UserDataSet& set, Get get, Put put, Key key, int id, int quantity, UserDataSet& created,
                  UserDataSet& updated) {
    // Granting 2 to a row of 3 puts a new row of 5 in the set and in the updated part of the diff,
    // which carries the new total and not the 2. With no row for the id, a row of 2 goes to the
    // created part.
    auto rows = Copy((set.*get)());
    for (auto& row : *rows) {
        if (row && ((*row).*key)() == id) {
            // Copied before the change, because the old row may still be in use through the shared
            // reading of the player's data.
            row = std::make_shared<Row>(*row);
            row->SetQuantity(row->Quantity() + quantity);
            (set.*put)(rows);
            (updated.*put)(ListOf<Row>({row}));
            // Stops at the first row with the id, so the code below runs just when there was none.
            return;
        }
    }
    auto row = NewCountedRow<Row>(id, quantity);
    rows->push_back(row);
    (set.*put)(rows);
    (created.*put)(ListOf<Row>({row}));
}

// Adds a gift's item to the player's data; false for an item type the server cannot grant.
bool Grant(UserDataSet& set, int itemType, int itemId, int quantity, UserDataSet& created,
           UserDataSet& updated) {
    // WithCountedRows hands over the accessors that belong to the item type, and its answer tells
    // whether the type has counted rows. The row type is worked out from the key accessor, so one
    // lambda covers them all.
    const bool counted = WithCountedRows(itemType, [&](auto get, auto put, auto key) {
        GrantCounted<RowOf<decltype(key)>>(set, get, put, key, itemId, quantity, created, updated);
    });
    if (counted) {
        // Needs the grown list in the set, so it follows the grant. It also gets the updated part
        // of the diff, for the client to see the new total.
        RecountItemTotal(set, updated);
        return true;
    }
    switch (itemType) {
        case 6:
        case 7:
        case 8: {  // travel coins (free ones), miles, recycle points: the player row
            auto user = First(set.User());
            // Returns before anything is changed, so a refused grant leaves the set and both diff
            // parts alone.
            if (!user) return false;
            if (itemType == 7) {
                user->SetMiles(user->Miles() + quantity);
            } else if (itemType == 8) {
                user->SetRecyclePoint(user->RecyclePoint() + quantity);
            } else {
                // Total and free rise by the same amount and paid stays: 300 total and 300 free
                // with 20 granted become 320 and 320, which keeps total equal to free plus paid.
                user->SetZellCoin(user->ZellCoin() + quantity);
                user->SetFreeZellCoin(user->FreeZellCoin() + quantity);
                // The same balance in its own row. If that row is missing, the player row alone
                // carries the grant.
                if (auto coin = First(set.UserZellCoin())) {
                    coin->SetTotalCoin(coin->TotalCoin() + quantity);
                    coin->SetFreeCoin(coin->FreeCoin() + quantity);
                    // A new list with the changed row in front, because the list in the set may be
                    // shared with other readers.
                    auto coins = Copy(set.UserZellCoin());
                    coins->front() = coin;
                    set.SetUserZellCoin(coins);
                    updated.SetUserZellCoin(ListOf<UserZellCoin>({coin}));
                }
            }
            // Shared by the three item types: the changed row goes back into the set and into the
            // diff.
            PutUser(set, user);
            updated.SetUser(ListOf<User>({user}));
            return true;
        }
        default:
            return false;
    }
}

// Accepts one open gift of the player: 1 with its item granted and the diff, else 2 (unknown,
// already accepted, past its end, or an item the server cannot grant).
std::string GiftAccept(Core& core, Exchange& exchange) {
    const auto request = Body<PostGiftsAcceptRequest>(exchange);
    PostGiftsAccept200Response answer;
    // The early returns below all send this code; it becomes 1 once the gift is taken and the data
    // stored.
    answer.SetResultCode(2);
    std::optional<Gift> open;
    // Type and id together name a gift, so an id may occur again under another type.
    for (const Gift& g : core.Data().OpenGifts(exchange.PlayerId, exchange.Now))
        if (g.Type == request.Type() && g.GiftId == request.GiftId()) open = g;
    if (!open) return Wamelo::Json::Write(answer);
    UserDataSet set = PlayerDataOf(core, exchange.PlayerId);
    UserDataSet created, updated;
    // Works on the local set alone. Trying the grant before taking the gift leaves a gift with an
    // item that cannot be granted open in the box.
    if (!Grant(set, open->ItemType, open->ItemId, open->ItemQuantity, created, updated))
        return Wamelo::Json::Write(answer);
    // Only a gift that was really taken lets the granted set be stored. If this fails, the local
    // set is dropped and the player gains nothing.
    if (!core.Data().TakeGift(exchange.PlayerId, open->Type, open->GiftId, exchange.Now))
        return Wamelo::Json::Write(answer);
    // Has to come before the counting: CountMissionAction reads the stored data and may write it
    // back whole, so storing this set afterwards would undo a flag raised there.
    core.Data().SetUserData(exchange.PlayerId, Wamelo::Json::Write(set));
    CountMissionAction(core, exchange.PlayerId, MissionAction::Gift, exchange.Now + core.Control().ClockOffset());
    // Read back to learn whether the counting raised the flag, since the local set still holds the
    // value from before.
    const UserDataSet counted = PlayerDataOf(core, exchange.PlayerId);
    // Both rows must exist before they are compared. With equal flags the diff stays as Grant left
    // it.
    if (counted.User() && !counted.User()->empty() && set.User() && !set.User()->empty() &&
        counted.User()->front()->MissionUpdated() != set.User()->front()->MissionUpdated()) {
        // Builds on the row Grant put in the diff, if there is one, and otherwise on the stored
        // row. Either way a copy is changed, so the shared reading stays untouched.
        auto user = updated.User() && !updated.User()->empty() ? std::make_shared<User>(*updated.User()->front())
                                                               : std::make_shared<User>(*counted.User()->front());
        user->SetMissionUpdated(counted.User()->front()->MissionUpdated());
        updated.SetUser(ListOf<User>({user}));
    }
    answer.SetResultCode(1);
    // The created and updated rows go in that order; the third set is empty.
    answer.SetUserDataDiff(std::make_shared<UserDataDiff>(std::make_shared<UserDataSet>(created),
                                                          std::make_shared<UserDataSet>(updated),
                                                          std::make_shared<UserDataSet>()));
    return Wamelo::Json::Write(answer);
}

std::string HomeStatus(Core& core, Exchange& exchange) {
    const UserDataSet set = PlayerDataOf(core, exchange.PlayerId);
    // Starts from a filled record, and the steps below set their own parts of it, so what none of
    // them sets keeps its filled value.
    GetHomeStatus200Response answer = Filled<GetHomeStatus200Response>();
    // A player without this row gets the filled default instead of a null.
    if (set.UserZell() && !set.UserZell()->empty() && set.UserZell()->front())
        answer.SetUserZell(set.UserZell()->front());
    answer.SetEnableSnsHome(SnsHomeTaken(core, exchange.PlayerId));
    answer.SetEnableSnsZell(SnsZellTaken(core, exchange.PlayerId));
    // The helpers from here on get the same answer record and add to it in turn.
    HomeCharactersStatus(core, exchange, answer);
    answer.SetForceNews(core.Data().ForceNews());
    FillHomeRewards(core, exchange, answer);
    FillHomeAlbum(core, exchange, answer);
    FillHomeCommercials(core, exchange, answer);
    FillCollectionStatus(core, exchange, answer);
    FillHomeItemAds(core, exchange, answer);
    return Wamelo::Json::Write(answer);
}

// Echo: the message back, or the error answer of the status asked for.
std::string EchoAnswer(const std::optional<std::string>& message, std::optional<int> status) {
    // No status asked for means 200, the plain echo.
    const int code = status.value_or(200);
    if (code == 200) {
        GetEchoGet200Response answer;
        answer.SetMessage(message.value_or(""));
        return Wamelo::Json::Write(answer);
    }
    // This status has a body of its own, with the message repeated for each language. JsonString
    // quotes the text, which comes from the request and could otherwise break the JSON.
    if (code == 503)
        throw HttpFailure{503, "{\"code\":1,\"message\":" + JsonString(message.value_or("")) +
                                   ",\"message_en\":" + JsonString(message.value_or("")) +
                                   ",\"message_tw\":" + JsonString(message.value_or("")) + "}"};
    // Statuses other than 200 must lie from 400 to 599: 404 is thrown as 404, while 302 ends here
    // as a 400.
    if (code < 400 || code > 599) throw HttpFailure{400, ErrorBody(400, "unknown status")};
    throw HttpFailure{code, ErrorBody(code, message.value_or(""))};
}

std::string EchoGet(Core&, Exchange& exchange) {
    std::optional<int> status;
    if (auto text = exchange.Param("status")) {
        int value = 0;
        const auto [ptr, ec] = std::from_chars(text->data(), text->data() + text->size(), value);
        // Stricter than Metadata: a text such as "5x", or an empty one, is an error and not a
        // reason to use the default.
        if (ec != std::errc() || ptr != text->data() + text->size())
            throw HttpFailure{400, ErrorBody(400, "status is not a number")};
        status = value;
    }
    return EchoAnswer(exchange.Param("message"), status);
}

std::string EchoPost(Core&, Exchange& exchange) {
    const auto request = Body<PostEchoPostRequest>(exchange);
    std::optional<int> status;
    // Stays empty when the body has no status, which EchoAnswer reads as 200.
    if (request.Status()) status = static_cast<int>(*request.Status());
    return EchoAnswer(request.Message(), status);
}

// Data link. Result codes follow the client's tables: link 1 linked, 2 already linked to this
// player, 3 the ID account holds another player, 4 code not valid (5, an ID-service failure,
// only through the controls); login 1 the linked player, 2 the ID account holds no player,
// 3 code not valid (4 through the controls); overwrite 1 done, 2 link token not valid (3 through
// the controls); unlink 1 done, 2 nothing linked, 3 a code given that is not the linked
// account's (4 through the controls).

std::string DataLinkLink(Core& core, Exchange& exchange) {
    const auto request = Body<PostDataLinkLinkRequest>(exchange);
    PostDataLinkLink200Response answer;
    // A request without a code and a code that yields no ID account both end in code 4.
    const auto idAccount = request.AutherizationCode() ? core.Data().TakeIdCode(*request.AutherizationCode())
                                                        : std::nullopt;
    if (!idAccount) {
        answer.SetResultCode(4);
        return Wamelo::Json::Write(answer);
    }
    const auto linked = core.Data().LinkedPlayer(*idAccount);
    const UserDataSet own = PlayerDataOf(core, exchange.PlayerId);
    if (!linked) {
        // The ID account is free, so the link is made at once.
        core.Data().Link(*idAccount, exchange.PlayerId);
        answer.SetResultCode(1);
        answer.SetLinkedUser(std::make_shared<LinkedUser>(exchange.PlayerId, TravelCoins(own),
                                                          static_cast<Int>(exchange.Now)));
    } else if (*linked == exchange.PlayerId) {
        // Linked to this same player before, so nothing is written and the answer just shows the
        // player again.
        answer.SetResultCode(2);
        answer.SetLinkedUser(std::make_shared<LinkedUser>(exchange.PlayerId, TravelCoins(own),
                                                          static_cast<Int>(exchange.Now)));
    } else {
        // The ID account belongs to another player, and this call does not change that link. The
        // answer shows the other player's coins and last login, so the user can choose which data
        // to keep.
        const auto other = core.Data().FindByPlayer(*linked);
        const UserDataSet otherData = PlayerDataOf(core, *linked);
        answer.SetResultCode(3);
        // The token stands for this ID account and this player while the choice is open;
        // DataLinkOverwrite takes it back and carries the choice out.
        answer.SetLinkToken(core.Data().NewPendingLink({*idAccount, exchange.PlayerId}));
        // The last login falls back to 0 if the linked player has no account.
        answer.SetLinkedUser(std::make_shared<LinkedUser>(*linked, TravelCoins(otherData),
                                                          static_cast<Int>(other ? other->LastLogin : 0)));
    }
    return Wamelo::Json::Write(answer);
}

std::string DataLinkLogin(Core& core, Exchange& exchange) {
    // Reads the same request record as linking, as a code is all it needs.
    const auto request = Body<PostDataLinkLinkRequest>(exchange);
    PostDataLinkLogin200Response answer;
    const auto idAccount = request.AutherizationCode() ? core.Data().TakeIdCode(*request.AutherizationCode())
                                                        : std::nullopt;
    if (!idAccount) {
        answer.SetResultCode(3);
        return Wamelo::Json::Write(answer);
    }
    // This rule runs without a session, so the player comes from the ID account and not from the
    // exchange.
    const auto linked = core.Data().LinkedPlayer(*idAccount);
    if (!linked) {
        answer.SetResultCode(2);
        return Wamelo::Json::Write(answer);
    }
    answer.SetResultCode(1);
    // A login token for the linked player, to be used with AccountLogin like the one from
    // AccountCreate.
    answer.SetToken(core.Data().RenewLoginToken(*linked));
    return Wamelo::Json::Write(answer);
}

std::string DataLinkOverwrite(Core& core, Exchange& exchange) {
    const auto request = Body<PostDataLinkOverwriteRequest>(exchange);
    PostDataLinkOverwrite200Response answer;
    const auto pending = request.LinkToken() ? core.Data().TakePendingLink(*request.LinkToken()) : std::nullopt;
    // The token counts only for the player who got it from DataLinkLink, and only with link type 1
    // or 2. Any other case answers 2 with no link changed.
    if (!pending || pending->PlayerId != exchange.PlayerId || (request.LinkType() != 1 && request.LinkType() != 2)) {
        answer.SetResultCode(2);
        return Wamelo::Json::Write(answer);
    }
    // Say player A asked and the ID account holds player B. Type 1 links the ID account to A and
    // answers with A's token; type 2 leaves the link with B and answers with B's token.
    std::string survivor = exchange.PlayerId;
    if (request.LinkType() == 2) {
        // The linked account's data survives: this device becomes that player.
        survivor = core.Data().LinkedPlayer(pending->IdAccount).value_or(exchange.PlayerId);
    } else {
        core.Data().Link(pending->IdAccount, exchange.PlayerId);
    }
    answer.SetResultCode(1);
    // Type 2 hands out the token of a player other than the one in the session, so the client has
    // to log in again with it.
    answer.SetToken(core.Data().RenewLoginToken(survivor));
    return Wamelo::Json::Write(answer);
}

std::string DataLinkUnlink(Core& core, Exchange& exchange) {
    const auto request = Body<PostDataLinkUnlinkRequest>(exchange);
    PostDataLinkUnlink200Response answer;
    // A code is optional here; one that is given must be a live code of the linked ID account.
    if (request.AutherizationCode()) {
        const auto idAccount = core.Data().TakeIdCode(*request.AutherizationCode());
        // The empty result is tested before the comparison, so a bad code cannot pass as equal for
        // a player with nothing linked.
        if (!idAccount || core.Data().IdAccountOf(exchange.PlayerId) != idAccount) {
            answer.SetResultCode(3);
            return Wamelo::Json::Write(answer);
        }
    }
    // The result of Unlink tells the two cases apart: 1 when a link was removed, 2 when there was
    // none.
    answer.SetResultCode(core.Data().Unlink(exchange.PlayerId) ? 1 : 2);
    return Wamelo::Json::Write(answer);
}

// Achievements: the ids are recorded.
std::string AchievementUnlock(Core& core, Exchange& exchange) {
    const auto request = Body<PostAchievementUnlockRequest>(exchange);
    std::vector<int> ids;
    // A request without a list is taken as an empty one and still gets the normal answer.
    if (request.AchievementIds()) ids.assign(request.AchievementIds()->begin(), request.AchievementIds()->end());
    core.Data().AddAchievements(exchange.PlayerId, ids);
    return "{}";
}

// Every other operation: the body is checked against its record and the answer record goes out
// with result code 1, its required members empty and no diff.
template <class Request, class Answer>
std::string Plain(Core&, Exchange& exchange) {
    // Read for the check alone and then dropped, so a malformed body fails here although nothing
    // uses its values. With void as the request type no body is read.
    if constexpr (!std::is_void_v<Request>) (void)Body<Request>(exchange);
    if constexpr (std::is_void_v<Answer>)
        return "{}";
    else
        return FilledJson<Answer>();
}

template <class Answer>
std::function<std::string(int)> Coded() {
    // Gives the operation table a way to build this answer type with a chosen result code without
    // running the operation's rule. The lambda holds no state.
    return [](int code) { return WithCode<Answer>(code); };
}

}  // namespace

// Opens Grant, which is private to this unit, to other rules. MissionReceive pays through it, so
// mission rewards and gifts follow the same item rules.
bool GrantItem(UserDataSet& set, int itemType, int itemId, int quantity, UserDataSet& created,
               UserDataSet& updated) {
    return Grant(set, itemType, itemId, quantity, created, updated);
}

// Each entry holds the method, the path, whether a session is needed, the rule and the maker of an
// answer with a given code, or nullptr where there is none. Rules that read exchange.PlayerId must
// be entered with true, because the player comes from the session. The table is built on the first
// call and shared from then on.
const std::vector<Operation>& Operations() {
    static const std::vector<Operation> operations = {
        // The eight that need no session.
        {"GET", "/account/token", false, AccountToken, Coded<GetAccountToken200Response>()},
        {"POST", "/account/create", false, AccountCreate, Coded<PostAccountCreate200Response>()},
        {"POST", "/account/login", false, AccountLogin, Coded<PostAccountLogin200Response>()},
        {"POST", "/data_link/login", false, DataLinkLogin, Coded<PostDataLinkLogin200Response>()},
        {"GET", "/echo/get", false, EchoGet, nullptr},
        {"POST", "/echo/post", false, EchoPost, nullptr},
        {"GET", "/metadata/", false, Metadata, nullptr},
        {"GET", "/metadata/status", false, ServiceStatus, nullptr},
        // Accounts, home, data link, achievements.
        {"POST", "/account/change_locale", true, AccountChangeLocale, Coded<PostAccountChangeLocale200Response>()},
        {"POST", "/account/delete", true, Plain<void, PostAccountDelete200Response>,
         Coded<PostAccountDelete200Response>()},
        {"GET", "/home/status", true, HomeStatus, nullptr},
        {"POST", "/data_link/link", true, DataLinkLink, Coded<PostDataLinkLink200Response>()},
        {"POST", "/data_link/overwrite", true, DataLinkOverwrite, Coded<PostDataLinkOverwrite200Response>()},
        {"POST", "/data_link/unlink", true, DataLinkUnlink, Coded<PostDataLinkUnlink200Response>()},
        {"POST", "/achievement/unlock", true, AchievementUnlock, nullptr},
        // The rest answer their records.
        {"POST", "/accessory/reinforce", true, AccessoryReinforce, Coded<PostAccessoryReinforce200Response>()},
        {"POST", "/accessory/sell", true, AccessorySell, Coded<PostAccessorySell200Response>()},
        {"POST", "/album/delete", true, AlbumDelete, Coded<PostAlbumDelete200Response>()},
        {"POST", "/album/destination_status", true,
         Plain<PostAlbumDestinationStatusRequest, PostAlbumDestinationStatus200Response>, nullptr},
        {"POST", "/album/extend_capacity", true, AlbumExtendCapacity, Coded<PostAlbumDelete200Response>()},
        {"POST", "/album/set_favorite", true, AlbumSetFavorite, Coded<PostAlbumDelete200Response>()},
        {"POST", "/album/set_pin", true, AlbumSetPin, Coded<PostAlbumSetFavorite200Response>()},
        {"POST", "/album/unlock_hint", true, AlbumUnlockHint, Coded<PostAlbumDelete200Response>()},
        {"POST", "/commercial/watch", true, CommercialWatch, Coded<PostCommercialWatch200Response>()},
        {"POST", "/exchange_shop/products", true, ExchangeShopProducts, nullptr},
        {"POST", "/exchange_shop/purchase", true, ExchangeShopPurchase, Coded<PostExchangeShopPurchase200Response>()},
        {"GET", "/gift/list", true, GiftList, nullptr},
        {"POST", "/gift/accept", true, GiftAccept,
         Coded<PostGiftsAccept200Response>()},
        {"POST", "/home/accept_sns_reward", true, AcceptSnsReward, Coded<PostHomeAcceptCharacterReward200Response>()},
        {"POST", "/home/accept_character_reward", true, HomeAcceptCharacterReward,
         Coded<PostHomeAcceptCharacterReward200Response>()},
        {"POST", "/home/put_food", true, HomePutFood, Coded<PostHomePutFood200Response>()},
        {"POST", "/home/save_decoration", true, Plain<void, void>, nullptr},
        {"POST", "/invitation/accept", true, InvitationAccept, Coded<PostInvitationAccept200Response>()},
        {"POST", "/item/extend_capacity", true, ItemExtendCapacity, Coded<PostItemExtendCapacity200Response>()},
        {"POST", "/login_bonus/receive", true, LoginBonusReceive, Coded<PostLoginBonusReceive200Response>()},
        {"GET", "/mission/status", true, MissionStatus, nullptr},
        {"POST", "/mission/receive", true, MissionReceive, Coded<PostMissionReceive200Response>()},
        {"POST", "/payment_shop/products", true, PaymentShopProducts, nullptr},
        {"POST", "/payment_shop/validate", true, PaymentShopValidate, Coded<PostPaymentShopValidate200Response>()},
        {"POST", "/payment_shop/verify_receipt", true, PaymentShopVerifyReceipt,
         Coded<PostPaymentShopVerifyReceipt200Response>()},
        {"POST", "/zell/go", true, ZellGo, Coded<PostZellSkip200Response>()},
        {"POST", "/zell/skip", true, ZellSkip, Coded<PostZellSkip200Response>()},
        {"POST", "/zell/result", true, ZellResult, Coded<PostZellResult200Response>()},
    };
    return operations;
}

}  // namespace devserver::detail
