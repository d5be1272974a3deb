// The base scene's owner of the main header, the main footer and the share-photo button.
// Anyone sets the three class-wide switches; the component shows or hides its objects, but
// never while the first-run tutorial is still running. Main thread only.
#pragma once

#include <memory>

#include "framework/observable/BindableObject.h"
#include "host/engine/Component.h"
#include "host/engine/GameObject.h"

namespace Pallex {
class ILogger;
}

namespace Wamelo {

class BaseSceneHeader : public host::Component {
public:
    using Flag = Pallex::BindableObject<bool>;

    // True asks for the object to be shown. Each new component (each load of the base
    // scene) replaces the three switches; handlers bound to the old ones are no longer called.
    static Flag& HeaderFlag() { return *headerFlag_; }
    static Flag& FooterFlag() { return *footerFlag_; }
    static Flag& SnsPhotoFlag() { return *snsPhotoFlag_; }
    static void SetHeaderFlag(std::shared_ptr<Flag> flag) { headerFlag_ = std::move(flag); }
    static void SetFooterFlag(std::shared_ptr<Flag> flag) { footerFlag_ = std::move(flag); }
    static void SetSnsPhotoFlag(std::shared_ptr<Flag> flag) { snsPhotoFlag_ = std::move(flag); }

    // False until a BaseSceneHeader has been created in this run.
    static bool Initialized() { return initialized_; }

    void OnWake() override;

    // Set in the scene; each may be absent.
    host::Ref<host::GameObject> _header;
    host::Ref<host::GameObject> _footer;
    host::Ref<host::GameObject> _snsPhotoObj;

    // Back to a fresh process: nothing created, switches that nothing listens to.
    static void ResetForTests();

private:
    void OnHeaderChanged(bool value);
    void OnFooterChanged(bool value);
    void OnSnsPhotoChanged(bool value);

    static inline std::shared_ptr<Flag> headerFlag_ = std::make_shared<Flag>(false);
    static inline std::shared_ptr<Flag> footerFlag_ = std::make_shared<Flag>(false);
    static inline std::shared_ptr<Flag> snsPhotoFlag_ = std::make_shared<Flag>(false);
    static inline bool initialized_ = false;
    Pallex::ILogger* _logger = nullptr;
};

}  // namespace Wamelo
