// The master data document of the sample catalogue, per language: all 35 lists, every
// reference between them resolving (areas and their foods and events, destinations and their
// souvenirs and journey items, shop products and what they hold, furniture and its categories,
// animals and their placements), and a message text for every message id the client shows.
#pragma once

#include <string>
#include <vector>

#include "game/api/model/MasterData.h"

namespace devserver::sample {

// Locale 1 Japanese, 2 English, 3 Traditional Chinese; any other gives Japanese.
Wamelo::OpenApi::Model::MasterData BuildMasterData(int localeId);
std::string MasterDataJson(int localeId);

// Every message id the client shows, with its text in each language ("{0}" items kept).
struct MessageText {
    int Id;
    const char* Ja;
    const char* En;
    const char* Tw;
};
const std::vector<MessageText>& MessageTexts();

}  // namespace devserver::sample
