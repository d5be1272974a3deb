// The first-run tutorial on a home against the local server: its thirteen steps in order with
// their texts and pictures, the journey state it plays, what it saves, and how it starts over.
#include <algorithm>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "devserver/sample/SampleMasterData.h"
#include "game/app/navigation/HowToPlayDialog.h"
#include "game/app/navigation/NavigationLayout.h"
#include "game/foundation/scenes/BaseSceneHeader.h"
#include "game/home/HomeTemplates.h"
#include "game/items/ItemCommonContentDialog.h"
#include "game/journey/JourneyTemplates.h"
#include "game/journey/photo/TravelPhoto.h"
#include "game/journey/travel/TutorialDialog.h"
#include "game/journey/travel/TutorialManager.h"
#include "game/journey/travel/TutorialParts.h"
#include "game/shop/ShopTemplates.h"
#include "host/ads/AttributionService.h"
#include "host/assets/Addressables.h"
#include "tests/game/journey/travel/JourneyFixture.h"

namespace devtest {
namespace {

using Wamelo::TutorialDialog;
using Wamelo::TutorialManager;
using Save = Wamelo::SaveDataManager::SaveId;

// Fixture that drives the tutorial the way a player would. Start hands a new manager its scene
// objects, Expect waits for a text dialog and Ok presses that dialog's button, while Wait finds
// the steps that are not text dialogs. The helpers report a timeout as a test failure and return
// an empty reference, so a caller has to check the result before using it.
class TutorialTest : public JourneyFixture {
protected:
    void SetUp() override {
        JourneyFixture::SetUp();
        host::ads::AttributionService::ResetForTests();
        Wamelo::RegisterNavigationTemplates();
        Wamelo::RegisterShopTemplates();
        Wamelo::RegisterHomeTemplates();
        Wamelo::RegisterJourneyTemplates();
        // The sample master data, with the tutorial's own reward items.
        auto md = std::make_shared<Model::MasterData>(devserver::sample::BuildMasterData(2));
        // The list is copied before the hat is added, so the push goes to a vector of this test's
        // own. The accessories in it are still shared pointers to the same objects.
        auto accessories = std::make_shared<std::vector<std::shared_ptr<Model::Accessory>>>(*md->Accessory());
        // The hat starts as a copy of the first accessory, which therefore has to exist. Only its
        // id, name and description are changed; the other fields stay as the sample has them.
        auto hat = std::make_shared<Model::Accessory>(*accessories->front());
        hat->SetId(Wamelo::TutorialTravelResultDialog::_tutorialRewardAccessoryID);
        hat->SetName("Tutorial hat");
        hat->SetDescription("A hat of the first journey.");
        accessories->push_back(hat);
        md->SetAccessory(accessories);
        master = md;
        Wamelo::WameloMasterData::Init(md);
        // Runs after Init, so the master data in force already holds the hat when the dictionaries
        // are built.
        Wamelo::APIHelper::IniDictionaries();
        // Puts the flag back to a first run, so that a true value seen later can only come from
        // the tutorial under test.
        Wamelo::TutorialManager::SetIsEndTutorial(false);

        placeHolder = host::GameObject::Create("PlaceHolder");
        // Placed beside the dialog root, under the same parent, and stretched over it.
        placeHolder->SetParent(DialogManager::Root()->gameObject().Parent());
        placeHolder->AddComponent<host::RectTransform>()->Stretch();
        // Both bars start switched on, so the false values checked after Start prove that the
        // tutorial turned them off.
        Wamelo::BaseSceneHeader::HeaderFlag().SetValue(true);
        Wamelo::BaseSceneHeader::FooterFlag().SetValue(true);
        // Drops what the set-up itself requested; the request check at the end of the first test
        // then sees only the tutorial's traffic.
        server_->Control().ClearRequests();
    }
    void TearDown() override {
        // The chain's step and the fixed photo end before the asset system goes.
        RunFramesUntil([this] {
            auto photo = Find<Wamelo::TravelPhoto>();
            // A manager that was never started, or has no running step, counts as finished, so a
            // test that reset its tutorial does not wait here. The wait's result is ignored:
            // teardown goes on after a timeout too.
            return (!tutorial || !tutorial->Running().IsValid() || tutorial->Running().IsCompleted()) &&
                   (!photo || !photo->IsComposing());
        });
        Frames(2);
        // Released before the base teardown, while the home objects passed to Init still exist.
        tutorial.reset();
        host::ads::AttributionService::ResetForTests();
        JourneyFixture::TearDown();
    }

    void Start() {
        tutorial = std::make_shared<TutorialManager>();
        tutorial->Init(animParent, placeHolder, button);
    }

    static host::Ref<TutorialDialog> TopTutorial() {
        auto top = DialogManager::TopDialog();
        // The cast gives null when another kind of dialog is on top, so the answer is then an
        // empty reference, just as with no dialog open.
        return top ? host::Ref<TutorialDialog>(dynamic_cast<TutorialDialog*>(top.Get())) : host::Ref<TutorialDialog>();
    }
    static std::size_t Pages(const host::Ref<TutorialDialog>& dialog) {
        return dialog->_upperCarousel->Banners().size();
    }
    // The tutorial dialog of `text` on top, once it shows `pages` pictures.
    host::Ref<TutorialDialog> Expect(int text, std::size_t pages) {
        // Waits for at least the wanted number of pictures, then demands the exact number one
        // frame later. With 2 expected, a third picture fails the equality check with a clear
        // message instead of running into the timeout.
        EXPECT_TRUE(RunFramesUntil([&] {
            auto top = TopTutorial();
            return top && top->_wording->text() == Wamelo::WameloMasterData::GetMessage(text) && Pages(top) >= pages;
        })) << "the dialog of " << text;
        Frames(1);
        auto top = TopTutorial();
        // After a timeout there may be no tutorial dialog at all; the empty reference goes back to
        // the caller, where Ok turns it into a failure.
        if (!top) return top;
        EXPECT_EQ(TitleOf(host::Ref<CommonDialog>(top.Get())), TutorialManager::_tutorialHeaderID);
        EXPECT_EQ(Pages(top), pages) << "pictures of " << text;
        EXPECT_TRUE(top->_buttons.front()->interactable()) << "OK usable with the first picture in";
        return top;
    }
    static void Ok(const host::Ref<TutorialDialog>& dialog) {
        // This assertion leaves only Ok, not the test that called it, so the test body runs on
        // after a failure here.
        ASSERT_TRUE(dialog);
        dialog->_buttons.front()->onClick().Invoke();
    }
    template <class T>
    host::Ref<T> Wait() {
        // The type name goes into the message because the template's failures would otherwise all
        // look alike.
        EXPECT_TRUE(RunFramesUntil([] { return static_cast<bool>(Find<T>()); })) << typeid(T).name();
        return Find<T>();
    }
    std::string Key(int image) const { return Wamelo::AssetAddressHelper::GetTutorialImageAddress(image); }

    // Plays the tutorial from its start to its result dialog.
    host::Ref<Wamelo::TutorialTravelResultDialog> PlayToResult() {
        // Follows the same path as the first test without its checks. Each step is awaited before
        // it is tapped, and a missing one ends the walk with an empty reference instead of a null
        // access.
        Start();
        Ok(Expect(TutorialManager::_tutorialStartWordingId, 1));
        Ok(Expect(TutorialManager::_tutorialBeforeTravelDialogWordingID, 1));
        auto go = Wait<Wamelo::TutorialTravelButton>();
        if (!go) return {};
        go->_button->onClick().Invoke();
        // The departure dialog is fetched first, but its button is pressed only after the text
        // lying over it has been answered.
        auto depart = Wait<Wamelo::TutorialTravelDepartDialog>();
        Ok(Expect(TutorialManager::_tutorialAfterTravelDialogWordingID, 2));
        if (!depart) return {};
        depart->_goButton->onClick().Invoke();
        auto skip = Wait<Wamelo::SkipticketUseAnim>();
        if (!skip) return {};
        Frames(1);
        skip->Skip();
        auto result = Wait<Wamelo::TutorialTravelResultButton>();
        if (!result) return {};
        result->_button->onClick().Invoke();
        auto homecoming = Wait<Wamelo::TravelResultAnim>();
        if (!homecoming) return {};
        Frames(1);
        // Ends the homecoming by hand, so the walk does not depend on the animation playing
        // through.
        homecoming->OnEndedAnim();
        EXPECT_TRUE(RunFramesUntil([] { return static_cast<bool>(Find<Wamelo::TutorialTravelResultDialog>()); }));
        Frames(2);
        return Find<Wamelo::TutorialTravelResultDialog>();
    }

    // Keeps the prepared master data, hat included, alive for as long as the fixture.
    std::shared_ptr<Model::MasterData> master;
    host::Ref<host::GameObject> placeHolder;
    std::shared_ptr<TutorialManager> tutorial;
};

TEST_F(TutorialTest, TheThirteenStepsInOrderWithTheirTextsPicturesJourneyStateAndSaves) {
    Start();
    EXPECT_FALSE(Wamelo::BaseSceneHeader::HeaderFlag().Value());
    EXPECT_FALSE(Wamelo::BaseSceneHeader::FooterFlag().Value());

    // Welcome and explanation, one picture each.
    auto welcome = Expect(TutorialManager::_tutorialStartWordingId, 1);
    EXPECT_EQ(host::Addressables::HoldCount(Key(TutorialManager::WelcomeImage)), 1);
    Ok(welcome);
    auto explanation = Expect(TutorialManager::_tutorialBeforeTravelDialogWordingID, 1);
    EXPECT_EQ(DialogManager::GetDialogCount(), 1) << "the welcome closed";
    Ok(explanation);

    // The tutorial go button replaces the explanation.
    auto go = Wait<Wamelo::TutorialTravelButton>();
    ASSERT_TRUE(go);
    Frames(1);
    // The go button is on screen while the count is zero: it does not count as a dialog.
    EXPECT_EQ(DialogManager::GetDialogCount(), 0);
    go->_button->onClick().Invoke();

    // The departure dialog with the text over it, two pictures; its background once that closes.
    auto depart = Wait<Wamelo::TutorialTravelDepartDialog>();
    ASSERT_TRUE(depart);
    auto over = Expect(TutorialManager::_tutorialAfterTravelDialogWordingID, 2);
    EXPECT_FALSE(Find<Wamelo::TutorialTravelButton>()) << "the go button is gone";
    // The background stays off while the text dialog covers this one, and is expected on one frame
    // after OK.
    EXPECT_FALSE(depart->Bg->Enabled());
    Ok(over);
    Frames(1);
    EXPECT_TRUE(depart->Bg->Enabled());
    EXPECT_EQ(DialogManager::TopDialog(), host::Ref<Wamelo::DialogParent>(depart.Get()));

    // Departure: the skip animation, the journey state Traveling.
    depart->_goButton->onClick().Invoke();
    auto skip = Wait<Wamelo::SkipticketUseAnim>();
    ASSERT_TRUE(skip);
    EXPECT_EQ(DialogManager::GetDialogCount(), 0);
    EXPECT_EQ(TravelController::TravelState(), TravelState::Traveling);
    Frames(1);
    skip->Skip();

    // The result button over the hidden go button's image.
    auto resultButton = Wait<Wamelo::TutorialTravelResultButton>();
    ASSERT_TRUE(resultButton);
    auto goImage = button->Button()->gameObject().GetComponent<host::Image>();
    EXPECT_FALSE(goImage->Enabled());
    resultButton->_button->onClick().Invoke();
    // No frame runs between the tap and these two checks, so the image and the journey state must
    // both change within the click itself.
    EXPECT_TRUE(goImage->Enabled());
    EXPECT_EQ(TravelController::TravelState(), TravelState::Return);

    // Homecoming, then the fixed result: Athome.
    auto homecoming = Wait<Wamelo::TravelResultAnim>();
    ASSERT_TRUE(homecoming);
    Frames(1);
    EXPECT_FALSE(Find<Wamelo::TutorialTravelResultButton>());
    EXPECT_EQ(homecoming->AnimState, 0) << "the plain reveal";
    Frames(1);
    homecoming->OnEndedAnim();
    auto result = Wait<Wamelo::TutorialTravelResultDialog>();
    ASSERT_TRUE(result);
    Frames(2);
    EXPECT_EQ(TravelController::TravelState(), TravelState::Athome);
    ASSERT_TRUE(result->Photo());
    EXPECT_EQ(result->Photo()->ZellAreaId, 10000);
    EXPECT_EQ(result->Photo()->ZellDestinationId, 10002);
    EXPECT_EQ(result->Photo()->CharacterId, 10000);
    EXPECT_EQ(result->Photo()->CharacterXpos, 50);
    EXPECT_EQ(result->Photo()->Season, 0);
    EXPECT_EQ(result->_photoPanel->PhotoData(), result->Photo());
    ASSERT_EQ(result->_rewardCreaters.size(), 3u);
    EXPECT_EQ(result->_rewardCreaters[0]->_category, Wamelo::APIHelper::ItemCategory::Mile);
    EXPECT_EQ(result->_rewardCreaters[0]->_itemName, "");
    // This is the name given to the hat in SetUp, which shows that the reward is looked up by the
    // tutorial's accessory id and not written into the dialog.
    EXPECT_EQ(result->_rewardCreaters[1]->_itemName, "Tutorial hat");
    EXPECT_EQ(result->_rewardCreaters[1]->_description, "A hat of the first journey.");
    EXPECT_EQ(result->_rewardCreaters[1]->_item, result->_rewardSprite[1]);
    EXPECT_EQ(result->_rewardCreaters[2]->_category, Wamelo::APIHelper::ItemCategory::Gourmet);
    EXPECT_EQ(result->_baggageCreater->_category, Wamelo::APIHelper::ItemCategory::Handy);
    // Showing the result is not enough to finish: the flag is still false here and turns true only
    // with the close below.
    EXPECT_FALSE(TutorialManager::IsEndTutorial());

    // The close: cleared, dated, reported; the end dialog with its five pictures.
    result->_closeButton->onClick().Invoke();
    auto end = Expect(TutorialManager::_tutorialEndWordingID, 5);
    EXPECT_TRUE(TutorialManager::IsEndTutorial());
    // The expected date comes from the host clock, not the system's, and is turned into local
    // time. A four-digit year gives 4+1+2+1+2 = 10 characters plus the terminator, which fits the
    // 16 bytes.
    const std::time_t now = static_cast<std::time_t>(host::Clock::UnixTimeSeconds());
    std::tm local{};
    localtime_r(&now, &local);
    char date[16];
    std::strftime(date, sizeof date, "%Y/%m/%d", &local);
    // Compared as an optional, so a date that was never saved fails as a plain mismatch.
    EXPECT_EQ(Wamelo::SaveDataManager::LoadString(Save::STR_TUTORIAL_DATE), std::optional<std::string>(date));
    const auto events = host::ads::AttributionService::Instance().SentEvents();
    // Asserted, not just expected, because the next line reads the first element.
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events.front().Name, "af_tutorial_completion");
    EXPECT_EQ(DialogManager::GetDialogCount(), 1) << "the result dialog closed";
    EXPECT_EQ(DialogManager::TopDialog(), host::Ref<Wamelo::DialogParent>(end.Get()));

    // How-to-play after the picture download; its close ends the tutorial.
    int ended = 0;
    tutorial->OnEndTutorial.AddListener([&] { ++ended; });
    Ok(end);
    RunFramesUntil([] {
        auto top = DialogManager::TopDialog();
        // The condition also acts: if the confirmation with title 1100 comes up, its first button
        // is pressed from inside the wait. Without that the how-to-play dialog would stay behind
        // it and the wait would time out.
        if (auto confirm = Top(); confirm && TitleOf(confirm) == 1100) confirm->_buttons.front()->onClick().Invoke();
        return top && top->gameObject().GetComponent<Wamelo::HowToPlayDialog>();
    });
    auto howTo = Find<Wamelo::HowToPlayDialog>();
    ASSERT_TRUE(howTo);
    howTo->OnClickCloseButton();
    Frames(2);
    // Exactly one call: the end event must neither be missed nor raised twice by the close.
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(DialogManager::GetDialogCount(), 0);
    const auto info = host::Log::Capture(host::LogLevel::Info);
    EXPECT_NE(std::find(info.begin(), info.end(), "ShowHowToPlayDialog: onCloseButtonClick: True"), info.end());

    // The scripted journey never reached the game server.
    for (const auto& r : server_->Control().Requests()) EXPECT_EQ(r.Path.rfind("/zell/", 0), std::string::npos) << r.Path;
}

TEST_F(TutorialTest, ATutorialLeftBeforeItsEndStartsAgainFromTheWelcome) {
    Start();
    Ok(Expect(TutorialManager::_tutorialStartWordingId, 1));
    // The explanation is left unanswered, so the tutorial is abandoned in the middle of its second
    // step.
    Expect(TutorialManager::_tutorialBeforeTravelDialogWordingID, 1);
    // The home goes: its dialogs with it, the bars back on.
    tutorial.reset();
    DialogManager::CloseAll();
    Frames(2);
    // Set by hand, so that the false values after the second Start come from that start and are
    // not left over from the first.
    Wamelo::BaseSceneHeader::HeaderFlag().SetValue(true);
    Wamelo::BaseSceneHeader::FooterFlag().SetValue(true);

    Start();
    EXPECT_FALSE(Wamelo::BaseSceneHeader::HeaderFlag().Value());
    EXPECT_FALSE(Wamelo::BaseSceneHeader::FooterFlag().Value());
    Expect(TutorialManager::_tutorialStartWordingId, 1);
    EXPECT_EQ(DialogManager::GetDialogCount(), 1);
    EXPECT_FALSE(TutorialManager::IsEndTutorial());
    // An empty optional means no completion date was written by the abandoned run.
    EXPECT_FALSE(Wamelo::SaveDataManager::LoadString(Save::STR_TUTORIAL_DATE));
}

TEST_F(TutorialTest, TheResultClosedTwiceEndsTheTutorialOnce) {
    auto result = PlayToResult();
    ASSERT_TRUE(result);
    result->_closeButton->onClick().Invoke();
    // The second press follows with no frame between, before the close of the first has had frames
    // to finish.
    result->_closeButton->onClick().Invoke();
    Expect(TutorialManager::_tutorialEndWordingID, 5);
    // Gives a second end dialog, if one were on its way, time to show up before the count.
    Frames(5);
    EXPECT_EQ(DialogManager::GetDialogCount(), 1) << "one end dialog, the result dialog closed";
    EXPECT_EQ(host::ads::AttributionService::Instance().SentEvents().size(), 1u);
}

TEST_F(TutorialTest, PicturesComeFromTheInterfaceLanguagesFolder) {
    struct Case {
        Locale language;
        const char* welcome;
    };
    // Japanese pictures lie directly in the tutorial folder, the other two languages in a
    // subfolder: image 10000 is Sprites/Tutorial/10000 for JA and Sprites/Tutorial/EN/10000 for
    // EN.
    for (const Case& c : {Case{Locale::JA, "Sprites/Tutorial/10000"}, Case{Locale::EN, "Sprites/Tutorial/EN/10000"},
                          Case{Locale::TW, "Sprites/Tutorial/TW/10000"}}) {
        SCOPED_TRACE(c.welcome);
        // The language is set before Start, so the welcome picture is already requested from the
        // right folder.
        UseLanguage(c.language);
        Start();
        Expect(TutorialManager::_tutorialStartWordingId, 1);
        EXPECT_EQ(host::Addressables::HoldCount(c.welcome), 1);
        tutorial.reset();
        DialogManager::CloseAll();
        // Closing does not have to release the picture at once, so frames run until its hold count
        // drops to zero; the check after it reports a picture that is still held.
        RunFramesUntil([&] { return host::Addressables::HoldCount(c.welcome) == 0; });
        EXPECT_EQ(host::Addressables::HoldCount(c.welcome), 0) << "given back with its dialog";
    }
}

TEST_F(TutorialTest, AStepWhoseTemplateCannotBeMadeIsLoggedAndTheChainGoesOn) {
    // No departure dialog: the tutorial goes on as if its go button had been tapped.
    host::Addressables::RegisterTemplate(Wamelo::TutorialTravelDepartDialog::TemplateAddress,
                                         [](const host::Ref<host::GameObject>&, std::span<const std::uint8_t>) {
                                             // The template yields no object, so the departure
                                             // dialog cannot be created. It is registered after
                                             // SetUp's templates and under the same address, and
                                             // so takes the place of the real one.
                                             return host::Ref<host::GameObject>();
                                         });
    Start();
    Ok(Expect(TutorialManager::_tutorialStartWordingId, 1));
    Ok(Expect(TutorialManager::_tutorialBeforeTravelDialogWordingID, 1));
    auto go = Wait<Wamelo::TutorialTravelButton>();
    ASSERT_TRUE(go);
    go->_button->onClick().Invoke();
    // The skip animation arrives although no departure button was ever pressed, and the journey
    // state is the same as after a normal departure.
    EXPECT_TRUE(Wait<Wamelo::SkipticketUseAnim>());
    EXPECT_EQ(TravelController::TravelState(), TravelState::Traveling);
    bool logged = false;
    // The failure has to be visible as well as survived: one entry must be at error level and also
    // name the departure dialog.
    for (const auto& entry : recorder->Entries())
        logged = logged || (entry.level == Pallex::LogLevel::Error &&
                            entry.message.find("departure dialog") != std::string::npos);
    EXPECT_TRUE(logged);
}

}  // namespace
}  // namespace devtest
