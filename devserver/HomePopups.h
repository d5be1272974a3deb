// The home's dated pop-ups of the sample master data, and the forced news page the home status
// names.
#pragma once

#include <cstdint>
#include <string>

#include "game/api/model/master/EventRecords.h"
#include "game/api/model/records/Record.h"

namespace devserver::sample {

// Appends the generated pop-ups around the day `day` (the start of the server's day): two more
// open on it (one with an empty asset name, one whose name ends in ".png"), one that ended
// before it and one that opens after it. Texts in the language of `localeId` (2 English, 3 Traditional
// Chinese, else Japanese).
void AddGeneratedHomePopups(Wamelo::Records::List<Wamelo::OpenApi::Model::HomePopup>& rows, int localeId,
                            std::int64_t day);

// The picture name the client asks for: the asset name without a final ".png", or the id when
// the asset name is empty.
std::string HomePopupPictureName(const Wamelo::OpenApi::Model::HomePopup& row);

}  // namespace devserver::sample
