// The presents a new account finds in its box: a few of them, in the player's language, open
// for a month from the moment the account is made.
#pragma once

#include <cstdint>
#include <vector>

#include "devserver/Store.h"

namespace devserver::sample {

// Locale 1 Japanese, 2 English, 3 Traditional Chinese; any other gives Japanese. Each ends
// thirty days after `nowUnixSeconds` (the server's clock).
std::vector<Gift> WelcomeGifts(int localeId, std::int64_t nowUnixSeconds);

}  // namespace devserver::sample
