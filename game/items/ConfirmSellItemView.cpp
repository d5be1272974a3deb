/*
 * Fills the sale confirmation in one go after the icon has loaded, then keeps the total price in
 * step with the stepper. A fill suspends once, at the load, and checks that the view still exists
 * before it touches a field. The view owns one hold on the shown texture, given back when another
 * replaces it or when the view ends.
 */
#include "game/items/ConfirmSellItemView.h"

#include <exception>
#include <string>

#include "framework/core/Logger.h"
#include "game/app/scenes/TextureExtensions.h"
#include "game/foundation/assets/AssetAddressHelper.h"
#include "game/foundation/masterdata/WameloMasterData.h"
#include "host/assets/Addressables.h"
#include "host/engine/GameObject.h"

namespace Wamelo {

namespace {

// Replaces each "{0}" with the number. The search resumes behind the inserted digits: "{0} pcs"
// with 12 becomes "12 pcs", and the next search starts at index 2.
std::string WithStock(std::string text, std::int32_t num) {
    const std::string value = std::to_string(num);
    for (std::size_t at = text.find("{0}"); at != std::string::npos; at = text.find("{0}", at + value.size()))
        text.replace(at, 3, value);
    return text;
}

}  // namespace

void ConfirmSellItemView::SetView(std::int32_t id, std::int32_t num, std::int32_t sellingPrice,
                                  APIHelper::ItemCategory category) {
    filling_ = Fill(id, num, sellingPrice, category);
}

host::Task<void> ConfirmSellItemView::Fill(std::int32_t id, std::int32_t num, std::int32_t sellingPrice,
                                           APIHelper::ItemCategory category) {
    // The view may be destroyed while the load is pending, so this Ref is tested after the wait
    // before any member is used.
    const host::Ref<ConfirmSellItemView> self(this);
    const std::string address = AssetAddressHelper::GetItemImageAddress(category, id);
    host::TexturePtr texture;
    try {
        auto loading = host::Addressables::LoadTextureAsync(address);
        texture = co_await loading;
    } catch (const std::exception& e) {
        // Without its picture the confirmation keeps the template's state.
        if (self)
            Pallex::Logger::Get<ConfirmSellItemView>().Warn("ConfirmSellItemView: no icon " + address + ": " +
                                                            e.what());
        co_return;
    }
    if (!texture) co_return;
    if (!self) {
        // OnDestroy can no longer return this texture, as it never reached texture_, so its hold
        // goes back here.
        host::Addressables::Release(texture);
        co_return;
    }
    if (texture_) host::Addressables::Release(texture_);
    texture_ = texture;
    _id = id;
    // Stored before the stepper's callback is attached, since that callback multiplies by it.
    _sellPrice = sellingPrice;
    if (_numSelect) _numSelect->SetCountRange(1, 1, num);
    if (_image) {
        _image->SetSprite(TextureExtensions::ToSprite(texture));
        _image->SetEnabled(true);
    }
    if (_placedIconimage) _placedIconimage->SetEnabled(APIHelper::IsUsedAsMiniInterior(id, category));
    if (_numText) _numText->SetText(WithStock(WameloMasterData::GetMessage(MSGQUANTITYWORD), num));
    if (_numSelect) {
        _numSelect->AddOnCounted([self](int count) {
            if (self) self->SetSellPrice(count);
        });
        _numSelect->ButtonReset(1);
    }
    // The stepper starts at 1, so the first total is the unit price itself.
    if (_SellingPrice) _SellingPrice->SetText("\u00D7" + std::to_string(sellingPrice));
}

void ConfirmSellItemView::SetSellPrice(std::int32_t count) {
    // Widened before multiplying: 50000 copies at 50000 make 2500000000, above the 32-bit limit of
    // 2147483647.
    if (_SellingPrice)
        _SellingPrice->SetText("\u00D7" + std::to_string(static_cast<std::int64_t>(count) * _sellPrice));
}

std::int32_t ConfirmSellItemView::Count() const { return _numSelect ? _numSelect->Count() : 0; }

void ConfirmSellItemView::OnDestroy() {
    // The image lets go of its sprite before the texture under it is released.
    if (_image) _image->SetSprite(nullptr);
    if (texture_) host::Addressables::Release(texture_);
    texture_.reset();
}

void ConfirmSellItemView::OnCopied(const host::CopyMap& map) {
    _image = map.Map(_image);
    _placedIconimage = map.Map(_placedIconimage);
    _numText = map.Map(_numText);
    _numSelect = map.Map(_numSelect);
    _SellingPrice = map.Map(_SellingPrice);
    // Dropped without a release: the hold belongs to the view copied from, and releasing it here
    // as well would return it twice.
    texture_.reset();
}

}  // namespace Wamelo
