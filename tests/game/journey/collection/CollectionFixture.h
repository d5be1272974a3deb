// The collection's master data and player: two regular areas (three destinations and two),
// an event area of a running event and one of an ended event, foods and accessories; the
// player's destination records, photos and foods are set per test.
#pragma once

#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "game/api/model/MasterData.h"
#include "game/api/model/UserDataSet.h"
#include "game/foundation/masterdata/WameloMasterData.h"
#include "game/session/APIServer.h"
#include "game/session/data/APIItemManager.h"
#include "host/engine/Clock.h"
#include "tests/game/support/GameFixture.h"

namespace Wamelo::testing {

// A test fills the player's lists through the helpers and then builds the rows or dialogs it
// checks. The object in data is the one handed to APIServer in SetUp, so rows added later are seen
// without handing it over again.
class CollectionTest : public GameTest {
protected:
    template <class T>
    using Rows = std::shared_ptr<std::vector<std::shared_ptr<T>>>;

    static constexpr std::int64_t kNow = 1'800'000'000;

    void SetUp() override {
        GameTest::SetUp();
        // The clock stands still at kNow, so whether an event is running depends only on the times
        // set below or on a test that moves the clock.
        host::Clock::UseManual(kNow);
        WameloMasterData::ResetForTests();
        APIItemManager::ResetForTests();
        namespace M = OpenApi::Model;
        auto md = std::make_shared<M::MasterData>();
        auto areas = std::make_shared<std::vector<std::shared_ptr<M::ZellArea>>>();
        // Each tuple holds id, name, food id and event id. Event 0 marks a regular area; 7 and 8
        // refer to the two events created below.
        for (auto [id, name, food, event] :
             {std::tuple{1, "North", 11, 0}, std::tuple{2, "South", 12, 0},
              std::tuple{3, "Spring fair", 13, 7}, std::tuple{4, "Winter fair", 14, 8}})
            areas->push_back(std::make_shared<M::ZellArea>(id, std::string(name), food, event));
        md->SetZellArea(areas);
        auto destinations = std::make_shared<std::vector<std::shared_ptr<M::ZellDestination>>>();
        // Area 1: 101, 102, 103; area 2: 201, 202; the event areas one each. Listed out of area
        // order, as a master list may be.
        for (int id : {101, 201, 102, 301, 103, 202, 401}) destinations->push_back(Destination(id, id / 100));
        md->SetZellDestination(destinations);
        auto events = std::make_shared<std::vector<std::shared_ptr<M::Event>>>();
        // The times are relative to kNow: the first event has 100 s left on each side, and the
        // second ended 200 s ago.
        events->push_back(std::make_shared<M::Event>(7, std::string("Spring"), kNow - 100, kNow + 100));
        events->push_back(std::make_shared<M::Event>(8, std::string("Winter"), kNow - 1000, kNow - 200));
        md->SetVarEvent(events);
        WameloMasterData::Init(md);
        // The three lists start empty but not null, because the helpers below push into them
        // without a check.
        data = std::make_shared<M::UserDataSet>();
        data->SetUserZellDestination(
            std::make_shared<std::vector<std::shared_ptr<M::UserZellDestination>>>());
        data->SetUserPhoto(std::make_shared<std::vector<std::shared_ptr<M::UserPhoto>>>());
        data->SetUserFood(std::make_shared<std::vector<std::shared_ptr<M::UserFood>>>());
        APIServer::SetUserDataSet(data);
        // Comes last, once the master data and the player's data set are both in place.
        APIItemManager::SetUserdataInit();
    }
    // The server lets go of the data set and the clock runs for real again, so neither reaches the
    // next test. The base fixture is torn down last because it was set up first.
    void TearDown() override {
        APIItemManager::ResetForTests();
        APIServer::SetUserDataSet(nullptr);
        WameloMasterData::ResetForTests();
        host::Clock::UseReal();
        GameTest::TearDown();
    }

    // Static, so a test can also make a destination that is not in the master list. Season and
    // baggage are always filled in; only the number of features varies.
    static std::shared_ptr<OpenApi::Model::ZellDestination> Destination(int id, int area, int features = 2) {
        auto d = std::make_shared<OpenApi::Model::ZellDestination>();
        d->SetId(id);
        d->SetZellAreaId(area);
        d->SetDestinationNumber(std::to_string(id));
        d->SetName("Place " + std::to_string(id));
        d->SetSeasonId(2);
        d->SetBaggageItemIds(
            std::make_shared<std::vector<OpenApi::Model::Int>>(std::vector<OpenApi::Model::Int>{5}));
        std::vector<OpenApi::Model::Decimal> ids;
        // Gives the feature ids 1, 2 and so on; the default of 2 gives {1, 2}, and 0 gives an
        // empty list.
        for (int i = 0; i < features; ++i) ids.emplace_back(i + 1);
        d->SetFeatureItemIds(std::make_shared<std::vector<OpenApi::Model::Decimal>>(ids));
        return d;
    }

    // Adds one record per call and does not look for an existing one, so a test calls it once for
    // each destination. A frame photo of 0 stands for none, which is why photo ids in the tests
    // start above it. The returned row is the one in the list and can still be changed.
    std::shared_ptr<OpenApi::Model::UserZellDestination> Visit(int destination, int visits,
                                                               int framePhoto = 0) {
        auto row = std::make_shared<OpenApi::Model::UserZellDestination>();
        row->SetZellDestinationId(destination);
        row->SetVisitCount(visits);
        row->SetFramePhotoId(framePhoto);
        row->SetHints(
            std::make_shared<std::vector<std::shared_ptr<OpenApi::Model::UserZellDestinationHintsInner>>>());
        data->UserZellDestination()->push_back(row);
        return row;
    }
    void Photo(int id, int destination) {
        auto row = std::make_shared<OpenApi::Model::UserPhoto>();
        row->SetId(id);
        // Works because destination ids carry their area in the hundreds: 201 / 100 = 2.
        row->SetZellAreaId(destination / 100);
        row->SetZellDestinationId(destination);
        data->UserPhoto()->push_back(row);
    }
    // The ids have to match the areas' food in SetUp to show up in a row: 11 is North's and 12
    // South's.
    void Food(int id) { data->UserFood()->push_back(std::make_shared<OpenApi::Model::UserFood>(id, 1)); }

    std::shared_ptr<OpenApi::Model::UserDataSet> data;
};

}  // namespace Wamelo::testing
