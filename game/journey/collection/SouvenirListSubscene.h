// The souvenir list: the collection screen, one row per area of the country (or of the events
// running now) with a photo slot per destination, the area's food and a count. It reads the
// master data and the client copy and calls no server operation. Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/app/scenes/SubsceneParent.h"
#include "game/foundation/widgets/SmallControls.h"
#include "game/journey/collection/SouvenirListView.h"
#include "host/engine/Ref.h"

namespace Wamelo {

class SouvenirListSubscene : public SubsceneParent {
public:
    static constexpr const char* TemplateAddress = "Subscene/SouvenirListSubscene";
    // The tab names.
    static constexpr std::int32_t MSG_TAB_REGULAR = 10249;
    static constexpr std::int32_t MSG_TAB_EVENT = 10250;
    // The lists: the regular areas, the areas of events running now, of events that ended.
    static constexpr int TypeRegular = 0;
    static constexpr int TypeEvent = 1;
    static constexpr int TypeEndedEvent = 2;

    // Set in the template.
    std::string _homeSubscene = "Subscene/HomeSubscene";
    host::Ref<SouvenirListView> _souvenirListView;
    host::Ref<TextSwitcher> _switcher;
    int _souvenirType = TypeRegular;

    // The two parallel lists of a build: the rows' contents and the areas' destinations.
    struct Rows {
        std::vector<SouvenirListView::ViewData> viewDatas;
        ZellDestinationsByArea zellDestinationsByArea;
    };
    // The rows of a list type from the master data and the client copy as they are now.
    static Rows BuildRows(host::Ref<SouvenirListSubscene> screen, int souvenirType);

    void Initialized(const std::shared_ptr<SubSceneArg>& arg, host::Ref<BaseScene> baseScene) override;
    // Rebuilds the list for the type; also the tab label's tap.
    void ChangeSouvenirList(int souvenirType);
    // The client copy brought up to date, then the current list rebuilt (the detail's close).
    void RefreshSouvenirList();

    // Back to the home: without a sound under the placeholder; with the close sound under
    // the home's background parent (also the back key).
    void OnclickMenuButton();
    void OnclickReturnSubsceneButton();
    void SubSceneClose() override;
    // The souvenir content dialog.
    void OnClickSuvenirsContentButton();

    void OnWake() override;
    void OnCopied(const host::CopyMap& map) override;

private:
    void LoadHome(bool underBackground);
};

}  // namespace Wamelo
