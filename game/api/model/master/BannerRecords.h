// Master records of the home TV's pickup banners and the title screen's event logos.
#pragma once

#include "game/api/model/records/Record.h"

namespace Wamelo::OpenApi::Model {

// One member per line keeps the tables readable.
// clang-format off
// "link_type" is text: "1" links a page of the game's web host, anything else a URL for the browser.
WAMELO_RECORD(PickupBanner, "PickupBanner",
    (Id, "id", Int, Required),
    (Name, "name", String, Required),
    (LinkType, "link_type", String, Required),
    (LinkTo, "link_to", String, Required),
    (AssetName, "asset_name", String, Required),
    (Priority, "priority", Int, Required),
    (StartTime, "start_time", Long, Required),
    (EndTime, "end_time", Long, Required));

WAMELO_RECORD(TitleLogo, "TitleLogo",
    (Id, "id", Int, Required),
    (Name, "name", String, Required),
    (AssetName, "asset_name", String, Required),
    (StartTime, "start_time", Long, Required),
    (EndTime, "end_time", Long, Required));
// clang-format on

}  // namespace Wamelo::OpenApi::Model
