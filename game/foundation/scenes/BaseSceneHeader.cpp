/*
 * Turns three class-wide boolean switches into shown or hidden scene objects. Waking installs
 * fresh switches and binds one handler to each; a change then runs that handler, which asks the
 * tutorial manager before showing anything. The tutorial state is read only inside the handlers,
 * so the tutorial's end does not by itself reveal an object here.
 */
#include "game/foundation/scenes/BaseSceneHeader.h"

#include "framework/core/Logger.h"
#include "game/app/navigation/MainHeader.h"
#include "game/journey/travel/TutorialManager.h"

namespace Wamelo {

namespace {

using Args = Pallex::PropertyChangedEventArgs<bool>;

// Binds a handler of this component that goes quiet once the component is gone: the
// switches outlive the base scene until the next one replaces them.
template <class F>
void BindTo(BaseSceneHeader::Flag& flag, host::Ref<BaseSceneHeader> self, F handler) {
    // The lambda holds a Ref instead of a raw this, because the static switch can outlive the
    // component.
    flag.Bind([self, handler](const Args& args) {
        if (BaseSceneHeader* header = self.Get()) (header->*handler)(args.NewValue());
    });
}

void Show(const host::Ref<host::GameObject>& object, bool visible) {
    if (object) object->SetActive(visible);
}

}  // namespace

void BaseSceneHeader::OnWake() {
    const host::Ref<BaseSceneHeader> self(this);
    // A new object, not a reset value, is what drops the previous component's binding; a reference
    // taken earlier from HeaderFlag() does not follow to the new switch.
    headerFlag_ = std::make_shared<Flag>(false);
    BindTo(*headerFlag_, self, &BaseSceneHeader::OnHeaderChanged);
    footerFlag_ = std::make_shared<Flag>(false);
    BindTo(*footerFlag_, self, &BaseSceneHeader::OnFooterChanged);
    snsPhotoFlag_ = std::make_shared<Flag>(false);
    BindTo(*snsPhotoFlag_, self, &BaseSceneHeader::OnSnsPhotoChanged);
    initialized_ = true;
    _logger = &Pallex::Logger::Get<BaseSceneHeader>();
}

void BaseSceneHeader::OnHeaderChanged(bool value) {
    // While the tutorial runs, even a true value hides the header and skips the mission update
    // below.
    if (!TutorialManager::IsEndTutorial()) {
        Show(_header, false);
        return;
    }
    Show(_header, value);
    if (value) MainHeader::UpdateMissionUpdated();
}

void BaseSceneHeader::OnFooterChanged(bool value) {
    Show(_footer, TutorialManager::IsEndTutorial() && value);
}

void BaseSceneHeader::OnSnsPhotoChanged(bool value) {
    Show(_snsPhotoObj, TutorialManager::IsEndTutorial() && value);
}

void BaseSceneHeader::ResetForTests() {
    headerFlag_ = std::make_shared<Flag>(false);
    footerFlag_ = std::make_shared<Flag>(false);
    snsPhotoFlag_ = std::make_shared<Flag>(false);
    initialized_ = false;
}

}  // namespace Wamelo
