// The room's side of the server: what a new account owns, the control that grants more, and
// the sample furniture the room editor checks its record against.
#include <map>
#include <set>

#include "devserver/Controls.h"
#include "devserver/Furniture.h"
#include "devserver/sample/SampleMasterData.h"
#include "game/api/model/Model.h"
#include "tests/devserver/PlayerFixture.h"

namespace devtest {
namespace {

using namespace Wamelo::OpenApi::Model;
using Wamelo::Json::Read;

// Reads room items out of a login's data and the sample master data, and compares them as maps
// from id to value. The helpers turn the rows into such maps, so the order of the rows does not
// matter.
class FurnitureTest : public AccountTest {
protected:
    static std::map<int, int> Furniture(const UserDataSet& set) {
        std::map<int, int> out;
        for (const auto& row : *set.UserFurniture()) out[row->FurnitureId()] = row->Quantity();
        return out;
    }
    static std::map<int, int> Accessories(const UserDataSet& set) {
        std::map<int, int> out;
        for (const auto& row : *set.UserAccessory()) out[row->AccessoryId()] = row->Quantity();
        return out;
    }
};

TEST_F(FurnitureTest, ANewAccountOwnsTheDefaultRoomASecondWallAndTwoAccessoriesAndTheControlGrantsMore) {
    const std::string token = NewLoginToken();
    const auto first = Login(token);
    // The expected room is one each of ids 10000 to 10020, the last being the second wall.
    std::map<int, int> furniture;
    for (int id = 10000; id <= 10019; ++id) furniture[id] = 1;
    furniture[10020] = 1;
    EXPECT_EQ(Furniture(*first.UserDataSet()), furniture);
    EXPECT_EQ(Accessories(*first.UserDataSet()), (std::map<int, int>{{3, 1}, {4, 1}}));

    // A grant adds to what is held: furniture 10020 goes from 1 to 1 + 2 = 3 and accessory 4
    // likewise, while 10022 and accessory 1 are new rows.
    server_->Control().GrantRoomItems(first.PlayerId().value_or(""), {{10022, 1}, {10020, 2}}, {{1, 1}, {4, 2}});
    // The same token leads back to the same account, so this login shows the grants as stored.
    const auto again = Login(token);
    furniture[10020] = 3;
    furniture[10022] = 1;
    EXPECT_EQ(Furniture(*again.UserDataSet()), furniture);
    EXPECT_EQ(Accessories(*again.UserDataSet()), (std::map<int, int>{{1, 1}, {3, 1}, {4, 3}}));
}

TEST_F(FurnitureTest, EachPieceIsOfItsSlotsCategoryAndTheSymmetricPiecesReplaceEachOtherBothWays) {
    const MasterData md = devserver::sample::BuildMasterData(2);
    // A set drops repeated ids, so its size counts distinct categories.
    std::set<int> categories;
    for (const auto& c : *md.FurnitureCategory()) categories.insert(c->Id());
    EXPECT_EQ(categories.size(), 22u);
    std::map<int, int> category;
    for (const auto& f : *md.Furniture()) category[f->Id()] = f->CategoryId();
    // Default pieces follow the slot order, TV1 (16) skipped.
    EXPECT_EQ(category.at(10000), 1);
    // Up to here the category is the id less 9999. From 10015 on it is the id less 9998, because
    // 16 is left out.
    EXPECT_EQ(category.at(10014), 15);
    EXPECT_EQ(category.at(10015), 17);
    EXPECT_EQ(category.at(10019), 21);
    EXPECT_EQ(category.at(10020), 11);
    EXPECT_EQ(category.at(10021), 1);
    EXPECT_EQ(category.at(10022), 8);
    std::map<int, int> replace;
    for (const auto& r : *md.FurnitureReplace()) replace[r->SrcId()] = r->DstId();
    // A replacement must lead back to its source, and the two categories must differ by ten: 11
    // with 1, 12 with 2 or 13 with 3. The assertion on count comes first because at would throw
    // for a missing id.
    for (const auto& [from, to] : replace) {
        ASSERT_TRUE(replace.count(to)) << to;
        EXPECT_EQ(replace.at(to), from) << "both ways";
        const int a = category.at(from), b = category.at(to);
        EXPECT_TRUE((a == 11 && b == 1) || (a == 1 && b == 11) || (a == 13 && b == 3) || (a == 3 && b == 13) ||
                    (a == 12 && b == 2) || (a == 2 && b == 12))
            << from << " to " << to;
    }
    // The loop would also pass on an empty map, so this names one pair that has to exist.
    EXPECT_EQ(replace.at(10020), 10021);
}

}  // namespace
}  // namespace devtest
