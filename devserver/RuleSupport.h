// What the game rules of the server share: the request read as its record, the server's clock,
// the player's data and its rows, the diff and the answer that carry a change back, counts kept
// beside the player in the store, and the master data the rules look things up in.
#pragma once

#include <charconv>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "devserver/RecordFill.h"
#include "devserver/ServerCore.h"
#include "game/api/model/Model.h"

namespace devserver::detail {

// Item types as the wire names them.
inline constexpr int kTicket = 2;
inline constexpr int kAccessory = 3;
inline constexpr int kFood = 4;
inline constexpr int kFurniture = 5;
inline constexpr int kTravelCoin = 6;
inline constexpr int kMiles = 7;
inline constexpr int kRecyclePoint = 8;
inline constexpr int kHandy = 9;
inline constexpr int kZellper = 10;

// The tickets: the journey's express ticket, the ad-skip ticket and the accessory remake ticket.
inline constexpr int kExpressTicket = 10000;
inline constexpr int kAdSkipTicket = 10001;
inline constexpr int kRemakeTicket = 10002;

template <class T>
using Rows = std::shared_ptr<std::vector<std::shared_ptr<T>>>;

// The row type of a row's id getter.
template <class Key>
struct RowOfKey;
template <class Row, class Value>
struct RowOfKey<Value (Row::*)() const noexcept> {
    using type = Row;
};
template <class Key>
using RowOf = typename RowOfKey<Key>::type;

// The rows that count the items of a type (tickets, accessories, foods, furniture, travel goods
// and helpers), handed to `use` as the data set's getter and setter of the list and the row's id
// getter; false, without calling it, for a type that has no such rows.
template <class Use>
bool WithCountedRows(int itemType, Use&& use) {
    namespace M = Wamelo::OpenApi::Model;
    using Set = M::UserDataSet;
    switch (itemType) {
        case kTicket:
            use(&Set::UserTicket, &Set::SetUserTicket, &M::UserTicket::TicketId);
            return true;
        case kAccessory:
            use(&Set::UserAccessory, &Set::SetUserAccessory, &M::UserAccessory::AccessoryId);
            return true;
        case kFood:
            use(&Set::UserFood, &Set::SetUserFood, &M::UserFood::FoodId);
            return true;
        case kFurniture:
            use(&Set::UserFurniture, &Set::SetUserFurniture, &M::UserFurniture::FurnitureId);
            return true;
        case kHandy:
            use(&Set::UserBaggageItem, &Set::SetUserBaggageItem, &M::UserBaggageItem::ItemId);
            return true;
        case kZellper:
            use(&Set::UserFeatureItem, &Set::SetUserFeatureItem, &M::UserFeatureItem::ItemId);
            return true;
        default:
            return false;
    }
}

// The request body as its record (an empty body reads as "{}"); a body that does not fit is the
// client's fault.
template <class T>
T Body(const Exchange& exchange) {
    try {
        return Wamelo::Json::Read<T>(exchange.Body.empty() ? std::string_view("{}")
                                                           : std::string_view(exchange.Body));
    } catch (const Wamelo::Json::ReadException&) {
        throw HttpFailure{400, ErrorBody(400, "malformed request body")};
    }
}

// The server's clock for a request: the request's moment moved by the controls' offset.
std::int64_t ServerNow(Core& core, const Exchange& exchange);

// The player's data set as stored (the records shared with the kept reading: copy a row before
// changing it); HttpFailure 401 without the account, nothing when the stored text does not read.
std::optional<Wamelo::OpenApi::Model::UserDataSet> StoredPlayerData(Core& core, const std::string& playerId);
// The same, a text that does not read taken as a set with every required member present.
Wamelo::OpenApi::Model::UserDataSet PlayerDataOf(Core& core, const std::string& playerId);

// The player's data set for the controls, read from its stored text; std::invalid_argument
// without the player.
Wamelo::OpenApi::Model::UserDataSet ControlledSet(Store& store, const std::string& playerId);

// A copy of the list to change (an empty one for none).
template <class T>
Rows<T> Copy(const Rows<T>& list) {
    return list ? std::make_shared<std::vector<std::shared_ptr<T>>>(*list)
                : std::make_shared<std::vector<std::shared_ptr<T>>>();
}

template <class T>
Rows<T> One(std::shared_ptr<T> row) {
    return std::make_shared<std::vector<std::shared_ptr<T>>>(std::vector<std::shared_ptr<T>>{std::move(row)});
}

template <class T>
void Append(Rows<T>& list, std::shared_ptr<T> row) {
    if (!list) list = std::make_shared<std::vector<std::shared_ptr<T>>>();
    list->push_back(std::move(row));
}

// A copy of the first row to change; none when the list has none.
template <class T>
std::shared_ptr<T> First(const Rows<T>& rows) {
    return rows && !rows->empty() && rows->front() ? std::make_shared<T>(*rows->front()) : nullptr;
}

// The row added to its list in one part of a diff (the created, updated or removed set).
template <class Get, class Put, class Row>
void AddTo(Wamelo::OpenApi::Model::UserDataSet& part, Get get, Put put, std::shared_ptr<Row> row) {
    auto list = (part.*get)();
    Append(list, std::move(row));
    (part.*put)(list);
}

// A new counted row: its id members the id, its quantity the quantity.
template <class Row>
std::shared_ptr<Row> NewCountedRow(int id, int quantity) {
    auto row = std::make_shared<Row>(Filled<Row>());
    for (const auto& member : Row::WireInfo().members)
        if (member.wireName != "quantity") *static_cast<std::int32_t*>(member.address(row.get())) = id;
    row->SetQuantity(quantity);
    return row;
}

// Adds `delta` to the quantity of the row whose `key` is the id, or makes the row (id, delta)
// when there is none; the diff carries the row as it is after, as updated or as created.
template <class Row, class Get, class Put, class Key>
void CountRow(Wamelo::OpenApi::Model::UserDataSet& set, Wamelo::OpenApi::Model::UserDataDiff& diff, Get get,
              Put put, Key key, int id, int delta) {
    auto rows = Copy((set.*get)());
    for (auto& row : *rows) {
        if (!row || ((*row).*key)() != id) continue;
        auto changed = std::make_shared<Row>(*row);
        changed->SetQuantity(changed->Quantity() + delta);
        row = changed;
        (set.*put)(rows);
        AddTo(*diff.Updated(), get, put, changed);
        return;
    }
    auto created = std::make_shared<Row>(id, delta);
    rows->push_back(created);
    (set.*put)(rows);
    AddTo(*diff.Created(), get, put, created);
}

// The quantity of the first row whose `key` is the id; 0 without one.
template <class Row, class Key>
int Owned(const Rows<Row>& rows, Key key, int id) {
    if (rows)
        for (const auto& row : *rows)
            if (row && (row.get()->*key)() == id) return row->Quantity();
    return 0;
}

// The set's player row replaced, in a copy of its list (the kept reading is shared); a set
// without a player row is left as it is (false).
bool PutUser(Wamelo::OpenApi::Model::UserDataSet& set, std::shared_ptr<Wamelo::OpenApi::Model::User> user);

// The travel coins the player row holds; 0 without one.
int TravelCoins(const Wamelo::OpenApi::Model::UserDataSet& set);

// What the item capacity counts: accessories, foods and furniture, by quantity.
int ItemTotalOf(const Wamelo::OpenApi::Model::UserDataSet& set);
// The player row's item total counted again after a change of the items; the row goes into
// `updated` when the total moved. False for a set without a player row.
bool RecountItemTotal(Wamelo::OpenApi::Model::UserDataSet& set, Wamelo::OpenApi::Model::UserDataSet& updated);

// A diff with nothing created, updated or removed.
Wamelo::OpenApi::Model::UserDataDiff EmptyDiff();
std::shared_ptr<Wamelo::OpenApi::Model::UserDataDiff> DiffOf(
    Wamelo::OpenApi::Model::UserDataSet created, Wamelo::OpenApi::Model::UserDataSet updated,
    Wamelo::OpenApi::Model::UserDataSet removed = {});

// The answer record with its result code and, when there is one, the diff.
template <class Answer>
std::string CodeAnswerOn(Answer answer, int code) {
    answer.SetResultCode(code);
    return Wamelo::Json::Write(answer);
}

template <class Answer>
std::string CodeAnswerOn(Answer answer, int code,
                         std::shared_ptr<Wamelo::OpenApi::Model::UserDataDiff> diff) {
    if (diff) answer.SetUserDataDiff(std::move(diff));
    return CodeAnswerOn(std::move(answer), code);
}

// The same from an empty answer record.
template <class Answer>
std::string CodeAnswer(int code) {
    return CodeAnswerOn(Answer(), code);
}

template <class Answer>
std::string CodeAnswer(int code, std::shared_ptr<Wamelo::OpenApi::Model::UserDataDiff> diff) {
    return CodeAnswerOn(Answer(), code, std::move(diff));
}

template <class Answer>
std::string CodeAnswer(int code, const Wamelo::OpenApi::Model::UserDataDiff& diff) {
    return CodeAnswerOn(Answer(), code, std::make_shared<Wamelo::OpenApi::Model::UserDataDiff>(diff));
}

// One granted reward as the answers list it.
std::shared_ptr<Wamelo::OpenApi::Model::RewardItem> RewardOf(int itemType, int itemId, int quantity);

// The whole text as a decimal number; nothing for no text, a text with anything else in it or
// a number out of the type's range.
template <class T>
std::optional<T> WholeNumber(const std::optional<std::string>& text) {
    if (!text) return std::nullopt;
    T value = 0;
    const auto [ptr, ec] = std::from_chars(text->data(), text->data() + text->size(), value);
    if (ec != std::errc() || ptr != text->data() + text->size()) return std::nullopt;
    return value;
}

// A count kept beside the player in the store; `fallback` while none is kept or it does not read.
int StoredCount(Store& store, const std::string& playerId, const std::string& name, int fallback);

// A whole number of seconds from the server's settings; `fallback` when it is not set, not a
// number or negative.
std::int64_t SecondsSetting(const char* name, std::int64_t fallback);

// The sample's master data (of the first language), made once.
const Wamelo::OpenApi::Model::MasterData& SampleMaster();
// The sample's destination of the id; none for an id it does not have.
std::shared_ptr<Wamelo::OpenApi::Model::ZellDestination> SampleDestination(int id);
// The master data the catalogue serves for the first language; none when it has none.
std::shared_ptr<const Wamelo::OpenApi::Model::MasterData> CatalogueMaster(Core& core);

}  // namespace devserver::detail
