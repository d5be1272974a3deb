// The journey's parts on their own: the three animations, the picker's first-in-first-out
// selection and its long press, the departure dialog's gauge and its restoring of the
// previous journey's items.
#include <memory>

#include "game/foundation/sound/SoundManager.h"
#include "game/journey/travel/ToolStorageController.h"
#include "game/journey/travel/TravelAnimations.h"
#include "game/journey/travel/TravelDepartDialog.h"
#include "game/items/ItemContentDialog.h"
#include "tests/game/journey/travel/JourneyFixture.h"

namespace devtest {
namespace {

using Wamelo::LongPressButton;
using Wamelo::ToolPanel;
using Wamelo::ToolStorageController;
using Wamelo::TravelDepartController;
using Wamelo::TravelDepartDialog;

// Helpers that build one piece at a time. EnterHome is not called here, so the controller is not
// bound to the button and the pieces run without it.
class JourneyPiecesTest : public JourneyFixture {
protected:
    // Creates the template at the address below animParent and waits for it to finish. The
    // reference is empty when nothing was created, so callers assert it before use.
    template <class T>
    host::Ref<T> Instantiate(const char* address) {
        auto op = host::Addressables::InstantiateAsync(address, animParent);
        RunFramesUntil([&] { return op.IsDone(); });
        auto object = op.Result();
        return object ? object->GetComponent<T>() : host::Ref<T>();
    }
    // A picker of `max` places holding `items`, with one bare panel per id.
    host::Ref<ToolStorageController> Picker(std::vector<std::int32_t> items, int max, std::vector<std::int32_t> panels) {
        auto picker = host::GameObject::Create("Picker")->AddComponent<ToolStorageController>();
        // The selection must be set before the panels are made, because each check mark below is
        // worked out from Items().
        picker->SetSelection(std::move(items), max);
        for (int id : panels) {
            auto panel = host::GameObject::Create("Panel")->AddComponent<ToolPanel>();
            auto mark = host::GameObject::Create("Check");
            mark->SetParent(host::Ref<host::GameObject>(&panel->gameObject()));
            panel->_chackMark = mark->AddComponent<host::Image>();
            auto view = panel->SetView(id, 1, ToolStorageController::TravelItemCategory::Feature);
            // The icon has to be loaded first, since a panel ignores taps until then.
            RunFramesUntil([&] { return view.IsCompleted(); });
            panel->SetCheck(std::find(picker->Items().begin(), picker->Items().end(), id) != picker->Items().end());
            picker->AddPanel(panel);
        }
        return picker;
    }
};

TEST_F(JourneyPiecesTest, TheAnimationsEndOnceSkipAndRevealByTheirState) {
    int ends = 0;
    auto result = Instantiate<Wamelo::TravelResultAnim>(Wamelo::TravelResultAnim::Address);
    ASSERT_TRUE(result);
    Frames(1);
    result->onEndAnim = [&] { ++ends; };
    result->OnEndedAnim();
    // The second call comes before a frame has run, while the object can still be reached, so the
    // component itself must remember that it has ended.
    result->OnEndedAnim();
    EXPECT_EQ(ends, 1) << "the end action once";
    Frames(1);
    EXPECT_FALSE(Find<Wamelo::TravelResultAnim>());

    struct Case {
        int state;
        const char* trigger;
    };
    for (const Case c : {Case{0, "GachaOpen"}, Case{3, "GachaOpenNormal"}, Case{4, "GachaOpenRare"}}) {
        SCOPED_TRACE(c.trigger);
        auto anim = Instantiate<Wamelo::TravelResultAnim>(Wamelo::TravelResultAnim::Address);
        ASSERT_TRUE(anim);
        // Set before the first frame, so the state is known when the instance starts.
        anim->AnimState = c.state;
        Frames(1);
        // The flag is static and outlives each instance, so a true left over from an earlier
        // animation would otherwise count for this one.
        EXPECT_FALSE(Wamelo::TravelResultAnim::isAnimEnd) << "cleared when an instance starts";
        anim->OnScreenTap();
        EXPECT_TRUE(anim->isGachaStarted);
        // The first tap marks the reveal as started. After the second, the last trigger fired must
        // be the one belonging to AnimState, such as GachaOpenRare for 4.
        anim->OnScreenTap();
        EXPECT_EQ(anim->m_animator->TriggerLog().back(), c.trigger);
        anim->OnEndedAnim();
        Frames(1);
    }

    // The departure and skip animations end when skipped, and the skip still comes home.
    auto skip = Instantiate<Wamelo::SkipticketUseAnim>(Wamelo::SkipticketUseAnim::Address);
    ASSERT_TRUE(skip);
    // The animations in the loop had no end action, so the counter still stands at 1: the skip
    // takes it to 2 and the departure below to 3.
    skip->onEndAnim = [&] { ++ends; };
    Frames(1);
    skip->_skipArea->onClick().Invoke();
    EXPECT_EQ(ends, 2);
    Frames(1);
    EXPECT_FALSE(Find<Wamelo::SkipticketUseAnim>());

    // Left alone, the departure plays through to its end.
    auto go = Instantiate<Wamelo::GotoTravelAnim>(Wamelo::GotoTravelAnim::Address);
    ASSERT_TRUE(go);
    go->_onEndAnim = [&] { ++ends; };
    ASSERT_TRUE(RunFramesUntil([] { return !Find<Wamelo::GotoTravelAnim>(); }));
    EXPECT_EQ(ends, 3);
}

TEST_F(JourneyPiecesTest, ThePickerDropsTheItemCheckedFirstAndKeepsTheRestInOrder) {
    // The selection alone.
    auto features = Picker({5, 8, 2}, 3, {});
    // All three places are taken, so 9 pushes out 5, which came first: {5, 8, 2} becomes {8, 2,
    // 9}.
    EXPECT_TRUE(features->CheckItem(9));
    EXPECT_EQ(features->Items(), (std::vector<std::int32_t>{8, 2, 9}));
    // Taking 8 out of the middle closes the gap and puts the free place, a 0, at the end. Later
    // ids keep their order, which decides who is dropped next.
    features->UnCheckItem(8);
    EXPECT_EQ(features->Items(), (std::vector<std::int32_t>{2, 9, 0}));
    features->UnCheckItem(7);
    EXPECT_EQ(features->Items(), (std::vector<std::int32_t>{2, 9, 0})) << "an id not held changes nothing";

    // With panels: the dropped item's panel is unchecked, the tapped one checked.
    auto picker = Picker({1, 2}, 2, {1, 2});
    ASSERT_EQ(picker->Panels().size(), 2u);
    auto one = picker->Panels()[0], two = picker->Panels()[1];
    ASSERT_EQ(one->Id(), 1);
    // Item 3 has no panel here, so an empty reference is passed. The picker must cope with it and
    // still find the panel of the dropped item 1 by its id.
    picker->OnCheckItem(3, host::Ref<ToolPanel>());
    EXPECT_EQ(picker->Items(), (std::vector<std::int32_t>{2, 3}));
    EXPECT_FALSE(one->IsChecked());
    EXPECT_TRUE(two->IsChecked());
    // Item 2 is already selected, so the same call now takes it out: OnCheckItem works as a
    // toggle.
    picker->OnCheckItem(2, two);
    EXPECT_EQ(picker->Items(), (std::vector<std::int32_t>{3, 0}));
    EXPECT_FALSE(two->IsChecked());

    // With one place, checking an item is a swap: 1 is dropped and its panel unchecked as 2 goes
    // in.
    auto baggage = Picker({1}, 1, {1, 2});
    baggage->OnCheckItem(2, baggage->Panels()[1]);
    EXPECT_EQ(baggage->Items(), std::vector<std::int32_t>{2});
    EXPECT_FALSE(baggage->Panels()[0]->IsChecked());
    EXPECT_TRUE(baggage->Panels()[1]->IsChecked());
}

TEST_F(JourneyPiecesTest, APanelTappedBeforeItsIconHasLoadedDoesNothing) {
    auto panel = host::GameObject::Create("Panel")->AddComponent<ToolPanel>();
    int taps = 0;
    panel->OnChecked = [&](std::int32_t, host::Ref<ToolPanel>) { ++taps; };
    auto view = panel->SetView(1, 3, ToolStorageController::TravelItemCategory::Baggage);
    // No frame has run since SetView, so the icon is still on its way. The tap is dropped rather
    // than kept for later, which is why the count is 1 and not 2 after the next one.
    panel->OnClickImage();
    EXPECT_EQ(taps, 0);
    ASSERT_TRUE(RunFramesUntil([&] { return view.IsCompleted(); }));
    panel->OnClickImage();
    EXPECT_EQ(taps, 1);
    EXPECT_EQ(panel->Category(), Wamelo::APIHelper::ItemCategory::Handy);
}

TEST_F(JourneyPiecesTest, ALongPressFiresOnceAfterItsTwoWaitsAndAShortPressNever) {
    auto press = host::GameObject::Create("Press")->AddComponent<LongPressButton>();
    int fired = 0;
    press->onLongPress.push_back([&] { ++fired; });
    host::PointerEventData event;
    press->OnPointerDown(event);
    Frames(20);  // a third of a second
    press->OnPointerUp(event);
    // A further second of game time shows that the release cancelled the press and did not merely
    // delay it.
    Frames(60);
    EXPECT_EQ(fired, 0) << "released before it was armed";

    press->OnPointerDown(event);
    // At 60 frames a second 30 frames are just 0.5 s, so one more is run to be past the first
    // wait.
    Frames(31);  // armed after half a second of game time
    EXPECT_TRUE(press->isPressed());
    EXPECT_EQ(fired, 0);
    ASSERT_TRUE(RunFramesUntil([&] { return fired > 0; }));  // then 0.1 s of real time
    // The pointer is still down during these frames, so a press that repeated would raise the
    // count above 1.
    Frames(30);
    press->OnPointerUp(event);
    EXPECT_EQ(fired, 1) << "a held press fires once";
}

TEST_F(JourneyPiecesTest, ALongPressOnAPanelOpensTheItemDetail) {
    auto panel = host::GameObject::Create("Panel")->AddComponent<ToolPanel>();
    auto view = panel->SetView(2, 3, ToolStorageController::TravelItemCategory::Feature);
    ASSERT_TRUE(RunFramesUntil([&] { return view.IsCompleted(); }));
    panel->OnLongPress();
    ASSERT_TRUE(RunFramesUntil([] { return static_cast<bool>(Find<Wamelo::ItemContentView>()); }));
    const auto& data = Find<Wamelo::ItemContentView>()->ItemViewData();
    ASSERT_TRUE(data);
    EXPECT_EQ(data->Id, 2);
    EXPECT_EQ(data->Category, Wamelo::APIHelper::ItemCategory::Zellper);
    // The panel was given 3 in SetView, yet the detail shows 5, so its count does not come from
    // that argument.
    EXPECT_EQ(data->Count, 5);
    EXPECT_FALSE(data->IsSell);
}

// Opens the departure dialog on its own and takes the TravelDepartController that sits on the same
// object. The tests call SettingPreviousItems themselves, after Save has laid down what a previous
// journey would have left.
class DepartureDialogTest : public JourneyPiecesTest {
protected:
    void SetUp() override {
        JourneyPiecesTest::SetUp();
        auto creating = DialogManager::Create<TravelDepartDialog>();
        RunFramesUntil([&] { return creating.IsCompleted(); });
        dialog = creating.Result();
        ASSERT_TRUE(dialog);
        Frames(1);
        depart = dialog->gameObject().GetComponent<TravelDepartController>();
    }
    const std::vector<std::string>& Triggers() { return depart->_bonusImageAnimator->TriggerLog(); }
    void Save(std::vector<std::int32_t> features, std::int32_t baggage) {
        // Uses the same save id that the dialog's OK writes to. A 0 among the features, or as the
        // baggage, stands for an empty place.
        Wamelo::SaveDataManager::Save(
            Wamelo::SaveDataManager::SaveId::CLS_TRAVEL_DEPART_ITEM_DATA,
            std::make_shared<Wamelo::TravelDepartItem>(
                std::make_shared<std::vector<Wamelo::Records::Int>>(features.begin(), features.end()), baggage));
    }
    host::Ref<TravelDepartDialog> dialog;
    host::Ref<TravelDepartController> depart;
};

TEST_F(DepartureDialogTest, RestoringEverythingFiresOnlyTheGaugeOfTheNewCount) {
    Save({2, 1, 0}, 1);
    auto restore = depart->SettingPreviousItems();
    RunFramesUntil([&] { return restore.IsCompleted(); });
    EXPECT_EQ(depart->FeatureItem(), (std::vector<std::int32_t>{2, 1, 0})) << "zeros are not missing items";
    EXPECT_EQ(depart->Baggageitem(), 1);
    // Two features and the baggage make three items, and the gauge goes there in one step, without
    // the triggers for one and two.
    EXPECT_EQ(Triggers(), std::vector<std::string>{"BonusuGage3Up"});
    EXPECT_EQ(DialogManager::GetDialogCount(), 1) << "no shop offered";
    // A box is shown or hidden through its parent object, so that is the object asked. The icons
    // may arrive after the restore has completed, hence the second wait.
    const auto shown = [](const host::Ref<host::Image>& box) { return box->gameObject().Parent()->ActiveSelf(); };
    ASSERT_TRUE(RunFramesUntil([&] {
        return shown(depart->_baggageItemBox) && shown(depart->_featureItemBox[0]) && shown(depart->_featureItemBox[1]);
    })) << "the icons arrive";
    EXPECT_FALSE(shown(depart->_featureItemBox[2]));

    // Removing everything: one trigger, the one of the new count.
    depart->SetFeatureItem({0, 0, 0});
    depart->SetFeatureItem();
    // The baggage is still packed, so the count falls from three to one, and the last trigger is
    // the step down from two.
    EXPECT_EQ(Triggers().back(), "BonusuGage2Down");
}

TEST_F(DepartureDialogTest, APreviousItemNoLongerOwnedRestoresNothingAndOffersTheShop) {
    Save({9, 0, 0}, 0);
    auto restore = depart->SettingPreviousItems();
    RunFramesUntil([&] { return restore.IsCompleted(); });
    // Item 9 is not owned, so it must not be left in the selection; the shop offer now lies on top
    // of the departure dialog.
    EXPECT_EQ(depart->FeatureItem(), (std::vector<std::int32_t>{0, 0, 0}));
    auto offer = Top();
    ASSERT_TRUE(offer);
    Frames(1);
    EXPECT_EQ(TitleOf(offer), 10285);
    EXPECT_EQ(TextOf(offer), "m10286");
}

}  // namespace
}  // namespace devtest
