// What the sample asset catalog holds: one table, each row a kind of entry (a scene, a stored
// template, or a family of pictures addressed by one scheme over the master data's ids).
// Screens that load a new template or picture add their row here.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "game/api/model/MasterData.h"

namespace devserver::sample {

// Title pictures are pictures of a bundle of their own: the title loads one before the
// picture download is offered, and that offer must still find the other pictures to fetch.
enum class EntryKind { Picture, TitlePicture, Template, Scene };

struct CatalogueRow {
    EntryKind Kind;
    // The addresses of this row, given the sample master data.
    std::function<std::vector<std::string>(const Wamelo::OpenApi::Model::MasterData&)> Addresses;
};

const std::vector<CatalogueRow>& CatalogueRows();

// Every address of the table, kind by kind, in table order, each once.
struct CatalogueAddress {
    std::string Address;
    EntryKind Kind;
};
std::vector<CatalogueAddress> CatalogueAddresses(const Wamelo::OpenApi::Model::MasterData& data);

}  // namespace devserver::sample
