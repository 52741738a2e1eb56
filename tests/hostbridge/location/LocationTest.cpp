/*
 * Checks the conversions between the WGS84, GCJ02 and BD09 coordinate systems, the distance
 * formula, and the provider that turns a host's text reply into a WGS84 position. The provider
 * tests use the conversions to prepare a reply and the distance to judge the result. A provider
 * request must be sent before its reply is handed in.
 */
#include "hostbridge/HostBridgeTest.h"
#include "hostbridge/location/LocationProvider.h"
#include "hostbridge/location/LocationUtility.h"

namespace miravo {
namespace {

using U = LocationUtility;

TEST(LocationUtilityTest, ShiftsOnlyInsideChinaAndComesBackWithinAFewMetres) {
  double lat = 0;
  double lng = 0;
  // This point lies outside China, where the GCJ02 shift does not apply, so the numbers come back
  // exactly. The step from GCJ02 to BD09 has no such exception and moves the point anywhere.
  U::WGS84ToGCJ02(60, 10, lat, lng);
  EXPECT_EQ(std::pair(lat, lng), std::pair(60.0, 10.0));
  U::GCJ02ToWGS84(60, 10, lat, lng);
  EXPECT_EQ(std::pair(lat, lng), std::pair(60.0, 10.0));
  U::GCJ02ToBD09(60, 10, lat, lng);
  EXPECT_NE(std::pair(lat, lng), std::pair(60.0, 10.0));

  const double startLat = 22.249176;
  const double startLng = 114.168285;
  double bdLat = 0;
  double bdLng = 0;
  U::WGS84ToBD09(startLat, startLng, bdLat, bdLng);
  // The shift is over 100 metres, so ending within 5 metres shows that the way back really undid
  // it.
  EXPECT_GT(U::Distance(startLat, startLng, bdLat, bdLng), 100);
  U::BD09ToWGS84(bdLat, bdLng, lat, lng);
  EXPECT_LT(U::Distance(startLat, startLng, lat, lng), 5);

  double gcjLat = 0;
  double gcjLng = 0;
  U::WGS84ToGCJ02(startLat, startLng, gcjLat, gcjLng);
  // The exact inverse is held to 2e-6 degrees, which is about 0.2 metres of latitude.
  U::GCJ02ToWGS84Exact(gcjLat, gcjLng, lat, lng);
  EXPECT_NEAR(lat, startLat, 2e-6);
  EXPECT_NEAR(lng, startLng, 2e-6);
}

TEST(LocationUtilityTest, MeasuresAlongAGreatCircle) {
  EXPECT_EQ(U::Distance(22.249176, 114.168285, 22.249176, 114.168285), 0);
  // These points are opposite each other, so the distance is half the circumference: pi times
  // 6,371,000 metres. One degree is that divided by 180, about 111,195 metres.
  EXPECT_NEAR(U::Distance(10, 20, -10, -160), 20'015'087, 10);
  EXPECT_NEAR(U::Distance(0, 0, 0, 1), 111'195, 1);
}

class LocationProviderTest : public HostBridgeTest {
 protected:
  // Waits with RunUntil, which does not rethrow, so a failed task can be handed back for the
  // caller to examine.
  Task<Location> Ask(std::string reply) {
    const Task<Location> location = provider->GetLocation();
    EXPECT_EQ(TakeSent().at(0).action, "GetLocation");
    FromHost("PassCurrentLocation", std::move(reply));
    RunUntil([&] { return location.IsDone(); });
    return location;
  }

  const Ref<LocationProvider> provider = Make<LocationProvider>();
};

TEST_F(LocationProviderTest, ConvertsTheHostsPositionToWgs84) {
  double bdLat = 0;
  double bdLng = 0;
  U::WGS84ToBD09(22.249176, 114.168285, bdLat, bdLng);
  // The third number in the reply is accepted but dropped, so Alt is 0 and not 37.5.
  const Location location = Ask(Format("{0},{1},37.5", bdLat, bdLng)).Get();
  EXPECT_LT(U::Distance(location.Lat, location.Lng, 22.249176, 114.168285), 5);
  EXPECT_EQ(location.Alt, 0);

  // The parser alone gives the numbers exactly as written; the shift to WGS84 belongs to
  // GetLocation.
  for (const std::string_view text : {" 22.25 ,114.5", "+22.25,+114.5"}) {
    const Location read = LocationProvider::ConvertStringToLocation(text);
    EXPECT_EQ(std::pair(read.Lat, read.Lng), std::pair(22.25, 114.5)) << text;
  }
}

TEST_F(LocationProviderTest, RefusesAnErrorOrATextThatIsNotTwoNumbers) {
  // A decimal comma is not understood: 22,25;114,5 gives latitude 22 and then 25;114, which is no
  // number. A doubled sign and nan are refused too.
  const std::pair<std::string, std::string> cases[] = {
      {"ERROR", "InvalidDataError: Received ERROR from native location provider"},
      {"22.25", "FormatError: The host's location has no longitude"},
      {"22,25;114,5", "FormatError: The host's location has no longitude"},
      {"north,114.5", "FormatError: The host's location has no latitude"},
      {"+-22.25,114.5", "FormatError: The host's location has no latitude"},
      {"22.25,nan", "FormatError: The host's location has no longitude"},
      {"", "FormatError: The host's location has no latitude"},
  };
  for (const auto& [reply, error] : cases) {
    const auto location = Ask(reply);
    ASSERT_TRUE(location.HasFailed()) << reply;
    try {
      location.Get();
    } catch (...) {
      EXPECT_THAT(Describe(std::current_exception()), testing::StartsWith(error)) << reply;
    }
  }
  // After all the failures a new request still gets its answer.
  EXPECT_EQ(Ask("22.3,114.2").Get().Alt, 0);
}

}  // namespace
}  // namespace miravo
