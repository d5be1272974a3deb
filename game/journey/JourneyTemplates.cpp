/*
 * Builds the tutorial dialog and the travel notice in code, and registers them together with the
 * templates of the journey's other folders. Both builders let DialogRoot make the object and its
 * component, then have FillCommonDialog add the common parts. The tutorial goes on to put a
 * carousel into the window that comes back, and hands it its banner, arrows and dots. Input
 * reaches the carousel through callbacks that hold a reference to it.
 */
#include "game/journey/JourneyTemplates.h"

#include <cstdint>
#include <span>
#include <string>

#include "game/foundation/dialogs/DialogParts.h"
#include "game/foundation/widgets/TVUpperCarousel.h"
#include "game/journey/collection/CollectionTemplates.h"
#include "game/journey/photo/AlbumTemplates.h"
#include "game/journey/photo/PhotoTemplates.h"
#include "game/journey/travel/TravelConfimDialog.h"
#include "game/journey/travel/TravelTemplates.h"
#include "game/journey/travel/TutorialDialog.h"
#include "game/journey/travel/TutorialParts.h"
#include "host/assets/Addressables.h"
#include "host/ui/EventTrigger.h"
#include "host/ui/Selectable.h"

namespace Wamelo {
namespace {

using host::Ref;
using namespace DialogParts;

// The go button's storage notice: a common dialog of its own kind.
Ref<host::GameObject> BuildTravelConfimDialog(const Ref<host::GameObject>& parent,
                                              std::span<const std::uint8_t>) {
    Ref<host::GameObject> root;
    // The root is passed in empty and set by DialogRoot, which returns the component, so this call
    // has to come before root is used or returned.
    auto dialog = DialogRoot<TravelConfimDialog>(parent, "TravelConfimDialog", root);
    FillCommonDialog(*dialog, root, DialogSize::Small);
    return root;
}

// An arrow that pages the carousel.
Ref<host::Image> Arrow(const Ref<host::GameObject>& parent, const std::string& name, float x,
                       const Ref<TVUpperCarousel>& carousel, void (TVUpperCarousel::*page)()) {
    auto object = Child(parent, name, {x, 0}, {96, 160});
    auto image = object->AddComponent<host::Image>();
    image->SetSprite(Sprites().ng.front());
    auto button = object->AddComponent<host::Button>();
    // The page to turn comes as a member function pointer, so one builder serves both Sub and Add.
    // The reference is tested at each click, because the button may outlive the carousel.
    button->onClick().AddListener([carousel, page] {
        if (carousel) ((*carousel).*page)();
    });
    return image;
}

Ref<host::GameObject> BuildTutorialDialog(const Ref<host::GameObject>& parent,
                                          std::span<const std::uint8_t>) {
    Ref<host::GameObject> root;
    auto dialog = DialogRoot<TutorialDialog>(parent, "TutorialDialog", root);
    auto window = FillCommonDialog(*dialog, root, DialogSize::Big);
    // The OK button waits for the last picture.
    dialog->_okButton->SetInteractable(false);

    auto area = Child(window, "Carousel", {0, 150}, {860, 640});
    auto carousel = area->AddComponent<TVUpperCarousel>();
    dialog->_upperCarousel = carousel;
    auto banner = Child(area, "Banner", {0, 40}, {760, 540});
    // The carousel and the two arrows are siblings of nothing else here: banner, arrows and dots
    // all hang under the carousel's own object, so hiding or destroying it takes them along.
    carousel->_banner = banner->AddComponent<host::Image>();
    carousel->_banner->SetPreserveAspect(true);
    auto trigger = banner->AddComponent<host::EventTrigger>();
    // The banner's object receives the pointer events, and these entries pass them on to the
    // carousel on its parent. A drag and a click are separate events, so paging by swipe and
    // tapping the banner stay separate calls.
    trigger->AddEntry(host::EventTriggerType::BeginDrag, [carousel](host::PointerEventData& e) {
        if (carousel) carousel->OnBeginDrag(e);
    });
    trigger->AddEntry(host::EventTriggerType::EndDrag, [carousel](host::PointerEventData& e) {
        if (carousel) carousel->OnEndDrag(e);
    });
    trigger->AddEntry(host::EventTriggerType::PointerClick, [carousel](host::PointerEventData&) {
        if (carousel) carousel->OnClickBanner();
    });
    carousel->_sub = Arrow(area, "Sub", -410, carousel, &TVUpperCarousel::Sub);
    carousel->_add = Arrow(area, "Add", 410, carousel, &TVUpperCarousel::Add);

    // The dot pictures are drawn on the first build only and shared by later ones, as function
    // statics.
    static const host::SpritePtr dotOn = Panel({36, 36}, {255, 170, 40, 255}, {190, 120, 20, 255});
    static const host::SpritePtr dotOff = Panel({36, 36}, {220, 210, 200, 255}, {160, 150, 140, 255});
    carousel->_active = dotOn;
    carousel->_disable = dotOff;
    auto dots = Child(area, "Points", {0, -280}, {600, 40});
    carousel->_pointParent = dots;
    auto dot = Child(dots, "Point", {0, 0}, {36, 36});
    dot->AddComponent<host::Image>()->SetSprite(dotOff);
    // The single dot stays inactive, so it does not show by itself; the carousel gets it along
    // with its parent and the two sprites for its states.
    dot->SetActive(false);
    carousel->_point = dot;
    return root;
}

}  // namespace

void RegisterJourneyTemplates() {
    host::Addressables::RegisterTemplate("Dialog/TutorialDialog", BuildTutorialDialog);
    host::Addressables::RegisterTemplate("Dialog/TravelConfimDialog", BuildTravelConfimDialog);
    RegisterTravelTemplates();
    RegisterTutorialTemplates();
    RegisterPhotoTemplates();
    RegisterAlbumTemplates();
    RegisterCollectionTemplates();
}

}  // namespace Wamelo
