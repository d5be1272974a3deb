// The shop as a player opens it: the purchase fixture's server, store and master data, the
// shop's own dialog templates, and helpers that open the shop and read its tabs and tiles.
#pragma once

#include <string>
#include <vector>

#include "game/foundation/dialogs/DialogManager.h"
#include "game/session/data/APIItemManager.h"
#include "game/shop/ShopDialog.h"
#include "game/shop/ShopPanels.h"
#include "game/shop/ShopTemplates.h"
#include "tests/game/shop/PurchaseFixture.h"

namespace shoptest {

using Wamelo::DialogManager;
using Wamelo::ShopDialog;

class ShopFixture : public PurchaseFixture {
protected:
    void SetUp() override {
        PurchaseFixture::SetUp();
        Wamelo::RegisterShopTemplates();
        // The player's own data, as the login handed it over.
        Wamelo::APIServer::SetUserDataSet(login_->UserDataSet());
        Wamelo::APIItemManager::SetUserdataInit();
    }

    // A shop dialog made from its template and initialised; its first tab is being shown.
    host::Ref<ShopDialog> OpenShop(ShopDialog::ShopIndex index = ShopDialog::ShopIndex::PayShop,
                                   std::function<void()> onReturn = nullptr) {
        std::optional<host::Ref<ShopDialog>> made;
        host::Forget([](std::optional<host::Ref<ShopDialog>>& out) -> host::Task<void> {
            auto creating = DialogManager::Create<ShopDialog>();
            out = co_await creating;
        }(made));
        EXPECT_TRUE(Until([&] { return made.has_value(); }));
        auto shop = made.value_or(host::Ref<ShopDialog>());
        if (shop) shop->Init(index, std::move(onReturn));
        return shop;
    }

    static host::Ref<Wamelo::ShopContentsView> View(const host::Ref<ShopDialog>& shop, int index) {
        return shop->shopTabGroup->shopContentsController->shopContensViews.at(static_cast<std::size_t>(index));
    }
    static host::Ref<Wamelo::ShopContentLayoutGroup> Layout(const host::Ref<ShopDialog>& shop, int index) {
        return View(shop, index)->contents;
    }
    // The tiles of a kind under the tab's layout, in sibling order.
    template <class Panel>
    static std::vector<host::Ref<Panel>> Tiles(const host::Ref<ShopDialog>& shop, int index) {
        std::vector<host::Ref<Panel>> out;
        for (const auto& child : Layout(shop, index)->gameObject().Children())
            if (auto p = child->GetComponent<Panel>(); p && child->ActiveSelf()) out.push_back(p);
        return out;
    }
    static std::vector<std::string> Titles(const host::Ref<ShopDialog>& shop, int index) {
        std::vector<std::string> out;
        for (const auto& child : Layout(shop, index)->gameObject().Children())
            if (auto p = child->GetComponent<Wamelo::ProductGroupPanel>(); p && child->ActiveSelf())
                out.push_back(p->titleText->_text->text());
        return out;
    }
    static bool EmptyNotice(const host::Ref<ShopDialog>& shop) {
        return shop->shopTabGroup->shopContentsController->emptyWord->ActiveSelf();
    }
    // Until the tab's showing has placed its tiles, or shown the empty notice.
    static bool Shown(const host::Ref<ShopDialog>& shop, int index) {
        return Until([&] {
            return EmptyNotice(shop) || Layout(shop, index)->gameObject().ChildCount() > 0;
        }) && (Settle(3), true);
    }
};

}  // namespace shoptest
