// The shop's product tiles and their purchase dialogs: a paid product is handed to the game's
// purchase flow; an exchange product is bought from the game server for a game currency, one
// piece from its artwork tile or a chosen count from its item tile.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/foundation/dialogs/DialogParent.h"
#include "game/items/NumSelect.h"
#include "game/session/data/APIHelper.h"
#include "game/shop/ShopProducts.h"
#include "host/engine/Ref.h"
#include "host/graphics/Sprite.h"
#include "host/tasks/Task.h"
#include "host/ui/Graphic.h"
#include "host/ui/Selectable.h"

namespace Wamelo {

class PayPurchaseView;
class ExPurchaseView;

// Base of the shop's purchase dialogs.
class PurchaseDialog : public DialogParent {
public:
    host::Ref<NumSelect> _numSelect;  // template, may be absent

    // The stepper's count; 1 without a stepper.
    int NumSelectCount() const;
    // Opens the item capacity extension dialog, not awaited.
    void OnClickLimitUpButton();

    void OnCopied(const host::CopyMap& map) override;
};

class PayShopPurchaseDialog : public PurchaseDialog {
public:
    host::Ref<PayPurchaseView> purchaseView;  // template
    void InitView(const std::shared_ptr<PayProductData>& product);
};

class ExShopPurchaseDialog : public PurchaseDialog {
public:
    host::Ref<ExPurchaseView> purchaseView;  // template
    int PurchaseNum() const;
    void InitView(const std::shared_ptr<XchProductData>& product);
};

class XchShopPurchaseDialog : public PurchaseDialog {
public:
    host::Ref<PayPurchaseView> purchaseView;  // template
    void InitView(const std::shared_ptr<XchProductData>& product);
};

// A purchase dialog's body: description, picture and price, and the two legal notices.
class PayPurchaseView : public host::Component {
public:
    host::Ref<host::Text> _info;       // template
    host::Ref<host::Image> _image;     // template
    host::Ref<host::Text> _priceText;  // template, may be absent
    std::shared_ptr<IProductData> productData;

    void InitView(std::shared_ptr<IProductData> product);
    void OnPaymentLawButton();
    void OnCommerceLawButton();
    host::Task<void> SetSprite();
    void OnDestroy() override;
};

// The count choice of an exchange: how many pieces, within the currency owned and the
// product's limit, at what total price.
class ExPurchaseView : public host::Component {
public:
    static constexpr host::Color32 _colorFrame{168, 168, 168, 255};
    static constexpr host::Color32 _colorText{160, 71, 29, 130};

    host::Ref<host::Text> _name;          // template
    host::Ref<host::Text> _info;          // template
    host::Ref<host::Image> productImage;  // template
    host::Ref<host::Text> productNum;     // template
    host::Ref<host::Text> _price;         // template
    host::Ref<host::Image> _priceImage;   // template
    host::Ref<NumSelect> _numSelect;      // template
    host::Ref<host::Button> BuyButton;    // template
    host::Ref<host::Image> _imageFrame;   // template
    host::Ref<host::Text> _FrameText;     // template
    std::vector<host::SpritePtr> priceSprites;  // template: default, travel coins, recycle points
    std::shared_ptr<XchProductData> productData;

    int PurchaseNum() const { return _numSelect ? _numSelect->Count() : 0; }

    void InitView(std::shared_ptr<XchProductData> product);
    void SetPrice(int count);
    host::SpritePtr GetCurrencySprite(APIHelper::ItemCategory type) const;
    host::Task<void> SetSprite();
    void OnDestroy() override;
};

class PayProductPanel : public host::Component {
public:
    host::Ref<host::Image> productImage;   // template
    host::Ref<host::Image> soldOutImage;   // template, may be absent
    host::Ref<host::Text> priceText;       // template
    std::shared_ptr<PayProductData> payProductData;

    bool IsSoldOut() const { return isSoldOut; }
    void SetIsSoldOut(bool value);

    void InitView(std::shared_ptr<PayProductData> product);
    void OnClickProduct();
    host::Task<void> CreatePurchaseDialog();
    void Purchase();
    host::Task<void> SetSprite();

    void OnWake() override;
    void OnCopied(const host::CopyMap& map) override;
    void OnDestroy() override;

private:
    bool isSoldOut = false;
};

class XchProductPanel : public host::Component {
public:
    static constexpr std::int32_t MSGERRORHEADER = 10190;
    static constexpr std::int32_t MSGERRORWORD = 10203;
    static constexpr std::int32_t MSGSHEADDERHORTAGE = 10213;
    static constexpr std::int32_t MSGITEMLIMITOVER = 10214;
    static constexpr std::int32_t MSGHEADERBUY = 10150;
    static constexpr std::int32_t MSGBUY = 10212;
    static constexpr std::int32_t MSGSHORTAGE = 10243;

    host::Ref<host::Image> productImage;  // template
    host::Ref<host::Image> pricePanel;    // template, may be absent
    host::Ref<host::Text> priceText;      // template, may be absent
    host::Ref<host::Image> soldOutImage;  // template, may be absent
    std::vector<host::SpritePtr> priceSprites;  // template: default, travel coins, recycle points
    std::shared_ptr<XchProductData> xchProductData;

    bool IsSoldOut() const { return isSoldOut; }
    void SetIsSoldOut(bool value);

    void InitView(std::shared_ptr<XchProductData> product);
    void OnClickProduct();
    virtual host::Task<void> SetSprite();
    virtual host::Task<void> CreatePurchaseDialog();
    // Exchanges `num` pieces with the server and shows the outcome.
    virtual host::Task<void> Purchase(int num);
    host::SpritePtr GetCurrencySprite(APIHelper::ItemCategory type) const;
    static void CreatePurchaseCompletedDialog(int num, const std::string& productName);
    static void CreateFailureDialog(int errorCode);

    void OnWake() override;
    void OnCopied(const host::CopyMap& map) override;
    void OnDestroy() override;

private:
    bool isSoldOut = false;
};

// The two-column exchange tile: the product's shop artwork, one piece per exchange.
class XchProductPanel2 : public XchProductPanel {
public:
    host::Task<void> SetSprite() override;
    host::Task<void> CreatePurchaseDialog() override;
};

// The loaded sprite, or none (with a warning) when the picture cannot be had.
host::Task<host::SpritePtr> LoadedOrNone(host::Task<host::SpritePtr> loading);

}  // namespace Wamelo
