// The body of the sale's confirmation: the accessory's icon and placed mark, the stock, a
// stepper from 1 to the stock and the total price "×n". Everything is set once the icon's
// picture has arrived; until then the template's state shows. Main thread only.
#pragma once

#include <cstdint>

#include "game/items/NumSelect.h"
#include "game/session/data/APIHelper.h"
#include "host/engine/Component.h"
#include "host/engine/Ref.h"
#include "host/graphics/Texture2D.h"
#include "host/tasks/Task.h"
#include "host/ui/Graphic.h"

namespace Wamelo {

class ConfirmSellItemView : public host::Component {
public:
    // "{0} pcs": the stock.
    static constexpr std::int32_t MSGQUANTITYWORD = 10138;

    // Set in the template.
    host::Ref<host::Image> _image;
    host::Ref<host::Image> _placedIconimage;
    host::Ref<host::Text> _numText;
    host::Ref<NumSelect> _numSelect;
    host::Ref<host::Text> _SellingPrice;

    // Starts the icon; once it has arrived the stepper runs 1 to `num` at 1 and the price
    // shows one copy's `sellingPrice`.
    void SetView(std::int32_t id, std::int32_t num, std::int32_t sellingPrice,
                 APIHelper::ItemCategory category);
    // The price of `count` copies.
    void SetSellPrice(std::int32_t count);

    std::int32_t Id() const { return _id; }
    // The stepper's count: how many to sell.
    std::int32_t Count() const;
    // The fill started by the last SetView; invalid before.
    const host::Task<void>& Filling() const { return filling_; }

    void OnDestroy() override;
    void OnCopied(const host::CopyMap& map) override;

private:
    host::Task<void> Fill(std::int32_t id, std::int32_t num, std::int32_t sellingPrice,
                          APIHelper::ItemCategory category);

    std::int32_t _id = 0;
    std::int32_t _sellPrice = 0;
    host::TexturePtr texture_;
    host::Task<void> filling_;
};

}  // namespace Wamelo
