// The game's purchase flow as a player's device meets it: the session hub against a running
// local server, the billing service on Android over the fake Play store (with the sample's coin
// packs but one), the sample master data and message texts, the real message dialogs and the age
// dialogs from a catalog. Frames run until what a test waits for has happened.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "devserver/sample/SampleMasterData.h"
#include "devserver/sample/StoreCatalogue.h"
#include "framework/billing/BillingService.h"
#include "framework/billing/GoogleInAppBilling.h"
#include "game/foundation/loading/LoadingScreen.h"
#include "game/foundation/masterdata/WameloMasterData.h"
#include "game/session/APIServer.h"
#include "game/shop/AgeDialogs.h"
#include "game/shop/BillingManager.h"
#include "game/shop/ShopHeader.h"
#include "game/shop/ShopProducts.h"
#include "host/ads/AttributionService.h"
#include "host/android/Device.h"
#include "host/android/FakePlayStore.h"
#include "host/android/Runtime.h"
#include "host/engine/Application.h"
#include "tests/devserver/HubDialogFixture.h"
#include "tests/game/support/DialogCatalog.h"

namespace shoptest {

using Wamelo::BillingManager;
using Store = host::android::FakePlayStore;
namespace Billing = Pallex::Billing;

// A pack of the sample that the fixture's store does not sell.
inline constexpr const char* kAbsentCode = "coin_1200";

class PurchaseFixture : public devtest::HubDialogFixture {
protected:
    void SetUp() override {
        HubDialogFixture::SetUp();
        host::android::Device::ResetForTests();
        Billing::GoogleInAppBilling::ClearEventsForTests();
        Billing::BillingService::ResetForTests();
        BillingManager::ResetForTests();
        Wamelo::ShopHeader::ResetForTests();
        host::ads::AttributionService::ResetForTests();
        host::Application::SetPlatform(host::RuntimePlatform::Android);
        ScriptStore({kAbsentCode});

        Wamelo::WameloMasterData::MessageTable texts;
        for (const auto& m : devserver::sample::MessageTexts()) texts.emplace(m.Id, m.Ja);
        Wamelo::WameloMasterData::Init(texts, true);
        Wamelo::WameloMasterData::Init(
            std::make_shared<Wamelo::OpenApi::Model::MasterData>(devserver::sample::BuildMasterData(1)));

        const auto build = [](const host::Ref<host::GameObject>& parent) {
            return host::CreateAt(parent, "Placeholder", host::Rect(0, 0, 10, 10));
        };
        catalog = std::make_unique<Wamelo::testing::DialogCatalog>(
            std::map<std::string, Wamelo::testing::DialogCatalog::Builder>{{"BirthMonthDialog", build},
                                                                           {"ConfimBirthMonthDialog", build},
                                                                           {"ParentConfimDialog", build},
                                                                           {"PayShopOverLimitDialog", build},
                                                                           {"ShopDialog", build},
                                                                           {"PayShopPurchaseDialog", build},
                                                                           {"ExShopPurchaseDialog", build},
                                                                           {"XchShopPurchaseDialog", build}});
        // The game's own builders in place of the catalog's placeholders.
        Wamelo::RegisterAgeDialogTemplates();

        login_ = LoginWith(NewPlayer());
        ASSERT_TRUE(login_);
        playerId = login_->PlayerId().value_or("");
        Wamelo::APIServer::PlayerId = playerId;
        // An adult unless a test says otherwise; the server trusts this store's signatures.
        Control().SetBirthMonth(playerId, "1990-04");
        server_->TrustStoreKey(Store::PublicKeyBase64());
    }
    void TearDown() override {
        host::android::Device::WaitIdle();
        Billing::BillingService::ResetForTests();
        host::android::Device::WaitIdle();
        Billing::GoogleInAppBilling::ClearEventsForTests();
        BillingManager::ResetForTests();
        Wamelo::ShopHeader::ResetForTests();
        host::ads::AttributionService::ResetForTests();
        catalog.reset();
        host::Application::ResetForTests();
        HubDialogFixture::TearDown();
    }

    devserver::Controls& Control() { return server_->Control(); }

    // The store sells the sample's payment products but those left out.
    static void ScriptStore(const std::vector<std::string>& leftOut) {
        for (const auto& p : devserver::sample::StoreCatalogue(2, leftOut))
            Store::AddProduct({p.Code, "inapp", p.FormattedPrice, p.PriceMicros, p.CurrencyCode, p.Title,
                               p.Description, std::nullopt, std::nullopt});
    }

    // Frames (and the Android half's answers) until the condition holds; false after 20 s.
    static bool Until(const std::function<bool()>& condition) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!condition() && std::chrono::steady_clock::now() < deadline) {
            host::android::Device::WaitIdle();
            host::Engine::Instance().RunUntil(condition, 20);
        }
        return condition();
    }
    static void Settle(int frames = 10) {
        for (int i = 0; i < frames; ++i) {
            host::android::Device::WaitIdle();
            host::Engine::Instance().Run(1);
        }
    }

    // The billing service set up with the game's defaults and the store connected.
    void InitBilling() {
        BillingManager::Initalize();
        ASSERT_TRUE(Until([] { return Billing::BillingService::Instance().IsBillingSupported(); }));
    }

    // The store's products, through the game's query.
    Billing::ProductList LoadStoreProducts() {
        std::optional<Billing::ProductList> loaded;
        BillingManager::LoadProduct(
            [](auto startQuery, auto) { startQuery({"coin_100", "coin_550"}); },
            [](const Billing::QueryError& e) { ADD_FAILURE() << "query failed: " << e.Message().value_or(""); },
            [&](const Billing::ProductList& products) { loaded = products; });
        EXPECT_TRUE(Until([&] { return loaded.has_value(); }));
        return loaded.value_or(Billing::ProductList{});
    }

    // The shop product of master id 1 or 2 with its store product attached.
    std::shared_ptr<Wamelo::PayProductData> ShopProduct(int masterId) {
        std::shared_ptr<Wamelo::PayProductData> data;
        for (const auto& row : *Wamelo::WameloMasterData::PaymentShopProduct())
            if (row->Id() == masterId) data = std::make_shared<Wamelo::PayProductData>(row);
        for (const auto& product : LoadStoreProducts())
            if (product->Id() == data->ProductCode()) data->SetDrovikInfo(product);
        EXPECT_TRUE(data->PallexBillingProduct);
        return data;
    }

    static bool OverlayOn() { return Wamelo::LoadingScreen::Instance()->IsActive(); }
    static int StoreCalls(const std::string& method) {
        return static_cast<int>(
            host::android::Runtime::CallsTo(Billing::GoogleInAppBilling::BridgeClassName, method).size());
    }
    // The common dialog on top after its labels have started; empty when none comes.
    static host::Ref<Wamelo::CommonDialog> WaitDialog() {
        Until([] { return static_cast<bool>(Top()); });
        host::Engine::Instance().Run(2);
        return Top();
    }
    template <class T>
    static host::Ref<T> WaitTop() {
        Until([] { return dynamic_cast<T*>(Wamelo::DialogManager::TopDialog().Get()) != nullptr; });
        host::Engine::Instance().Run(1);
        return host::Ref<T>(dynamic_cast<T*>(Wamelo::DialogManager::TopDialog().Get()));
    }
    static std::vector<std::string> PurchaseEvents() {
        std::vector<std::string> out;
        for (const auto& e : host::ads::AttributionService::Instance().SentEvents())
            if (e.Name == "af_purchase") out.push_back(e.Values.at("af_content_id"));
        return out;
    }
    static std::string Message(int id) { return Wamelo::WameloMasterData::GetMessage(id); }

    std::unique_ptr<Wamelo::testing::DialogCatalog> catalog;
    std::string playerId;
    std::shared_ptr<Wamelo::OpenApi::Model::PostAccountLogin200Response> login_;
};

}  // namespace shoptest
