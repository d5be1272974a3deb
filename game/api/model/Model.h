// Every record of the server's data model, with the JSON and MessagePack entry points.
#pragma once

#include "game/api/model/MasterData.h"
#include "game/api/model/UserDataSet.h"
#include "game/api/model/bodies/AccountBodies.h"
#include "game/api/model/bodies/HomeBodies.h"
#include "game/api/model/bodies/InventoryBodies.h"
#include "game/api/model/bodies/ShopBodies.h"
#include "game/api/model/bodies/ZellBodies.h"
#include "game/api/model/records/Json.h"
#include "game/api/model/records/MsgPack.h"
#include "game/api/model/records/Record.h"
