// The game's catalogue on the device: the installed master data document, lookup tables built
// from it on first use, and the interface's message texts by id. The texts come from the
// built-in table of the UI language and from the document; a built-in text is never replaced by
// the document's text for the same id.
//
// Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

#include "game/api/model/MasterData.h"
#include "game/foundation/masterdata/FurnitureOnGridData.h"

// The lists read through the holder: (accessor, document member, record).
// clang-format off
#define WAMELO_MASTER_LISTS(X)                                                       \
    X(ExchangeShop, ExchangeShop, ExchangeShop)                                      \
    X(ExchangeShopProduct, ExchangeShopProduct, ExchangeShopProduct)                 \
    X(ExchangeShopProductItem, ExchangeShopProductItem, ExchangeShopProductItem)     \
    X(PaymentShop, PaymentShop, PaymentShop)                                         \
    X(PaymentShopProduct, PaymentShopProduct, PaymentShopProduct)                    \
    X(PaymentShopProductItem, PaymentShopProductItem, PaymentShopProductItem)        \
    X(ZellArea, ZellArea, ZellArea)                                                  \
    X(Commercial, Commercial, Commercial)                                            \
    X(Message, Message, Message)                                                     \
    X(Furniture, Furniture, Furniture)                                               \
    X(FurnitureReplace, FurnitureReplace, FurnitureReplace)                          \
    X(FurnitureConfig, FurnitureConfig, FurnitureConfig)                             \
    X(FurnitureCategory, FurnitureCategory, FurnitureCategory)                       \
    X(Achievement, Achievement, Achievement)                                         \
    X(Event, VarEvent, Event)                                                        \
    X(Accessory, Accessory, Accessory)                                               \
    X(AccessoryConfig, AccessoryConfig, AccessoryConfig)                             \
    X(CharacterHome, CharacterHome, CharacterHome)                                   \
    X(CharacterGhost, CharacterGhost, CharacterGhost)                                \
    X(CharacterAnimal, CharacterAnimal, CharacterAnimal)                             \
    X(CharacterFood, CharacterFood, CharacterFood)
// clang-format on

namespace Wamelo {

class WameloMasterData {
public:
    template <class V>
    using Table = std::shared_ptr<const std::unordered_map<std::int32_t, V>>;
    template <class R>
    using Row = std::shared_ptr<R>;
    using MessageTable = std::unordered_map<std::int32_t, std::string>;

    WameloMasterData() = delete;

    // Counts the installs: a message table adds 1, master data adds 2. Texts are ready once it
    // is above 0.
    static std::int32_t Initialized();
    static void SetInitialized(std::int32_t value);

    // Installs a message table. With `init`, or before the first table, the texts become a copy
    // of `initdic` and every lookup table is dropped, to be built again on its next use;
    // otherwise only the ids not yet present are added.
    static void Init(const MessageTable& initdic, bool init);
    // Installs master data. Its texts join under the ids not yet present (the two characters
    // backslash and n become a line break; of two rows with one id the first counts), then the
    // item category names are rebuilt from the texts. Lookup tables built before stay as they
    // are.
    static void Init(std::shared_ptr<OpenApi::Model::MasterData> md);

    // The text under `id`; "(" id ")" with a warning when it is absent or empty.
    static std::string GetMessage(std::int32_t id);

    // The installed document, null before the first install.
    static const std::shared_ptr<OpenApi::Model::MasterData>& MasterData();

    // The document's lists, never null: an empty list before an install.
#define WAMELO_MASTER_LIST_ACCESSOR(Name, Member, Record) \
    static OpenApi::Model::List<OpenApi::Model::Record> Name();
    WAMELO_MASTER_LISTS(WAMELO_MASTER_LIST_ACCESSOR)
#undef WAMELO_MASTER_LIST_ACCESSOR

    // Lookup tables holding the document's own rows, each built on its first use after it was
    // dropped and kept from then on; no call sees a table half built. A key repeated in the
    // document keeps its first row and is logged as an error, except in the product item table,
    // where the first row winning is the rule. Before an install they answer empty tables that
    // are not kept.
    static Table<Row<OpenApi::Model::ExchangeShopProductItem>> ExchangeShopProductItemDic();
    static Table<Row<OpenApi::Model::ZellArea>> ZellAreaDic();
    // Source furniture id to its replacement.
    static Table<std::int32_t> FurnitureReplaceDic();
    // Furniture id to the offsets and heights of its configuration rows, in document order.
    static Table<FurnitureOnGridData> FurnitureGridData();
    static Table<Row<OpenApi::Model::Event>> EventDic();
    // Null while the document's group list is null.
    static Table<Row<OpenApi::Model::PaymentShopProductGroup>> PaymentShopProductGroupDic();
    static Table<Row<OpenApi::Model::ExchangeShopProductGroup>> ExchangeShopProductGroupDic();

    // The last part of an asset address from a record's asset name: the id in decimal for an
    // empty name, the name without a final ".png", or the name as it is.
    static std::string StripAssetName(const std::optional<std::string>& assetName, std::int32_t id);

    // Back to a fresh process: no document, no texts, no tables, Initialized 0.
    static void ResetForTests();
};

}  // namespace Wamelo
