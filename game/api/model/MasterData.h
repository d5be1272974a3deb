// The game's catalogue as one document: 35 lists of master records, every one required.
#pragma once

#include "game/api/model/master/BannerRecords.h"
#include "game/api/model/master/CharacterRecords.h"
#include "game/api/model/master/EventRecords.h"
#include "game/api/model/master/ExchangeShopRecords.h"
#include "game/api/model/master/ItemRecords.h"
#include "game/api/model/master/PaymentShopRecords.h"
#include "game/api/model/master/ZellRecords.h"
#include "game/api/model/records/Record.h"

namespace Wamelo::OpenApi::Model {

// One member per line keeps the tables readable.
// clang-format off
// The furniture configs stand before the categories, and the events carry the prefix Var.
WAMELO_RECORD(MasterData, "MasterData",
    (Accessory, "accessory", List<Model::Accessory>, Required),
    (AccessoryConfig, "accessory_config", List<Model::AccessoryConfig>, Required),
    (Commercial, "commercial", List<Model::Commercial>, Required),
    (ExchangeShop, "exchange_shop", List<Model::ExchangeShop>, Required),
    (ExchangeShopProduct, "exchange_shop_product", List<Model::ExchangeShopProduct>, Required),
    (ExchangeShopProductGroup, "exchange_shop_product_group", List<Model::ExchangeShopProductGroup>, Required),
    (ExchangeShopProductItem, "exchange_shop_product_item", List<Model::ExchangeShopProductItem>, Required),
    (Food, "food", List<Model::Food>, Required),
    (Furniture, "furniture", List<Model::Furniture>, Required),
    (FurnitureConfig, "furniture_config", List<Model::FurnitureConfig>, Required),
    (FurnitureCategory, "furniture_category", List<Model::FurnitureCategory>, Required),
    (FurnitureReplace, "furniture_replace", List<Model::FurnitureReplace>, Required),
    (Item, "item", List<Model::Item>, Required),
    (Message, "message", List<Model::Message>, Required),
    (PaymentShop, "payment_shop", List<Model::PaymentShop>, Required),
    (PaymentShopProduct, "payment_shop_product", List<Model::PaymentShopProduct>, Required),
    (PaymentShopProductGroup, "payment_shop_product_group", List<Model::PaymentShopProductGroup>, Required),
    (PaymentShopProductItem, "payment_shop_product_item", List<Model::PaymentShopProductItem>, Required),
    (PaymentTier, "payment_tier", List<Model::PaymentTier>, Required),
    (Ticket, "ticket", List<Model::Ticket>, Required),
    (ZellArea, "zell_area", List<Model::ZellArea>, Required),
    (ZellDestination, "zell_destination", List<Model::ZellDestination>, Required),
    (CharacterHome, "character_home", List<Model::CharacterHome>, Required),
    (CharacterPhoto, "character_photo", List<Model::CharacterPhoto>, Required),
    (CharacterGhost, "character_ghost", List<Model::CharacterGhost>, Required),
    (CharacterAnimal, "character_animal", List<Model::CharacterAnimal>, Required),
    (CharacterAnimalConfig, "character_animal_config", List<Model::CharacterAnimalConfig>, Required),
    (CharacterFood, "character_food", List<Model::CharacterFood>, Required),
    (BaggageItem, "baggage_item", List<Model::BaggageItem>, Required),
    (FeatureItem, "feature_item", List<Model::FeatureItem>, Required),
    (Achievement, "achievement", List<Model::Achievement>, Required),
    (VarEvent, "event", List<Model::Event>, Required),
    (PickupBanner, "pickup_banner", List<Model::PickupBanner>, Required),
    (TitleLogo, "title_logo", List<Model::TitleLogo>, Required),
    (HomePopup, "home_popup", List<Model::HomePopup>, Required));
// clang-format on

}  // namespace Wamelo::OpenApi::Model
