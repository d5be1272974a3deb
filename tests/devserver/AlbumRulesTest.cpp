// The photo album as the server keeps it: deleting and marking the player's own photos, the
// frame photo kept, the capacity grown by a ticket or an ad extension up to its limit, the
// refusals that change nothing, and the controls that seed and read an account's album.
#include <gmock/gmock.h>

#include "devserver/Controls.h"
#include "game/api/model/Model.h"
#include "tests/devserver/PlayerFixture.h"

namespace devtest {
namespace {

using namespace Wamelo::OpenApi::Model;
using Wamelo::Json::Read;

// Checks the server's album rules by posting requests for one player and comparing three views of
// the result: the answer's diff, the album read through Control, and the user row from a new
// login. SetUp gives the player four photos, and the individual tests add the tickets, ad
// extensions, capacity or destinations they need. Refusals still answer HTTP 200 and differ in
// their ResultCode, so Post can insist on 200 in all cases. A refused request must bring no diff
// and leave the album as it was.
class AlbumRulesTest : public PlayerTest {
protected:
    void SetUp() override {
        // The base set-up has to run first, since it prepares the server and the player that the
        // photos are given to.
        PlayerTest::SetUp();
        std::vector<UserPhoto> photos;
        // Photo 1 belongs to destination 101 and so on up to photo 4 and 104, none of them a
        // favourite. The frame photo test relies on photo 3 lying at 103.
        for (int id = 1; id <= 4; ++id) photos.push_back(UserPhoto(id, 1, 100 + id, 101, 50, 0, false));
        server_->Control().SetPhotos(player, photos);
    }
    // One response type serves the delete, favourite and extension paths, because the tests need
    // only the result code and the data diff from any of them.
    PostAlbumDelete200Response Post(const std::string& path, const std::string& body) {
        const Reply reply = Call("POST", path, body, session);
        EXPECT_EQ(reply.Status, 200) << path << " " << body;
        return Read<PostAlbumDelete200Response>(reply.Json);
    }
    std::vector<int> PhotoIds() {
        std::vector<int> ids;
        for (const auto& p : server_->Control().Photos(player)) ids.push_back(p.Id());
        return ids;
    }
    // Logs in again to get the row as the server now holds it, independent of any diff. The result
    // is null when the data set has no user row.
    std::shared_ptr<User> UserRow() {
        const auto data = Login().UserDataSet();
        return data && data->User() && !data->User()->empty() ? data->User()->front() : nullptr;
    }
};

TEST_F(AlbumRulesTest, ADeleteTakesTheNamedPhotosAndLowersTheTotalWithTheDiff) {
    ASSERT_EQ(UserRow()->AlbumTotal(), 4);
    const auto answer = Post("/album/delete", R"({"photo_ids":[2,4]})");
    ASSERT_EQ(answer.ResultCode(), 1);
    EXPECT_THAT(PhotoIds(), ::testing::ElementsAre(1, 3));
    EXPECT_EQ(UserRow()->AlbumTotal(), 2);
    ASSERT_TRUE(answer.UserDataDiff());
    // The diff splits the change in two: the deleted photos are listed under Removed, and the user
    // row with its lowered total under Updated.
    const auto& removed = answer.UserDataDiff()->Removed();
    ASSERT_TRUE(removed && removed->UserPhoto());
    std::vector<int> gone;
    for (const auto& p : *removed->UserPhoto()) gone.push_back(p->Id());
    EXPECT_THAT(gone, ::testing::ElementsAre(2, 4));
    const auto& updated = answer.UserDataDiff()->Updated();
    ASSERT_TRUE(updated && updated->User() && updated->User()->size() == 1u);
    EXPECT_EQ(updated->User()->front()->AlbumTotal(), 2);
}

TEST_F(AlbumRulesTest, RefusedDeletesAndFavouritesChangeNothing) {
    // Photo 3 is its destination's frame photo.
    devserver::DestinationSeed destination;
    destination.DestinationId = 103;
    // Makes photo 3 the frame photo of destination 103, which forbids deleting it although the
    // player owns it.
    destination.FramePhotoId = 3;
    server_->Control().SetDestinations(player, {destination});
    // Code 2 refuses a photo that is not owned or is a frame photo, and code 4 an empty list. The
    // first case names photo 1, which is owned, beside photo 9, which is not: the request is
    // refused whole, so photo 1 must stay too.
    const struct {
        const char* what;
        const char* path;
        const char* body;
        int code;
    } cases[] = {
        {"delete of a photo not owned", "/album/delete", R"({"photo_ids":[1,9]})", 2},
        {"delete of the frame photo", "/album/delete", R"({"photo_ids":[3]})", 2},
        {"delete naming nothing", "/album/delete", R"({"photo_ids":[]})", 4},
        {"favourite of a photo not owned", "/album/set_favorite", R"({"photo_ids":[9],"is_favorite":true})",
         2},
        {"favourite naming nothing", "/album/set_favorite", R"({"photo_ids":[],"is_favorite":true})", 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto answer = Post(c.path, c.body);
        EXPECT_EQ(answer.ResultCode(), c.code);
        EXPECT_FALSE(answer.UserDataDiff());
        EXPECT_THAT(PhotoIds(), ::testing::ElementsAre(1, 2, 3, 4));
        for (const auto& p : server_->Control().Photos(player)) EXPECT_FALSE(p.IsFavorite());
        EXPECT_EQ(UserRow()->AlbumTotal(), 4);
    }
}

TEST_F(AlbumRulesTest, AFavouriteMarksTheNamedPhotosAndUnmarksThem) {
    auto answer = Post("/album/set_favorite", R"({"photo_ids":[2],"is_favorite":true})");
    ASSERT_EQ(answer.ResultCode(), 1);
    ASSERT_TRUE(answer.UserDataDiff() && answer.UserDataDiff()->Updated() &&
                answer.UserDataDiff()->Updated()->UserPhoto());
    // The diff carries just the changed photo, not the whole album.
    ASSERT_EQ(answer.UserDataDiff()->Updated()->UserPhoto()->size(), 1u);
    EXPECT_EQ(answer.UserDataDiff()->Updated()->UserPhoto()->front()->Id(), 2);
    EXPECT_TRUE(answer.UserDataDiff()->Updated()->UserPhoto()->front()->IsFavorite());
    // All four marks are compared in album order, which also shows that the photos not named were
    // left alone.
    std::vector<bool> marks;
    for (const auto& p : server_->Control().Photos(player)) marks.push_back(p.IsFavorite());
    EXPECT_THAT(marks, ::testing::ElementsAre(false, true, false, false));

    answer = Post("/album/set_favorite", R"({"photo_ids":[2],"is_favorite":false})");
    ASSERT_EQ(answer.ResultCode(), 1);
    for (const auto& p : server_->Control().Photos(player)) EXPECT_FALSE(p.IsFavorite());
}

TEST_F(AlbumRulesTest, TheCapacityGrowsByFivePaidByATicketOrAnAdExtension) {
    auto& control = server_->Control();
    // Starts with room for both ways of paying: two tickets of id 10001 and one ad extension, at a
    // capacity of 50.
    control.SetAlbumCapacity(player, 50);
    control.SetTickets(player, 10001, 2);
    control.SetAlbumAdCount(player, 1);

    auto answer = Post("/album/extend_capacity", R"({"use_skip_ticket":true})");
    ASSERT_EQ(answer.ResultCode(), 1);
    // The first extension gives 50 + 5 = 55 and takes one of the two tickets; the ad count must
    // not move.
    EXPECT_EQ(control.AlbumCapacity(player), 55);
    EXPECT_EQ(control.Tickets(player, 10001), 1);
    EXPECT_EQ(control.AlbumAdCount(player), 1) << "the ticket paid";
    ASSERT_TRUE(answer.UserDataDiff() && answer.UserDataDiff()->Updated());
    const auto& updated = *answer.UserDataDiff()->Updated();
    ASSERT_TRUE(updated.User() && updated.UserTicket());
    EXPECT_EQ(updated.User()->front()->AlbumCapacity(), 55);
    EXPECT_EQ(updated.UserTicket()->front()->Quantity(), 1);

    answer = Post("/album/extend_capacity", R"({"use_skip_ticket":false})");
    ASSERT_EQ(answer.ResultCode(), 1);
    // The second builds on the first, 55 + 5 = 60, and uses up the one ad extension while the
    // remaining ticket stays.
    EXPECT_EQ(control.AlbumCapacity(player), 60);
    EXPECT_EQ(control.AlbumAdCount(player), 0);
    EXPECT_EQ(control.Tickets(player, 10001), 1) << "the ad paid";

    // The home status must report the same count, as that is another way the ads left reach the
    // client.
    const auto ad = HomeStatus().UserAd();
    ASSERT_TRUE(ad);
    EXPECT_EQ(ad->AlbumCount(), 0);
}

TEST_F(AlbumRulesTest, TheExtensionStopsAtTheLimitAndWithoutMeansToPay) {
    auto& control = server_->Control();
    // The last step is cut to the limit: 1999 + 5 would be 2004, but the capacity becomes 2000. At
    // the limit the answer is 3 even with means to pay. With no ticket the answer is 2 although an
    // ad is left, since one way of paying does not stand in for the other.
    const struct {
        const char* what;
        int capacity, tickets, ads;
        bool ticket;
        int code, after;
    } cases[] = {
        {"one below the limit, with a ticket", 1999, 1, 0, true, 1, 2000},
        {"at the limit", 2000, 1, 1, true, 3, 2000},
        {"at the limit, by an ad", 2000, 1, 1, false, 3, 2000},
        {"no ticket", 100, 0, 1, true, 2, 100},
        {"no ad extension left", 100, 1, 0, false, 2, 100},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // All three values are set afresh, so a case does not depend on what the one before it
        // spent.
        control.SetAlbumCapacity(player, c.capacity);
        control.SetTickets(player, 10001, c.tickets);
        control.SetAlbumAdCount(player, c.ads);
        const auto answer = Post("/album/extend_capacity",
                                 std::string(R"({"use_skip_ticket":)") + (c.ticket ? "true" : "false") + "}");
        EXPECT_EQ(answer.ResultCode(), c.code);
        EXPECT_EQ(control.AlbumCapacity(player), c.after);
        const bool paid = c.code == 1;
        // Only a success costs anything, and only the means that was chosen. In the first case the
        // tickets go from 1 to 0 and the ads stay at 0; in the refused cases both stay as set.
        EXPECT_EQ(control.Tickets(player, 10001), c.tickets - (paid && c.ticket ? 1 : 0));
        EXPECT_EQ(control.AlbumAdCount(player), c.ads - (paid && !c.ticket ? 1 : 0));
    }
}

TEST_F(AlbumRulesTest, AForcedResultAnswersWithoutTheRuleRunning) {
    server_->Control().QueueResultCode("/album/set_favorite", 2);
    const auto answer = Post("/album/set_favorite", R"({"photo_ids":[1],"is_favorite":true})");
    EXPECT_EQ(answer.ResultCode(), 2);
    // The photo is still unmarked although it is owned and could have been marked, so the forced
    // code replaced the rule and did not just relabel its outcome.
    EXPECT_FALSE(server_->Control().Photos(player).front().IsFavorite());
    EXPECT_EQ(Post("/album/set_favorite", R"({"photo_ids":[1],"is_favorite":true})").ResultCode(), 1)
        << "only the next request";
}

}  // namespace
}  // namespace devtest
