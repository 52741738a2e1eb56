/*
 * Parses a tour from a string and checks how lines become steps: quoting, escapes, comments and
 * line ends, without running any step.
 */
#include "player/tour/Tour.h"
#include "support/AppTest.h"

namespace miravo {
namespace {

TEST(TourTest, SplitsLinesIntoWords) {
  const auto steps = Tour::Parse(
                         "# a comment\n"
                         "\n"
                         "  wait-log \"a # \\\"b\\\"\"\t2  # why\r\n"
                         "host {\"value\": \"# x\"}\n",
                         "t.tour")
                         .steps;
  ASSERT_EQ(steps.size(), 2);
  EXPECT_EQ(steps[0].verb, "wait-log");
  EXPECT_THAT(steps[0].arguments, ElementsAre("a # \"b\"", "2"));
  EXPECT_THAT(steps[1].arguments, ElementsAre(R"({"value": "# x"})"));
  EXPECT_THAT(steps[1].place, testing::StartsWith("t.tour:4: host"));
}

}  // namespace
}  // namespace miravo
