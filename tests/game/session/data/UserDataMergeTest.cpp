#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "game/session/APIServer.h"
#include "game/session/data/APIItemManager.h"
#include "host/engine/Log.h"
#include "tests/framework/core/CoreFixture.h"

namespace {

using namespace Wamelo;
namespace M = Wamelo::OpenApi::Model;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

template <class R>
using Rows = std::shared_ptr<std::vector<std::shared_ptr<R>>>;

template <class R>
Rows<R> L(std::initializer_list<std::shared_ptr<R>> rows) {
    return std::make_shared<std::vector<std::shared_ptr<R>>>(rows);
}

std::shared_ptr<M::UserAccessory> Acc(int id, int q) { return std::make_shared<M::UserAccessory>(id, q); }
std::shared_ptr<M::UserTicket> Tic(int id, int q) { return std::make_shared<M::UserTicket>(id, q); }
std::shared_ptr<M::UserAnimal> Animal(int slot, int character) {
    return std::make_shared<M::UserAnimal>(slot, character, false);
}
std::shared_ptr<M::UserFoodAnimal> Visitor(int character, int food, bool reward, int time) {
    return std::make_shared<M::UserFoodAnimal>(character, food, reward, time);
}
std::shared_ptr<M::UserPhoto> Photo(int id, bool favorite) {
    return std::make_shared<M::UserPhoto>(id, 1, 2, 3, 4, 1, favorite);
}
std::shared_ptr<M::UserZellDestination> Dest(int id, int souvenirs) {
    return std::make_shared<M::UserZellDestination>(id, 1, souvenirs, 0, 0,
                                                    L<M::UserZellDestinationHintsInner>({}));
}
std::shared_ptr<M::UserZellArea> Area(int id, int food) {
    return std::make_shared<M::UserZellArea>(id, food);
}
std::shared_ptr<M::UserZellCoin> Coin(int total) {
    return std::make_shared<M::UserZellCoin>(total, 0, total);
}
std::shared_ptr<M::User> Player(int miles) {
    return std::make_shared<M::User>(0, 0, 0, miles, 0, 0, 0, 0, 0, true, false, 1);
}

using Set = std::shared_ptr<M::UserDataSet>;
Set NewSet(const std::function<void(M::UserDataSet&)>& fill = {}) {
    auto set = std::make_shared<M::UserDataSet>();
    if (fill) fill(*set);
    return set;
}
std::shared_ptr<M::UserDataDiff> Diff(Set created, Set updated, Set removed) {
    auto diff = std::make_shared<M::UserDataDiff>();
    diff->SetCreated(std::move(created));
    diff->SetUpdated(std::move(updated));
    diff->SetRemoved(std::move(removed));
    return diff;
}

class UserDataMergeTest : public Pallex::testing::CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        APIServer::ResetForTests();
        APIItemManager::ResetForTests();
        APIItemManager::OnUpdate().AddHandler([this](const APIItemManager::UpdateEventArgs&) { ++updates; },
                                              false);
    }
    void TearDown() override {
        APIItemManager::ResetForTests();
        APIServer::ResetForTests();
        CoreTest::TearDown();
    }

    // Installs `copy` as the login's data set and the client's copy.
    void Install(Set copy) {
        APIServer::SetUserDataSet(std::move(copy));
        APIItemManager::SetUserdataInit();
    }
    void Merge(const std::shared_ptr<M::UserDataDiff>& diff) {
        APIServer::SetUserDataDiff(diff);
        APIItemManager::UpdateUserData();
    }

    int updates = 0;
};

TEST_F(UserDataMergeTest, TheCopyIsTheHubsOwnObject) {
    ASSERT_NE(APIItemManager::UserData(), nullptr);
    EXPECT_EQ(APIItemManager::UserData()->UserAccessory(), nullptr);
    const Set login = NewSet();
    Install(login);
    EXPECT_EQ(APIItemManager::UserData(), login);
    login->SetUserTicket(L({Tic(10000, 1)}));
    EXPECT_EQ(APIItemManager::UserData()->UserTicket(), login->UserTicket());
}

struct MergeCase {
    const char* name;
    std::function<Set()> copy;  // null: no login has delivered a data set
    // Merged in order; the same object twice is a refresh of the stored diff.
    std::function<std::vector<std::shared_ptr<M::UserDataDiff>>()> diffs;
    std::function<void(const Set&)> check;
    std::vector<std::string> errors;
};

const std::shared_ptr<M::UserAccessory> kHeldAccessory = Acc(1, 2);
const std::shared_ptr<M::UserFoodAnimal> kFirstVisitor = Visitor(1, 1, false, 1);
const std::shared_ptr<M::UserFoodAnimal> kSecondVisitor = Visitor(2, 2, false, 2);
const std::shared_ptr<M::UserZellCoin> kCoins = Coin(10);

const std::vector<MergeCase> kCases = {
    {"a created row value-equal to a held row adds nothing",
     [] { return NewSet([](auto& s) { s.SetUserAccessory(L({kHeldAccessory})); }); },
     [] {
         return std::vector{
             Diff(NewSet([](auto& s) { s.SetUserAccessory(L({Acc(1, 2)})); }), nullptr, nullptr)};
     },
     [](const Set& c) { EXPECT_THAT(*c->UserAccessory(), ElementsAre(kHeldAccessory)); },
     {}},
    {"a created row with a held key and another quantity is a second row",
     [] { return NewSet([](auto& s) { s.SetUserAccessory(L({Acc(1, 2)})); }); },
     [] {
         return std::vector{
             Diff(NewSet([](auto& s) { s.SetUserAccessory(L({Acc(1, 5)})); }), nullptr, nullptr)};
     },
     [](const Set& c) {
         ASSERT_EQ(c->UserAccessory()->size(), 2u);
         EXPECT_EQ(c->UserAccessory()->at(1)->Quantity(), 5);
     },
     {}},
    {"a refreshed diff keeps its marks, a new diff with the same rows clears them",
     [] {
         return NewSet([](auto& s) {
             s.SetUserZellDestination(L({Dest(7, 0)}));
             s.SetUserZellArea(L({Area(3, 0)}));
         });
     },
     [] {
         auto diff = Diff(nullptr, NewSet([](auto& s) {
                              s.SetUserZellDestination(L({Dest(7, 2)}));
                              s.SetUserZellArea(L({Area(3, 1)}));
                          }),
                          nullptr);
         return std::vector{diff, diff};
     },
     [](const Set& c) {
         EXPECT_TRUE(c->UserZellDestination()->at(0)->IsFirstSouvenir());
         EXPECT_EQ(c->UserZellDestination()->at(0)->SouvenirCount(), 2);
         EXPECT_TRUE(c->UserZellArea()->at(0)->IsFirstFood());
     },
     {}},
    {"a new diff carrying the same values recomputes the marks",
     [] { return NewSet([](auto& s) { s.SetUserZellDestination(L({Dest(7, 0)})); }); },
     [] {
         auto updated = [] { return NewSet([](auto& s) { s.SetUserZellDestination(L({Dest(7, 2)})); }); };
         return std::vector{Diff(nullptr, updated(), nullptr), Diff(nullptr, updated(), nullptr)};
     },
     [](const Set& c) { EXPECT_FALSE(c->UserZellDestination()->at(0)->IsFirstSouvenir()); },
     {}},
    {"the souvenir mark: created at 0, updated to 2, then to 3",
     [] { return NewSet(); },
     [] {
         return std::vector{
             Diff(NewSet([](auto& s) {
                      s.SetUserZellDestination(L({Dest(8, 0), Dest(9, 4)}));
                  }),
                  nullptr, nullptr),
             Diff(nullptr, NewSet([](auto& s) { s.SetUserZellDestination(L({Dest(8, 2)})); }), nullptr),
         };
     },
     [](const Set& c) {
         EXPECT_TRUE(c->UserZellDestination()->at(0)->IsFirstSouvenir());
         EXPECT_TRUE(c->UserZellDestination()->at(1)->IsFirstSouvenir());  // created with souvenirs
         Set more = NewSet([](auto& s) { s.SetUserZellDestination(L({Dest(8, 3)})); });
         APIServer::SetUserDataDiff(Diff(nullptr, more, nullptr));
         APIItemManager::UpdateUserData();
         EXPECT_FALSE(c->UserZellDestination()->at(0)->IsFirstSouvenir());
         EXPECT_EQ(c->UserZellDestination()->at(0)->SouvenirCount(), 3);
     },
     {}},
    {"an updated area is merged without destination rows; an unknown one is appended",
     [] { return NewSet([](auto& s) { s.SetUserZellArea(L({Area(3, 0)})); }); },
     [] {
         return std::vector{Diff(nullptr, NewSet([](auto& s) {
                                     s.SetUserZellArea(L({Area(3, 4), Area(5, 1)}));
                                 }),
                                 nullptr)};
     },
     [](const Set& c) {
         ASSERT_EQ(c->UserZellArea()->size(), 2u);
         EXPECT_EQ(c->UserZellArea()->at(0)->FoodCount(), 4);
         EXPECT_TRUE(c->UserZellArea()->at(0)->IsFirstFood());
         EXPECT_FALSE(c->UserZellArea()->at(1)->IsFirstFood());  // as read from the wire
         EXPECT_EQ(c->UserZellDestination(), nullptr);
     },
     {}},
    {"a food visitor on an empty table is appended",
     [] { return NewSet([](auto& s) { s.SetUserFoodAnimal(L<M::UserFoodAnimal>({})); }); },
     [] {
         return std::vector{Diff(
             nullptr, NewSet([](auto& s) { s.SetUserFoodAnimal(L({Visitor(5, 6, true, 100)})); }), nullptr)};
     },
     [](const Set& c) {
         ASSERT_EQ(c->UserFoodAnimal()->size(), 1u);
         EXPECT_EQ(*c->UserFoodAnimal()->at(0), *Visitor(5, 6, true, 100));
     },
     {}},
    {"food visitors on a full table all land on its first row, the last one winning",
     [] { return NewSet([](auto& s) {
              s.SetUserFoodAnimal(L({kFirstVisitor, kSecondVisitor}));
          }); },
     [] {
         return std::vector{
             Diff(nullptr, NewSet([](auto& s) {
                      s.SetUserFoodAnimal(L({Visitor(5, 6, true, 100), Visitor(7, 8, true, 200)}));
                  }),
                  nullptr)};
     },
     [](const Set& c) {
         EXPECT_THAT(*c->UserFoodAnimal(), ElementsAre(kFirstVisitor, kSecondVisitor));
         EXPECT_EQ(*kFirstVisitor, *Visitor(7, 8, true, 200));
         EXPECT_EQ(*kSecondVisitor, *Visitor(2, 2, false, 2));
     },
     {}},
    {"the coins are never removed and an empty coin table changes nothing",
     [] { return NewSet([](auto& s) { s.SetUserZellCoin(L({kCoins})); }); },
     [] {
         return std::vector{Diff(NewSet([](auto& s) { s.SetUserZellCoin(L<M::UserZellCoin>({})); }),
                                 NewSet([](auto& s) { s.SetUserZellCoin(L<M::UserZellCoin>({})); }),
                                 NewSet([](auto& s) { s.SetUserZellCoin(L({Coin(10)})); }))};
     },
     [](const Set& c) { EXPECT_THAT(*c->UserZellCoin(), ElementsAre(kCoins)); },
     {}},
    {"the coin and player rows are replaced by the diff's first rows",
     [] {
         return NewSet([](auto& s) {
             s.SetUserZellCoin(L({Coin(10), Coin(11)}));
             s.SetUser(L({Player(1)}));
         });
     },
     [] {
         return std::vector{Diff(NewSet([](auto& s) {
                                     s.SetUser(L({Player(2), Player(3)}));
                                 }),
                                 NewSet([](auto& s) {
                                     s.SetUserZellCoin(L({Coin(20), Coin(30)}));
                                 }),
                                 nullptr)};
     },
     [](const Set& c) {
         ASSERT_EQ(c->UserZellCoin()->size(), 2u);
         EXPECT_EQ(c->UserZellCoin()->at(0)->TotalCoin(), 20);
         EXPECT_EQ(c->UserZellCoin()->at(1)->TotalCoin(), 11);
         ASSERT_EQ(c->User()->size(), 1u);
         EXPECT_EQ(c->User()->at(0)->Miles(), 2);
     },
     {}},
    {"an updated ticket or animal the copy lacks is one error line each and adds no row",
     [] {
         return NewSet([](auto& s) {
             s.SetUserTicket(L({Tic(10000, 1)}));
             s.SetUserAnimal(L({Animal(0, 4)}));
         });
     },
     [] {
         return std::vector{Diff(nullptr, NewSet([](auto& s) {
                                     s.SetUserTicket(L({Tic(10001, 3), Tic(10000, 7)}));
                                     s.SetUserAnimal(L({Animal(2, 9), Animal(0, 6)}));
                                     s.SetUserAccessory(L({Acc(40, 1)}));
                                 }),
                                 nullptr)};
     },
     [](const Set& c) {
         EXPECT_THAT(*c->UserTicket(), ElementsAre(::testing::Pointee(M::UserTicket(10000, 7))));
         EXPECT_THAT(*c->UserAnimal(), ElementsAre(::testing::Pointee(M::UserAnimal(0, 6, false))));
         EXPECT_EQ(c->UserAccessory(), nullptr);
     },
     {"UserAccessoryが存在しません;40", "UserTicketが存在しません;10001", "UserAnimalが存在しません;2"}},
    {"removed rows go by value or, for photos, destinations and areas, by key",
     [] {
         return NewSet([](auto& s) {
             s.SetUserAccessory(L({Acc(1, 2), Acc(1, 2), Acc(3, 1)}));
             s.SetUserPhoto(L({Photo(5, false), Photo(6, false)}));
             s.SetUserZellDestination(L({Dest(7, 1)}));
             s.SetUserZellArea(L({Area(3, 0)}));
             s.SetUser(L({Player(1)}));
         });
     },
     [] {
         return std::vector{Diff(nullptr, nullptr, NewSet([](auto& s) {
                                     s.SetUserAccessory(L({Acc(1, 2), Acc(3, 9)}));
                                     s.SetUserPhoto(L({Photo(5, true), Photo(99, true)}));
                                     s.SetUserZellDestination(L({Dest(7, 99)}));
                                     s.SetUserZellArea(L({Area(4, 0)}));
                                     s.SetUser(L({Player(2)}));
                                 }))};
     },
     [](const Set& c) {
         EXPECT_EQ(c->UserAccessory()->size(), 2u);
         ASSERT_EQ(c->UserPhoto()->size(), 1u);
         EXPECT_EQ(c->UserPhoto()->at(0)->Id(), 6);
         EXPECT_THAT(*c->UserZellDestination(), IsEmpty());
         EXPECT_EQ(c->UserZellArea()->size(), 1u);
         EXPECT_EQ(c->User()->size(), 1u);
     },
     {}},
    {"updated photos take their fields or are appended",
     [] { return NewSet([](auto& s) { s.SetUserPhoto(L({Photo(5, false)})); }); },
     [] {
         return std::vector{Diff(nullptr, NewSet([](auto& s) {
                                     s.SetUserPhoto(L({Photo(5, true), Photo(6, true)}));
                                 }),
                                 nullptr)};
     },
     [](const Set& c) {
         ASSERT_EQ(c->UserPhoto()->size(), 2u);
         EXPECT_TRUE(c->UserPhoto()->at(0)->IsFavorite());
         EXPECT_EQ(c->UserPhoto()->at(1)->Id(), 6);
     },
     {}},
    {"no diff at all changes nothing",
     [] { return NewSet([](auto& s) { s.SetUserAccessory(L({kHeldAccessory})); }); },
     [] { return std::vector<std::shared_ptr<M::UserDataDiff>>{nullptr}; },
     [](const Set& c) { EXPECT_THAT(*c->UserAccessory(), ElementsAre(kHeldAccessory)); },
     {}},
    {"tables the copy lacks are created when rows enter them",
     [] { return NewSet(); },
     [] {
         return std::vector{Diff(NewSet([](auto& s) {
                                     s.SetUserAccessory(L({Acc(1, 1)}));
                                     s.SetUser(L({Player(3)}));
                                 }),
                                 NewSet([](auto& s) {
                                     s.SetUserPhoto(L({Photo(5, true)}));
                                     s.SetUserFoodAnimal(L({Visitor(1, 2, true, 3)}));
                                 }),
                                 NewSet([](auto& s) { s.SetUserTicket(L({Tic(1, 1)})); }))};
     },
     [](const Set& c) {
         EXPECT_EQ(c->UserAccessory()->size(), 1u);
         EXPECT_EQ(c->User()->size(), 1u);
         EXPECT_EQ(c->UserPhoto()->size(), 1u);
         EXPECT_EQ(c->UserFoodAnimal()->size(), 1u);
         EXPECT_EQ(c->UserTicket(), nullptr);
     },
     {}},
    {"with no copy installed nothing is merged",
     nullptr,
     [] {
         return std::vector{
             Diff(NewSet([](auto& s) { s.SetUserAccessory(L({Acc(1, 1)})); }), nullptr, nullptr)};
     },
     [](const Set& c) { EXPECT_EQ(c, nullptr); },
     {}},
};

TEST_F(UserDataMergeTest, MergesEachCase) {
    for (const MergeCase& c : kCases) {
        SCOPED_TRACE(c.name);
        APIServer::ResetForTests();
        APIItemManager::ResetForTests();
        host::Log::ClearCapture();
        updates = 0;
        APIItemManager::OnUpdate().AddHandler([this](const APIItemManager::UpdateEventArgs&) { ++updates; },
                                              false);

        Install(c.copy ? c.copy() : nullptr);
        const auto diffs = c.diffs();
        for (const auto& diff : diffs) Merge(diff);
        EXPECT_EQ(updates, static_cast<int>(diffs.size()));
        c.check(APIItemManager::UserData());
        EXPECT_EQ(host::Log::Capture(host::LogLevel::Error), c.errors);
    }
}

TEST_F(UserDataMergeTest, CreatedRowsEnterAsTheDiffsObjectsAndUpdatedRowsStayTheCopys) {
    const auto held = Acc(1, 2);
    Install(NewSet([&](auto& s) { s.SetUserAccessory(L({held})); }));
    const auto created = Acc(2, 1);
    const auto hints = L({std::make_shared<M::UserZellDestinationHintsInner>(1, true)});
    auto dest = Dest(7, 0);
    dest->SetHints(hints);
    Merge(Diff(NewSet([&](auto& s) { s.SetUserAccessory(L({created})); }), NewSet([&](auto& s) {
                   s.SetUserAccessory(L({Acc(1, 9)}));
                   s.SetUserZellDestination(L({Dest(7, 0)}));
               }),
               nullptr));
    Merge(Diff(nullptr, NewSet([&](auto& s) { s.SetUserZellDestination(L({dest})); }), nullptr));
    const auto& copy = *APIItemManager::UserData();
    EXPECT_THAT(*copy.UserAccessory(), ElementsAre(held, created));
    EXPECT_EQ(held->Quantity(), 9);
    EXPECT_EQ(copy.UserZellDestination()->at(0)->Hints(), hints);
    EXPECT_EQ(updates, 2);
}

}  // namespace
