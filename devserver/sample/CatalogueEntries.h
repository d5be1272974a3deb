// What the sample asset catalog holds: one table, each row a kind of entry (a scene, a stored
// template, or a family of pictures addressed by one scheme over the master data's ids).
// Screens that load a new template or picture add their row here.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "game/api/model/MasterData.h"

namespace devserver::sample {

enum class EntryKind { Picture, Template, Scene };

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
