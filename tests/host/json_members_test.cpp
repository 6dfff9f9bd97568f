// Members put at an object's end by appendMember, past the JSON library's own
// insertion, make the object the library would have made: every lookup finds
// them, in order, and the library's own changes go on from there. These fail
// when the library keeps an object otherwise than as the vector of its
// members (an index of the names beside it, another container).
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "host/json/json.h"

namespace {

using ddm::host::appendMember;
using ddm::host::Json;
using ddm::host::reserveMembers;
using Members = std::vector<std::pair<std::string, Json>>;

Members manyMembers() {
    Members out;
    for (int i = 0; i < 500; ++i) out.emplace_back("name_" + std::to_string(i), i);
    return out;
}

// Members in the order given: none, one, names that share a start or differ
// only in length or case, UTF-8 and the empty name, values of every kind, and
// many (more than a reserve of one makes room for).
const Members kObjects[] = {
    {},
    {{"phys_tag_desc", "FT-101"}},
    {{"b", 1}, {"a", 2}, {"ab", 3}, {"A", 4}, {"", 5}, {"a\xC3\xA9", 6}},
    {{"null", nullptr}, {"list", Json::array({1, 2})}, {"object", Json{{"int", 3}}}, {"real", 0.5}},
    manyMembers(),
};

// Made three ways: appended to a null value, to an object with room for one,
// and to a null value given room for all.
enum class Start { Null, RoomForOne, RoomForAll };
constexpr Start kStarts[] = {Start::Null, Start::RoomForOne, Start::RoomForAll};

Json appended(const Members& members, Start start) {
    Json out;
    if (start == Start::RoomForOne) reserveMembers(out, 1);
    if (start == Start::RoomForAll) reserveMembers(out, members.size());
    for (const auto& [name, value] : members) appendMember(out, name, value);
    return out;
}

Json librarys(const Members& members) {
    Json out = Json::object();
    for (const auto& [name, value] : members) out[name] = value;
    return out;
}

TEST(JsonMembers, AnObjectMadeByAppendingIsTheLibrarysOwn) {
    for (const Members& members : kObjects) {
        for (const Start start : kStarts) {
            if (members.empty() && start == Start::Null) continue;  // nothing made it an object
            const Json object = appended(members, start);
            SCOPED_TRACE(object.dump().substr(0, 80));
            EXPECT_EQ(object, librarys(members));
            EXPECT_EQ(object.dump(), librarys(members).dump());
            EXPECT_EQ(Json::parse(object.dump()), object);
            ASSERT_EQ(object.size(), members.size());
            std::size_t at = 0;
            for (auto member = object.begin(); member != object.end(); ++member, ++at) {
                EXPECT_EQ(member.key(), members[at].first);
            }
            for (const auto& [name, value] : members) {
                EXPECT_TRUE(object.contains(name)) << name;
                EXPECT_EQ(object.count(name), 1u) << name;
                EXPECT_EQ(object.at(name), value) << name;
                ASSERT_NE(object.find(name), object.end()) << name;
                EXPECT_EQ(object.find(name).key(), name);
            }
            EXPECT_FALSE(object.contains("absent"));
        }
    }
}

TEST(JsonMembers, TheLibraryChangesAnAppendedObjectAsItsOwn) {
    for (const Members& members : kObjects) {
        if (members.empty()) continue;
        Json object = appended(members, Start::RoomForOne);
        Json expected = librarys(members);
        const std::string first = members.front().first;
        const std::string last = members.back().first;
        for (Json* o : {&object, &expected}) {
            (*o)[last] = "changed";  // replaced where it is, not put again
            (*o)["added"] = true;
            o->erase(first);
        }
        SCOPED_TRACE(object.dump().substr(0, 80));
        EXPECT_EQ(object, expected);
        EXPECT_EQ(object.dump(), expected.dump());
        EXPECT_EQ(object.size(), members.size());
        EXPECT_FALSE(object.contains(first));
        EXPECT_EQ(object.at("added"), true);
        const Json copy = object;
        EXPECT_EQ(copy, object);
    }
}

}  // namespace
