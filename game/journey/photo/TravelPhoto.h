// Shows one journey photo in an image widget: the destination's background with the
// characters painted into it at the place the server chose, composed in a material of the
// template. The save material carries the same composition for off-screen rendering (the
// photo share). Setting the observable photo (re)composes it; nothing clears it. Each change
// supersedes the ones before it: a load that ends after a newer photo was set gives its
// texture back and changes nothing. Main thread only.
#pragma once

#include <cstdint>
#include <memory>

#include "framework/observable/BindableObject.h"
#include "game/journey/photo/PhotoData.h"
#include "host/engine/Component.h"
#include "host/graphics/Material.h"
#include "host/tasks/Task.h"
#include "host/ui/Graphic.h"

namespace Pallex {
class ILogger;
}

namespace Wamelo {

class TravelPhoto : public host::Component {
public:
    using Photo = std::shared_ptr<Wamelo::PhotoData>;

    // Where the characters go in the background's texture coordinates.
    static constexpr float XPOS_MIN = 0.298f;
    static constexpr float XPOS_MAX = 0.7f;
    static constexpr float YPOS_DEFAULT = 0.424f;
    // Seasonal backgrounds are numbered after the destination's plain one.
    static constexpr std::int32_t SEASONAL_BACKGROUND_OFFSET = 1000000;

    // Set in the template.
    host::Ref<host::Image> _photo;
    host::MaterialPtr baseMaterial;
    host::MaterialPtr saveMaterial;
    host::MaterialPtr baseGrayscaleMaterial;

    // The observable photo; a new photo (a different object) composes it, null clears it.
    Pallex::BindableObject<Photo>& PhotoData() { return *photoData_; }
    // The template's own compositing material, for rendering the photo off screen.
    const host::MaterialPtr& PhotoMaterial() const { return saveMaterial; }

    // The characters' horizontal place for a server position (0 to 100, clamped).
    static float CharacterX(std::int32_t characterXpos);
    // The background picture's number: the destination, or its seasonal picture.
    static std::int32_t BackgroundNumber(const Wamelo::PhotoData& photo);

    void OnWake() override;
    void OnDestroy() override;
    void OnCopied(const host::CopyMap& map) override;

    // What the component holds now, for the screens and tests that look at it.
    const host::MaterialPtr& Material() const { return _mat; }
    const host::MaterialPtr& GrayscaleMaterial() const { return _grayscaleMaterial; }
    const host::TexturePtr& PhotoTexture() const { return _photoTexture; }
    const host::TexturePtr& CharacterTexture() const { return _characterTexture; }
    // True from a change until its composition has ended (shown, failed or superseded).
    bool IsComposing() const { return composing_ > 0; }

private:
    void OnChangePhotoData(const Photo& photo);
    static host::Task<void> Compose(host::Ref<TravelPhoto> self, Photo photo, std::uint64_t generation);
    static bool Current(const host::Ref<TravelPhoto>& self, std::uint64_t generation);
    void ReleaseTextures();
    void SetBoth(const char* property, const host::TexturePtr& texture);

    std::shared_ptr<Pallex::BindableObject<Photo>> photoData_ = std::make_shared<Pallex::BindableObject<Photo>>();
    host::MaterialPtr _mat;
    host::TexturePtr _photoTexture;
    host::TexturePtr _characterTexture;
    host::MaterialPtr _grayscaleMaterial;
    Pallex::ILogger* _logger = nullptr;
    std::uint64_t generation_ = 0;
    int composing_ = 0;
};

}  // namespace Wamelo
