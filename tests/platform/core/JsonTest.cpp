#include "platform/core/base/OrderedMap.h"
#include "platform/core/json/Json.h"
#include "support/AppTest.h"

namespace miravo {
namespace {

enum class Side { None, Left, Right };

struct Ride {
  std::string Name = "unnamed";
  int Seats = 4;
  MIRAVO_FIELDS(Name, Seats)
};

struct Park {
  std::optional<std::string> Motto;
  bool IsOpen = false;
  float Price = 0;
  Side Gate = Side::None;
  Vec2 Center;
  std::vector<Ride> Rides;
  OrderedMap<std::string, int> Queues;
  OrderedMap<Side, Ref<Ride>> Nearest;
  JsonTree Extra;
  MIRAVO_FIELDS(Motto, IsOpen, Price, Gate, Center, Rides, Queues, Nearest, Extra)
};

struct Signs {
  OrderedMap<Side, Ride> Ways;
  MIRAVO_FIELDS(Ways)
};

const JsonOptions kExact{.manner = JsonManner::ExactFields};

TEST(JsonTest, WritesEveryFieldInOrderAndKeepsTheOrderOfMaps) {
  const std::string text =
      R"({"Motto":null,"IsOpen":true,"Price":0.1,"Gate":2,"Center":{"x":1.0,"y":2.5},)"
      R"("Rides":[{"Name":"海🎢","Seats":2}],"Queues":{"z":1,"a":2,"A":3},)"
      R"("Nearest":{"Right":{"Name":"","Seats":1},"Left":null},"Extra":{"b":[1],"a":null}})";
  EXPECT_EQ(ToJson(FromJson<Park>(text)), text);
}

TEST(JsonTest, ARepeatedKeyKeepsItsPlaceAndTakesTheLaterValue) {
  EXPECT_EQ(JsonTree::Parse(R"({"b":1,"a":[],"b":{"c":{},"c":[2,3]},"d":4})").ToString(),
            R"({"b":{"c":[2,3]},"a":[],"d":4})");
}

TEST(JsonTest, AMapKeySpeltTwiceTakesTheLaterRecordWhole) {
  const auto signs =
      FromJson<Signs>(R"({"Ways": {"Left": {"Name": "wheel"}, "left": {"Seats": 9}}})");
  ASSERT_EQ(signs.Ways.size(), 1u);
  EXPECT_EQ(signs.Ways.at(Side::Left).Name, "unnamed");
  EXPECT_EQ(signs.Ways.at(Side::Left).Seats, 9);
}

TEST(JsonTest, TheLenientReaderMatchesAnyCaseAndConverts) {
  const auto park = FromJson<Park>(R"({
    "motto": 200, "ISOPEN": "True", "price": "1.5", "gate": "left", "unknown": [], // a comment
    "Nearest": {"2": {}}, "Queues": null,
    "rides": [{"Name": "exact", "name": "other", "seats": 3.0}, {"name": null}]})");

  EXPECT_EQ(park.Motto, "200");
  EXPECT_TRUE(park.IsOpen);
  EXPECT_EQ(park.Price, 1.5);
  EXPECT_EQ(park.Gate, Side::Left);
  EXPECT_EQ(park.Nearest.at(Side::Right)->Name, "unnamed");
  EXPECT_EQ(ToJson(park.Rides), R"([{"Name":"exact","Seats":3},{"Name":"","Seats":4}])");
  EXPECT_FALSE(FromJson<std::optional<Park>>(" "));
}

TEST(JsonTest, TheExactMannerTakesOnlyExactKeysAndWritesNoNullText) {
  const auto ride = FromJson<Ride>(R"({"name": "other", "Seats": null})", kExact);
  EXPECT_EQ(ToJson(ride, kExact), R"({"Name":"unnamed","Seats":4})");
  EXPECT_THROW(FromJson<Ride>(R"({"Seats": "2"})", kExact), JsonError);
  EXPECT_THAT(ToJson(Park(), kExact), testing::StartsWith(R"({"Motto":"",)"));
}

TEST(JsonTest, AnErrorNamesTheSourceAndThePlaceAndQuotesNothing) {
  const std::pair<std::string, std::string> cases[] = {
      {R"({"Rides": [{}, {"Seats": "secret"}]})", "park.json: Rides[1].Seats: expected a whole"},
      {R"({"Rides": [{"Seats": 2147483648}]})", "Rides[0].Seats: expected a whole"},
      {R"({"Rides": [{"Seats": 1e300}]})", "Rides[0].Seats: expected a whole"},
      {R"({"Price": 1e300})", "Price: the number is too large"},
      {R"({"Price": 1e999})", "park.json: number overflow"},
      {R"({"Gate": "Up"})", "Gate: expected one of None, Left, Right"},
      {R"({"Nearest": {"Up": {}}})", "Nearest.Up: the key is not a Side"},
      {R"({"Center": [1]})", "Center: expected 2 numbers"},
      {"[]", "park.json: expected an object"},
      {"{\n\"Motto\": \"secret\xff\"}", "park.json: parse error at line 2"},
      {"", "park.json: parse error"},
      {R"({"Extra":)" + std::string(1'000'000, '['), "park.json: nested more than 128 levels"},
  };
  for (const auto& [text, message] : cases) {
    EXPECT_THAT([&] { FromJson<Park>(text, {.source = "park.json"}); },
                ThrowsMessage<JsonError>(AllOf(HasSubstr(message), Not(HasSubstr("secret")))));
  }
}

TEST(JsonTest, MergesTreesInFourArrayModes) {
  const auto base = JsonTree::Parse(R"({"in":{"a":1,"b":2},"list":[{"x":1,"y":2},5]})");
  const auto step =
      JsonTree::Parse(R"({"in":{"a":null,"b":3,"c":4},"list":[{"y":2,"x":1},null,6]})");
  const std::pair<ArrayMerge, std::string> cases[] = {
      {ArrayMerge::Concat, R"([{"x":1,"y":2},5,{"y":2,"x":1},null,6])"},
      {ArrayMerge::Union, R"([{"x":1,"y":2},5,null,6])"},
      {ArrayMerge::Replace, R"([{"y":2,"x":1},null,6])"},
      {ArrayMerge::Merge, R"([{"x":1,"y":2},5,6])"},
  };
  for (const auto& [mode, list] : cases) {
    EXPECT_EQ(base.MergedWith(step, mode).ToString(),
              R"({"in":{"a":1,"b":3,"c":4},"list":)" + list + "}");
  }
  EXPECT_THROW(base.MergedWith(JsonTree(), ArrayMerge::Concat), ArgumentError);

  // Item by item, only objects merge: an array in an array is replaced whole.
  const auto nested = JsonTree::Parse(R"({"m":[[1,2],{"a":[1,5]}]})");
  EXPECT_EQ(
      nested.MergedWith(JsonTree::Parse(R"({"m":[[3],{"a":[2]}],"n":null})"), ArrayMerge::Merge)
          .ToString(),
      R"({"m":[[3],{"a":[2,5]}]})");
}

}  // namespace
}  // namespace miravo
