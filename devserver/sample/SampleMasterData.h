// The master data document of the sample catalogue, per language: all 35 lists, every
// reference between them resolving (areas and their foods and events, destinations and their
// souvenirs and journey items, shop products and what they hold, furniture and its categories,
// animals and their placements), and a message text for every message id the client shows.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/api/model/MasterData.h"

namespace devserver::sample {

// The sample's dates are counted from the start (UTC) of the day that holds the server's
// "now", so that the sample is in season on whatever day the server starts, and a server
// started again on the same day hands out the same master data.
std::int64_t DatingDay(std::int64_t nowUnixSeconds);
struct Window {
    std::int64_t From;
    std::int64_t Until;
};
// The window of every row that is always open, and of the rows that ended long ago.
Window OpenWindow(std::int64_t nowUnixSeconds);
Window EndedWindow(std::int64_t nowUnixSeconds);

// Locale 1 Japanese, 2 English, 3 Traditional Chinese; any other gives Japanese. Dated from
// `nowUnixSeconds`, or without it from the host's clock now.
Wamelo::OpenApi::Model::MasterData BuildMasterData(int localeId, std::int64_t nowUnixSeconds);
Wamelo::OpenApi::Model::MasterData BuildMasterData(int localeId);
std::string MasterDataJson(int localeId, std::int64_t nowUnixSeconds);

// Moves the window of every dated row (events, title logos, pop-ups, TV banners, payment
// shops) by `seconds`; an end of 0 ("no end") stays 0.
void ShiftDates(Wamelo::OpenApi::Model::MasterData& data, std::int64_t seconds);

// Every message id the client shows, with its text in each language ("{0}" items kept).
struct MessageText {
    int Id;
    const char* Ja;
    const char* En;
    const char* Tw;
};
const std::vector<MessageText>& MessageTexts();

}  // namespace devserver::sample
