/*
 * Gathers the template registrations of the items folder into one call, so the program needs a
 * single entry point at start. Every class named here brings its own builders; this code keeps no
 * state and hands nothing over. One call can cover several templates: LoginBonusDialog also
 * registers the builder of its ad offer, and MissionListDialog the builder of its goal rows, so
 * neither has a line below.
 */
#include "game/items/ItemTemplates.h"

#include "game/items/ConfirmCMWatchDialog.h"
#include "game/items/ConfirmSellItemDialog.h"
#include "game/items/FurnitureListDialog.h"
#include "game/items/GourmetBonusDialog.h"
#include "game/items/HomeDecoItemListDIalog.h"
#include "game/items/ItemCommonContentDialog.h"
#include "game/items/ItemContentDialog.h"
#include "game/items/ItemListDialog.h"
#include "game/items/ItemPanel.h"
#include "game/items/ItemStorageLimitupDialog.h"
#include "game/items/LoginBonusDialog.h"
#include "game/items/MissionListDialog.h"
#include "game/items/PhotoUploadRewardDialog.h"
#include "game/items/PresentBoxDialog.h"
#include "game/items/RemakeDialog.h"
#include "game/items/RewardDialog.h"
#include "game/items/SouvenirContentDialog.h"
#include "game/items/SuccessRemakeDialog.h"

namespace Wamelo {

// A template that no call here reaches is not registered by this function, so a new dialog needs a
// line.
void RegisterItemTemplates() {
    ItemCommonContentDialog::RegisterTemplate();
    RewardDialog::RegisterTemplate();
    GourmetBonusDialog::RegisterTemplate();
    PhotoUploadRewardDialog::RegisterTemplate();
    PresentBoxDialog::RegisterTemplate();
    LoginBonusDialog::RegisterTemplate();
    MissionListDialog::RegisterTemplate();
    ConfirmCMWatchDialog::RegisterTemplate();
    ItemPanel::RegisterTemplate();
    SouvenirContentDialog::RegisterTemplate();
    ConfirmSellItemDialog::RegisterTemplate();
    RemakeDialog::RegisterTemplate();
    SuccessRemakeDialog::RegisterTemplate();
    ItemStorageLimitupDialog::RegisterTemplate();
    ItemListDialog::RegisterTemplate();
    ItemContentDialog::RegisterTemplate();
    FurnitureListDialog::RegisterTemplate();
    HomeDecoItemListDIalog::RegisterTemplate();
}

}  // namespace Wamelo
