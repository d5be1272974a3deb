// What the game asked of the ad service stand-ins, in one list across the services, in the
// order asked, so a test can check the order of a start-up. A key is recorded as given and
// whether it is well-formed, never its value. Any thread.
#pragma once

#include <string>
#include <vector>

namespace host::ads {

struct AdsCall {
    std::string Service;    // "Mediation", "Network", "Attribution", "AdvertisingId"
    std::string Operation;  // the service's operation, e.g. "LoadRewardedAd"
    std::string Detail;     // what was passed, keys described only
};

std::vector<AdsCall> Calls();
// Only the calls of one service, in order.
std::vector<AdsCall> Calls(const std::string& service);

void Record(AdsCall call);

// How a key is recorded: "missing", "given, well-formed" or "given, malformed".
std::string DescribeKey(const std::string& key, bool wellFormed);

// Every ad service stand-in back to its starting state (the host's reset calls it): waits
// for answers under way, drops answers not yet delivered, forgets scripts, handlers and
// records.
void ResetAdServicesForTests();

namespace detail {
void ClearJournal();
}

}  // namespace host::ads
