// The request and response records of every operation.
#pragma once

#include "game/api/model/bodies/AccountBodies.h"
#include "game/api/model/bodies/HomeBodies.h"
#include "game/api/model/bodies/InventoryBodies.h"
#include "game/api/model/bodies/ShopBodies.h"
#include "game/api/model/bodies/ZellBodies.h"
