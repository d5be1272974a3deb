/*
 * Pins the behaviour of a multimap from string keys to lists of strings, and of the response
 * record that can carry one as its headers. Lists are held by shared pointer, so the tests
 * separate calls that copy values from calls that share a list, and calls that append to a present
 * key from calls that refuse or replace it.
 */
#include "game/api/client/Multimap.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/api/client/ApiResponse.h"

using Wamelo::OpenApi::Client::ApiResponse;
using Wamelo::OpenApi::Client::HeaderMultimap;
using testing::ElementsAre;

TEST(MultimapTest, KeepsKeysInFirstAddedOrderAndValuesInAddedOrder) {
    HeaderMultimap map;
    map.Add("b", "1");
    map.Add("a", "x");
    map.Add("b", "2");
    map.Add("a", std::vector<std::string>{});  // nothing for an empty list
    map.Add("c", std::vector<std::string>{});
    EXPECT_EQ(map.Count(), 2u);
    EXPECT_THAT(map.Keys(), ElementsAre("b", "a"));
    EXPECT_THAT(map["b"], ElementsAre("1", "2"));
    EXPECT_FALSE(map.ContainsKey("c"));
}

TEST(MultimapTest, ListAddCopiesForANewKeyAndAppendsForAPresentOne) {
    HeaderMultimap map;
    std::vector<std::string> mine{"1", "2"};
    map.Add("k", mine);
    // Growing the caller's vector after the call shows whether the map kept its own copy.
    mine.push_back("3");
    EXPECT_THAT(map["k"], ElementsAre("1", "2"));
    map.Add("k", std::vector<std::string>{"4", "5"});
    EXPECT_THAT(map["k"], ElementsAre("1", "2", "4", "5"));
}

TEST(MultimapTest, PairAddAndTryAddRefuseAPresentKeyButSetReplaces) {
    HeaderMultimap map;
    map.Add("k", "1");
    const auto other = std::make_shared<std::vector<std::string>>(std::vector<std::string>{"9"});
    EXPECT_FALSE(map.TryAdd("k", other));
    // A try block instead of EXPECT_THROW, because the message is checked too; FAIL() catches a
    // call that returns normally.
    try {
        map.Add(HeaderMultimap::Entry{"k", other});
        FAIL();
    } catch (const Pallex::InvalidOperationException& e) {
        EXPECT_STREQ(e.what(), "Could not add values to Multimap.");
    }
    EXPECT_THAT(map["k"], ElementsAre("1"));
    map.Set("k", other);
    // Compares pointers, not contents: Set stores the very list it was given.
    EXPECT_EQ(map.Get("k"), other);
}

TEST(MultimapTest, AddingAnotherMultimapSharesItsListsAndStopsAtAPresentKey) {
    HeaderMultimap source;
    source.Add("a", "1");
    source.Add("b", "2");
    HeaderMultimap target;
    target.Add(source);
    // The write goes through target but must show up in source, since both hold the same list for
    // "a".
    target["a"].push_back("shared");
    EXPECT_THAT(source["a"], ElementsAre("1", "shared"));

    HeaderMultimap partial;
    partial.Add("b", "mine");
    // The order matters: "a" goes in, "b" clashes with the key partial already has, and "c" is not
    // reached. A failed Add therefore leaves a partly merged map.
    HeaderMultimap ordered;
    ordered.Add("a", "1");
    ordered.Add("b", "2");
    ordered.Add("c", "3");
    EXPECT_THROW(partial.Add(ordered), Pallex::InvalidOperationException);
    EXPECT_THAT(partial.Keys(), ElementsAre("b", "a"));  // "a" came before the clash and stays
    EXPECT_THAT(partial["b"], ElementsAre("mine"));
}

TEST(MultimapTest, MissingAndCaseDifferentKeysAreAbsent) {
    HeaderMultimap map;
    map.Add("X-Zell-Timestamp", "1");
    // Starts non-null, so the null check after the lookup proves that a miss clears the output.
    HeaderMultimap::ListPtr list = std::make_shared<std::vector<std::string>>();
    EXPECT_FALSE(map.TryGetValue("x-zell-timestamp", list));
    EXPECT_EQ(list, nullptr);
    EXPECT_THROW(map["missing"], Pallex::KeyNotFoundException);
    EXPECT_FALSE(map.Remove("missing"));
    EXPECT_FALSE(map.TryRemove("missing", list));
    EXPECT_TRUE(map.TryRemove("X-Zell-Timestamp", list));
    EXPECT_THAT(*list, ElementsAre("1"));
    EXPECT_EQ(map.Count(), 0u);
}

TEST(MultimapTest, PairMembershipAndRemovalAreNotImplemented) {
    // The map is empty and the pair's list is null, so the throw cannot depend on finding a match.
    HeaderMultimap empty;
    const HeaderMultimap::Entry pair{"k", nullptr};
    EXPECT_THROW(empty.Contains(pair), Pallex::NotImplementedException);
    EXPECT_THROW(empty.Remove(pair), Pallex::NotImplementedException);
}

TEST(ApiResponseTest, StatusAndDataAloneLeaveHeadersAndRawContentUnset) {
    struct Body {
        int value = 3;
    };
    const auto body = std::make_shared<Body>();
    ApiResponse<Body> response(200, body);
    EXPECT_EQ(response.Headers(), nullptr);
    EXPECT_FALSE(response.RawContent().has_value());
    EXPECT_FALSE(response.ErrorText().has_value());
    EXPECT_EQ(response.ResponseType(), typeid(Body));
    // any_cast needs the exact stored type, so this also proves that Content() holds a
    // shared_ptr<Body>; a mismatch would throw bad_any_cast.
    EXPECT_EQ(std::any_cast<std::shared_ptr<Body>>(response.Content()).get(), body.get());
}
