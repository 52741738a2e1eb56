/*
 * Wraps maps whose keys or values are of one type and reads them as another, mostly a derived type
 * shown as its base. Lookups convert the key inwards to reach the table, and results are converted
 * outwards on the way back. The views hold no entries of their own, so several tests change a
 * table after wrapping it and expect the change to show. Writing through a view is refused.
 */
#include "Sequences.h"
#include "foundation/collections/dictionaries/InheritedWrappedDictionary.h"
#include "platform/core/base/OrderedMap.h"
#include "support/AppTest.h"

namespace miravo {
namespace {

struct Filter {
  // Makes Filter polymorphic, which a checked cast from Filter down to Lens needs.
  virtual ~Filter() = default;
};
struct Lens : Filter {};

class WrappedDictionaryTest : public testing::Test {
 protected:
  using Entry = std::pair<std::string, Ref<Filter>>;

  const Ref<Lens> _star = Make<Lens>();
  const Ref<Lens> _moon = Make<Lens>();
  // Keeps the order of insertion, so "star" comes before "moon" here although it sorts after it.
  // `_view` reads this table and must be declared after it.
  OrderedMap<std::string, Ref<Lens>> _table{{"star", _star}, {"moon", _moon}};
  InheritedWrappedDictionary<std::string, Ref<Lens>, std::string, Ref<Filter>> _view{_table};
  IDictionary<std::string, Ref<Filter>>& _dictionary = _view;
};

TEST_F(WrappedDictionaryTest, ShowsTheTableAsItIsNow) {
  Ref<Filter> found;
  EXPECT_EQ(_view["moon"], _moon);
  EXPECT_TRUE(_view.TryGetValue("star", found));
  EXPECT_EQ(found, _star);
  EXPECT_TRUE(_dictionary.Contains({"star", _star}));
  // The key exists, but an entry matches only if its value does too.
  EXPECT_FALSE(_dictionary.Contains({"star", _moon}));

  _table.erase("star");
  EXPECT_EQ(_view.Count(), 1);
  EXPECT_FALSE(_view.Keys().Contains("star"));
  EXPECT_FALSE(_view.TryGetValue("star", found));
  // `found` still held `_star` from the lookup above, so a failed lookup must clear it.
  EXPECT_FALSE(found);
  // A missing key must not pass for a key whose value is null.
  EXPECT_FALSE(_dictionary.Contains({"star", nullptr}));
  EXPECT_THAT([&] { _view["star"]; }, ThrowsMessage<KeyNotFoundError>(HasSubstr("star")));
}

TEST_F(WrappedDictionaryTest, EnumeratesAndCopiesInTheTablesOrder) {
  const IReadOnlyDictionary<std::string, Ref<Filter>>& readOnly = _view;
  EXPECT_THAT(ItemsOf(_view), ElementsAre(Entry("star", _star), Entry("moon", _moon)));
  EXPECT_EQ(ItemsOf(readOnly), ItemsOf(_view));
  EXPECT_THAT(ItemsOf(*readOnly.Keys()), ElementsAre("star", "moon"));
  EXPECT_THAT(ItemsOf(_view.Values()), ElementsAre(_star, _moon));

  auto keys = _view.Keys().GetEnumerator();
  while (keys.MoveNext()) continue;
  keys.Reset();
  ASSERT_TRUE(keys.MoveNext());
  EXPECT_EQ(std::any_cast<std::string>(keys.UntypedCurrent()), "star");

  std::vector<Entry> entries(2);
  _dictionary.CopyTo(entries, 0);
  EXPECT_EQ(entries, ItemsOf(_view));
  std::vector<std::string> tooFew(2);
  // "star" goes to index 1 and "moon" finds no place. The copy throws at that point and does not
  // undo what it has written.
  EXPECT_THROW(_view.Keys().CopyTo(tooFew, 1), IndexOutOfRangeError);
  EXPECT_THAT(tooFew, ElementsAre("", "star"));
}

TEST_F(WrappedDictionaryTest, RefusesEveryChange) {
  // The changes go through the interface, and the key and value collections that it hands out must
  // refuse them as well.
  const std::function<void()> changes[] = {
      [&] { _dictionary.Set("star", _moon); },           [&] { _dictionary.Add("sun", _moon); },
      [&] { _dictionary.Add(Entry("sun", _moon)); },     [&] { _dictionary.Remove("star"); },
      [&] { _dictionary.Remove(Entry("star", _star)); }, [&] { _dictionary.Clear(); },
      [&] { _dictionary.Keys()->Remove("star"); },       [&] { _dictionary.Values()->Add(_moon); },
  };
  for (const auto& change : changes) EXPECT_THROW(change(), NotSupportedError);
  EXPECT_THROW(_view.Values().Contains(_star), NotImplementedError);
  EXPECT_TRUE(_dictionary.IsReadOnly());
}

TEST_F(WrappedDictionaryTest, AKeyIsCastDownToTheStoredType) {
  // Orders the keys by address, so null is an ordinary key that can be stored and found.
  const auto byAddress = [](const Ref<Lens>& a, const Ref<Lens>& b) { return a.Get() < b.Get(); };
  const std::map<Ref<Lens>, int, decltype(byAddress)> prices{{_star, 3}, {nullptr, 0}};
  const InheritedWrappedDictionary<Ref<Lens>, int, Ref<Filter>, int> view(prices);

  EXPECT_EQ(view[_star], 3);
  EXPECT_TRUE(view.ContainsKey(nullptr));
  EXPECT_FALSE(view.ContainsKey(_moon));
  // A key that is no Lens throws instead of counting as absent, unlike `_moon`, which has the
  // right type and is merely not in the map.
  EXPECT_THROW(view.ContainsKey(Make<Filter>()), InvalidCastError);
}

TEST_F(WrappedDictionaryTest, AnAddressViewShowsWhereATablesValuesLieAsTheirBase) {
  OrderedMap<std::string, Lens> lenses;
  lenses["star"];
  const AddressMapView<OrderedMap<std::string, Lens>> addresses(lenses);
  const InheritedWrappedDictionary<std::string, Lens*, std::string, Filter*> view(addresses);
  // Added after both views were made. They must find it, and the addresses are compared only once
  // the table has stopped growing.
  lenses["moon"];

  std::vector<std::pair<std::string, const Filter*>> entries;
  for (const auto& [key, filter] : view) entries.emplace_back(key, filter);
  EXPECT_THAT(entries, ElementsAre(testing::Pair("star", &lenses.at("star")),
                                   testing::Pair("moon", &lenses.at("moon"))));
  Filter* found = view["moon"];
  EXPECT_FALSE(view.TryGetValue("sun", found));
  EXPECT_EQ(found, nullptr);

  std::map<Lens*, int> prices{{&lenses["star"], 3}};
  const InheritedWrappedDictionary<Lens*, int, Filter*, int> priced(prices);
  Filter other;
  EXPECT_EQ(priced[&lenses["star"]], 3);
  // Null passes the cast to Lens* and is simply not found, whereas `other` is a plain Filter and
  // fails the cast.
  EXPECT_FALSE(priced.ContainsKey(nullptr));
  EXPECT_THROW(priced.ContainsKey(&other), InvalidCastError);
}

TEST_F(WrappedDictionaryTest, ASubclassConvertsKeysAndValuesOfAnyDictionary) {
  // Wrap functions convert from the table to the reader and Unwrap functions the other way.
  // Reading "#3" unwraps it to 3, finds 9 and wraps that as "9". Unwrapping a wrapped key must
  // give the key back, or entries that are enumerated could not be looked up.
  class AsText : public WrappedDictionary<int, int, std::string, std::string> {
   public:
    using WrappedDictionary::WrappedDictionary;

   private:
    std::string WrapKey(const int& key) const override { return "#" + ToText(key); }
    int UnwrapKey(const std::string& key) const override { return std::stoi(key.substr(1)); }
    std::string WrapValue(const int& value) const override { return ToText(value); }
    int UnwrapValue(const std::string& value) const override { return std::stoi(value); }
  };
  const std::map<int, int> squares{{2, 4}, {3, 9}};
  const MapView underlying(squares);
  const AsText view(underlying);

  EXPECT_EQ(view["#3"], "9");
  EXPECT_THAT(ItemsOf(view.Keys()), ElementsAre("#2", "#3"));
  EXPECT_THAT(ItemsOf(view), ElementsAre(std::pair("#2", "4"), std::pair("#3", "9")));
}

}  // namespace
}  // namespace miravo
