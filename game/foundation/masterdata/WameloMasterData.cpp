/*
 * Keeps one process-wide state holding the document, the message texts and the lookup tables. The
 * two Init overloads fill it and raise the install count, and GetMessage and the list accessors
 * read it directly. Each table accessor goes through Lazy, which builds its table from the
 * document on first use and stores it in a slot of the state. Published tables are constant and
 * shared, so a caller can go on using one after its slot is dropped.
 */
#include "game/foundation/masterdata/WameloMasterData.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "framework/core/Logger.h"
#include "game/foundation/masterdata/MessageText.h"
#include "game/session/data/APIHelper.h"

namespace Wamelo {

namespace M = OpenApi::Model;

namespace {

template <class V>
using Table = WameloMasterData::Table<V>;
template <class V>
using MutableTable = std::unordered_map<std::int32_t, V>;

// A null slot means that the table has not been built since it was last dropped.
struct State {
    std::int32_t initialized = 0;
    std::shared_ptr<M::MasterData> masterData;
    Table<std::shared_ptr<M::ExchangeShopProductItem>> exchangeShopProductItemDic;
    Table<std::shared_ptr<M::ZellArea>> zellAreaDic;
    Table<std::int32_t> furnitureReplaceDic;
    Table<FurnitureOnGridData> furnitureGridDataDic;
    Table<std::shared_ptr<M::Event>> eventDic;
    Table<std::shared_ptr<M::PaymentShopProductGroup>> paymentShopProductGroupDic;
    Table<std::shared_ptr<M::ExchangeShopProductGroup>> exchangeShopProductGroupDic;
    std::unique_ptr<WameloMasterData::MessageTable> messageDic;

    // Leaves the document, the texts and the install count alone; only the derived tables go.
    void DropTables() {
        exchangeShopProductItemDic.reset();
        zellAreaDic.reset();
        furnitureReplaceDic.reset();
        furnitureGridDataDic.reset();
        eventDic.reset();
        paymentShopProductGroupDic.reset();
        exchangeShopProductGroupDic.reset();
    }
};

// Created on the first call, so it exists whenever other code first asks for it.
State& S() {
    static State state;
    return state;
}

Pallex::ILogger& Log() { return Pallex::Logger::Get<WameloMasterData>(); }

template <class V>
const Table<V>& Empty() {
    static const Table<V> empty = std::make_shared<const MutableTable<V>>();
    return empty;
}

template <class R>
using Rows = std::shared_ptr<std::vector<std::shared_ptr<R>>>;

// Stands in a shared empty vector for a null list, so loops need no null check. The reference
// points into the list and holds only while something owns that list.
template <class R>
const std::vector<std::shared_ptr<R>>& RowsOf(const Rows<R>& list) {
    static const std::vector<std::shared_ptr<R>> none;
    return list ? *list : none;
}

// Builds a table into a local map and publishes it whole. `entry` answers the key and value of
// a row; null rows are passed over.
template <class V, class R, class Entry>
Table<V> Build(const Rows<R>& list, const char* tableName, bool logRepeats, Entry entry) {
    auto table = std::make_shared<MutableTable<V>>();
    const auto& rows = RowsOf(list);
    table->reserve(rows.size());
    for (const auto& row : rows) {
        if (!row) continue;
        auto [key, value] = entry(row);
        // try_emplace leaves the table unchanged when the key exists, which is what makes the
        // first row win.
        if (!table->try_emplace(key, std::move(value)).second && logRepeats) {
            Log().Error("{0}: the key {1} is repeated; its first row is kept", tableName, key);
        }
    }
    return table;
}

// The table in `slot`, built from the document on first use; an empty table while no document
// is installed, which is not kept.
template <class V, class Builder>
Table<V> Lazy(Table<V>& slot, Builder build) {
    if (slot) return slot;
    // The slot stays null here, so the first call after a document arrives builds the real table
    // instead of finding an empty one.
    if (!S().masterData) return Empty<V>();
    slot = build(*S().masterData);
    return slot;
}

// Makes a builder for rows keyed by their own Id, with repeated keys logged. The table shares the
// row objects with the document.
template <class R>
auto ById(const char* tableName) {
    return [tableName](const Rows<R>& list) {
        return Build<std::shared_ptr<R>>(
            list, tableName, true, [](const std::shared_ptr<R>& row) { return std::pair(row->Id(), row); });
    };
}

}  // namespace

std::int32_t WameloMasterData::Initialized() { return S().initialized; }
void WameloMasterData::SetInitialized(std::int32_t value) { S().initialized = value; }

void WameloMasterData::Init(const MessageTable& initdic, bool init) {
    State& s = S();
    // Without `init` a table that already exists is only added to, even one that so far holds
    // nothing but document texts.
    if (!s.messageDic || init) {
        s.messageDic = std::make_unique<MessageTable>(initdic);
        s.DropTables();
    } else {
        // try_emplace keeps the text already stored for an id.
        for (const auto& [id, text] : initdic) s.messageDic->try_emplace(id, text);
    }
    ++s.initialized;
}

void WameloMasterData::Init(std::shared_ptr<M::MasterData> md) {
    State& s = S();
    s.masterData = std::move(md);
    // Made even for a null document, so a later Init with `init` false adds to this table and does
    // not replace it.
    if (!s.messageDic) s.messageDic = std::make_unique<MessageTable>();
    if (s.masterData) {
        const auto& rows = RowsOf(s.masterData->Message());
        s.messageDic->reserve(s.messageDic->size() + rows.size());
        for (const auto& row : rows) {
            if (!row || !row->VarMessage()) continue;
            // Covers both a built-in text and an earlier row with the same id, and skips the
            // conversion for a text that would be thrown away.
            if (s.messageDic->contains(row->Id())) continue;
            s.messageDic->emplace(row->Id(), ConvertLineBreaks(*row->VarMessage()));
        }
    }
    // Has to follow the merge above, because the category names come from these texts.
    APIHelper::IniDictionaries();
    // Raised last, so the texts are in place once the count is above 0. A built-in table followed
    // by a document gives 3.
    s.initialized += 2;
}

std::string WameloMasterData::GetMessage(std::int32_t id) {
    const State& s = S();
    if (s.messageDic) {
        const auto at = s.messageDic->find(id);
        // An empty stored text counts as missing: id 42 then answers "(42)", which makes the gap
        // visible on screen.
        if (at != s.messageDic->end() && !at->second.empty()) return at->second;
    }
    std::string idText = std::to_string(id);
    Log().Warn("GetMessage Not Found. id=" + idText);
    return "(" + idText + ")";
}

const std::shared_ptr<M::MasterData>& WameloMasterData::MasterData() { return S().masterData; }

// Defines one accessor per entry of the list macro. It hands out the document's own list, not a
// copy; when there is none, each call gets a new empty list, so callers do not share it.
#define WAMELO_MASTER_LIST_DEFINITION(Name, Member, Record)                 \
    M::List<M::Record> WameloMasterData::Name() {                           \
        const auto& md = S().masterData;                                    \
        if (md && md->Member()) return md->Member();                        \
        return std::make_shared<std::vector<std::shared_ptr<M::Record>>>(); \
    }
WAMELO_MASTER_LISTS(WAMELO_MASTER_LIST_DEFINITION)
#undef WAMELO_MASTER_LIST_DEFINITION

Table<std::shared_ptr<M::ExchangeShopProductItem>> WameloMasterData::ExchangeShopProductItemDic() {
    return Lazy(S().exchangeShopProductItemDic, [](const M::MasterData& md) {
        // Keyed by product and not by row id, so several rows can carry the same key.
        return Build<std::shared_ptr<M::ExchangeShopProductItem>>(
            md.ExchangeShopProductItem(), "ExchangeShopProductItemDic", false,
            [](const auto& row) { return std::pair(row->ProductId(), row); });
    });
}

Table<std::shared_ptr<M::ZellArea>> WameloMasterData::ZellAreaDic() {
    return Lazy(S().zellAreaDic,
                [](const M::MasterData& md) { return ById<M::ZellArea>("ZellAreaDic")(md.ZellArea()); });
}

Table<std::int32_t> WameloMasterData::FurnitureReplaceDic() {
    return Lazy(S().furnitureReplaceDic, [](const M::MasterData& md) {
        return Build<std::int32_t>(md.FurnitureReplace(), "FurnitureReplaceDic", true,
                                   [](const auto& row) { return std::pair(row->SrcId(), row->DstId()); });
    });
}

Table<FurnitureOnGridData> WameloMasterData::FurnitureGridData() {
    // Does not use Build, because here rows with the same key are gathered into one entry. The
    // plain pointers are good for the length of this call, as the document owns the rows.
    return Lazy(S().furnitureGridDataDic, [](const M::MasterData& md) {
        std::vector<const M::FurnitureConfig*> rows;
        for (const auto& row : RowsOf(md.FurnitureConfig())) {
            if (row) rows.push_back(row.get());
        }
        // The sort must be stable to keep document order within one piece: rows 7a, 3b, 7c become
        // 3b, 7a, 7c, and piece 7 gets its offsets in the order a, c.
        std::stable_sort(rows.begin(), rows.end(),
                         [](const M::FurnitureConfig* a, const M::FurnitureConfig* b) {
                             return a->FurnitureId() < b->FurnitureId();
                         });
        auto table = std::make_shared<MutableTable<FurnitureOnGridData>>();
        for (const M::FurnitureConfig* row : rows) {
            FurnitureOnGridData& entry = (*table)[row->FurnitureId()];
            // Both arrays grow together, once per row, which keeps their indexes matched.
            entry.targetOffSetPos.push_back(Vector3{row->Posx(), row->Posy(), row->Posz()});
            entry.heights.push_back(row->Height());
        }
        return Table<FurnitureOnGridData>(std::move(table));
    });
}

Table<std::shared_ptr<M::Event>> WameloMasterData::EventDic() {
    return Lazy(S().eventDic,
                [](const M::MasterData& md) { return ById<M::Event>("EventDic")(md.VarEvent()); });
}

Table<std::shared_ptr<M::PaymentShopProductGroup>> WameloMasterData::PaymentShopProductGroupDic() {
    auto& slot = S().paymentShopProductGroupDic;
    const auto& md = S().masterData;
    // Three answers are possible: null for a document without this list, an empty table when there
    // is no document, else the built table. The null case is tested only while the slot is empty,
    // so a table built earlier is still returned.
    if (!slot && md && !md->PaymentShopProductGroup()) return nullptr;
    return Lazy(slot, [](const M::MasterData& doc) {
        return ById<M::PaymentShopProductGroup>("PaymentShopProductGroupDic")(doc.PaymentShopProductGroup());
    });
}

Table<std::shared_ptr<M::ExchangeShopProductGroup>> WameloMasterData::ExchangeShopProductGroupDic() {
    auto& slot = S().exchangeShopProductGroupDic;
    const auto& md = S().masterData;
    // Same rule as for the payment groups: a document without the list gives null, no document
    // gives an empty table.
    if (!slot && md && !md->ExchangeShopProductGroup()) return nullptr;
    return Lazy(slot, [](const M::MasterData& doc) {
        return ById<M::ExchangeShopProductGroup>("ExchangeShopProductGroupDic")(
            doc.ExchangeShopProductGroup());
    });
}

// For id 12 a missing name gives "12", "chair.png" gives "chair" and "a.png.png" gives "a.png".
// The match is case-sensitive, so "chair.PNG" stays whole.
std::string WameloMasterData::StripAssetName(const std::optional<std::string>& assetName, std::int32_t id) {
    if (!assetName || assetName->empty()) return std::to_string(id);
    constexpr std::string_view kExtension = ".png";
    if (assetName->ends_with(kExtension)) return assetName->substr(0, assetName->size() - kExtension.size());
    return *assetName;
}

void WameloMasterData::ResetForTests() { S() = State(); }

}  // namespace Wamelo
