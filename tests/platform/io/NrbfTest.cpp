/*
 * Checks the NRBF reader and writer against each other and against a file from the .NET
 * serialiser. ReadNrbf turns bytes into a graph of NrbfObject and NrbfList values, and WriteNrbf
 * turns such a graph back into bytes that can be compared exactly. Most bad inputs are made by
 * changing a few bytes of valid ones, so that reading gets as far as the spot under test. The
 * reader reports bad input as NrbfError with the source name it was given, whereas the writer
 * reports an ill-formed graph as ArgumentError.
 */
#include "platform/io/files/AtomicFile.h"
#include "platform/io/nrbf/Nrbf.h"
#include "support/AppTest.h"

namespace miravo {
namespace {

using testing::AllOf;

// Goes to every WriteNrbf call, since the graph carries class names and members but no library
// name. The byte-for-byte comparison holds only while this text equals the one in the fixture.
constexpr std::string_view kLibrary =
    "Miravo.Content, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";
// The classes that the reader may accept for the fixture; it throws on a class outside the set.
// The transparent comparator allows lookup by string_view without building a string.
const std::set<std::string, std::less<>> kIndexClasses = {"AssetBundleConfig", "ABBase"};

using namespace std::string_view_literals;

class NrbfTest : public AppTest {
 protected:
  /// Two entries that the runtime's own serialiser wrote: the second without dependencies.
  static std::string Fixture() {
    return ReadWholeFile(SourceFolder() / "tests/platform/io/files/TwoEntries.index");
  }
};

// Replaces the first match only, so a pattern must be long enough to hit the intended place. A
// missing pattern throws, because an unpatched fixture would be valid input and the case would
// test nothing.
std::string Patched(std::string bytes, std::string_view from, std::string_view to) {
  const size_t at = bytes.find(from);
  if (at == std::string::npos) throw ArgumentError("The fixture lacks what a case patches.");
  return bytes.replace(at, from.size(), to);
}

// Shows a null string as "null", which a real string with that text would also give. A value of
// any other kind makes std::get throw.
std::string Text(const NrbfValue& value) {
  return std::holds_alternative<std::monostate>(value) ? "null" : std::get<std::string>(value);
}

TEST_F(NrbfTest, WhatTheRuntimeWroteReadsAndIsWrittenAgainByteForByte) {
  const std::string fixture = Fixture();
  const NrbfObject root = ReadNrbf(fixture, kIndexClasses, "fixture");
  ASSERT_EQ(root.className, "AssetBundleConfig");
  const auto& list =
      std::get<std::shared_ptr<const NrbfList>>(root.Member("ABList", NrbfKind::List).value);
  ASSERT_EQ(list->items.size(), 2);

  std::vector<std::string> entries;
  for (const NrbfValue& item : list->items) {
    const auto& entry = *std::get<std::shared_ptr<const NrbfObject>>(item);
    std::string line =
        Text(entry.Member("Path", NrbfKind::String).value) + "|" +
        std::to_string(std::get<uint32_t>(entry.Member("Crc", NrbfKind::UInt32).value)) + "|" +
        Text(entry.Member("ABName", NrbfKind::String).value) + "|" +
        Text(entry.Member("AssetName", NrbfKind::String).value) + "|";
    const NrbfValue& dependencies = entry.Member("ABDependencies", NrbfKind::List).value;
    // A null list holds monostate, so get_if yields a null pointer and the line ends in "null". An
    // empty list would add nothing after the last bar, which keeps the two cases apart.
    if (const auto* names = std::get_if<std::shared_ptr<const NrbfList>>(&dependencies)) {
      for (const NrbfValue& name : (*names)->items) line += Text(name) + ",";
    } else {
      line += "null";
    }
    entries.push_back(line);
  }
  EXPECT_THAT(entries, ElementsAre("Assets/Art/lantern.png|2197373313|art|lantern|shared,fonts,",
                                   "Assets/Prefabs/Kite.prefab|70410052|prefabs|Kite|null"));

  EXPECT_EQ(WriteNrbf(root, kLibrary), fixture);
}

TEST_F(NrbfTest, AGraphWithEveryKindOfValueReadsBackAsItWasWritten) {
  const auto names = std::make_shared<NrbfList>(NrbfList{NrbfType::Of(NrbfKind::String), {}});
  // Every seventh name from index 3 is null, so single nulls lie between strings all along the
  // list. With 300 items the count also needs more than one byte.
  for (int index = 0; index < 300; ++index) {
    names->items.emplace_back(index % 7 == 3 ? NrbfValue() : NrbfValue(std::to_string(index)));
  }
  // Two leaves share this one empty list, which is something other than the null list of leaf "c".
  const auto empty = std::make_shared<NrbfList>(NrbfList{NrbfType::Of(NrbfKind::String), {}});
  const NrbfType names_type = NrbfType::ListOf(NrbfType::Of(NrbfKind::String));
  const auto leaf = [&](std::string name, NrbfValue list) {
    return std::make_shared<const NrbfObject>(
        NrbfObject{"Leaf",
                   {{"name", NrbfType::Of(NrbfKind::String), std::move(name)},
                    {"on", NrbfType::Of(NrbfKind::Boolean), true},
                    {"count", NrbfType::Of(NrbfKind::Int32), -5},
                    {"names", names_type, std::move(list)}}});
  };
  const auto leaves = std::make_shared<NrbfList>(NrbfList{NrbfType::ObjectOf("Leaf"), {}});
  // The first name takes 200 + 2 × 3 = 206 bytes in UTF-8. That is over 127, so its length prefix
  // needs a second byte, and a count of characters would give a wrong length.
  leaves->items = {leaf(std::string(200, 'x') + "灯笼", names), NrbfValue(), leaf("", empty),
                   leaf("b", empty), leaf("c", NrbfValue())};
  // The first leaf is reached twice, through the list and through `first`, and `missing` is a null
  // object whose class is known from its declared type alone.
  const NrbfObject root{"Tree",
                        {{"leaves", NrbfType::ListOf(NrbfType::ObjectOf("Leaf")), leaves},
                         {"first", NrbfType::ObjectOf("Leaf"), leaves->items[0]},
                         {"missing", NrbfType::ObjectOf("Leaf"), NrbfValue()}}};

  const std::string bytes = WriteNrbf(root, kLibrary);
  // Comparing bytes after a second write covers the whole graph, including types and sharing,
  // without a comparison of objects.
  EXPECT_EQ(WriteNrbf(ReadNrbf(bytes, {"Tree", "Leaf"}, "tree"), kLibrary), bytes);

  const NrbfObject read = ReadNrbf(bytes, {"Tree", "Leaf"}, "tree");
  const auto& items = std::get<std::shared_ptr<const NrbfList>>(read.members[0].value)->items;
  ASSERT_EQ(items.size(), 5);
  EXPECT_TRUE(std::holds_alternative<std::monostate>(items[1]));
  const auto& first = *std::get<std::shared_ptr<const NrbfObject>>(items[0]);
  EXPECT_EQ(Text(first.members[0].value), std::string(200, 'x') + "灯笼");
  EXPECT_EQ(std::get<int32_t>(first.Member("count", NrbfKind::Int32).value), -5);
  const auto& firstNames = std::get<std::shared_ptr<const NrbfList>>(first.members[3].value)->items;
  ASSERT_EQ(firstNames.size(), 300);
  EXPECT_EQ(Text(firstNames[3]), "null");
  EXPECT_EQ(Text(firstNames[299]), "299");
  // Member checks the declared kind as well as the name, so a caller gets an NrbfError instead of
  // a value of the wrong type.
  EXPECT_THROW((void)first.Member("count", NrbfKind::String), NrbfError);
  EXPECT_THROW((void)first.Member("size", NrbfKind::Int32), NrbfError);

  // Each class in the graph has to be listed, not just the root's, and the message names the one
  // that is not.
  EXPECT_THAT([&] { ReadNrbf(bytes, {"Tree"}, "tree"); },
              ThrowsMessage<NrbfError>(HasSubstr("Leaf")));
}

TEST_F(NrbfTest, HostileInputIsRefusedWithAnErrorThatNamesIt) {
  const std::string fixture = Fixture();
  const std::string end = "\x0b";
  // Without its last byte, the end record, the input goes on with whatever is appended: the added
  // 0x15 is then read as a record of kind 21.
  const std::string noEnd = fixture.substr(0, fixture.size() - 1);
  // Patterns with zero bytes need an explicit length or the sv suffix, as a plain literal would
  // end at the first zero. "\x16" stands apart from "Assets/Art" because the A would be taken as
  // another hex digit. 0x16 is 22, the length of "Assets/Art/lantern.png". The bytes ff ff ff 7f
  // mean 268435455 where a string length is read seven bits at a time, but 2147483647 as a
  // little-endian 32-bit count.
  const struct {
    std::string_view what;
    std::string bytes;
    std::string_view error;
  } cases[] = {
      {"an unknown class", Patched(fixture, "AssetBundleConfig", "AssetBundleConfog"), "class"},
      {"another generic", Patched(fixture, "Generic.List`1[[ABBase", "Generic.Dict`1[[ABBase"),
       "class"},
      {"a string longer than the input",
       Patched(fixture,
               "\x16"
               "Assets/Art",
               "\xff\xff\xff\x7f"
               "Assets/Art"),
       "string of"},
      {"a five-byte length",
       Patched(fixture,
               "\x16"
               "Assets/Art",
               "\xff\xff\xff\xff\xff\x01"),
       "more than five bytes"},
      {"a member count beyond the input",
       Patched(fixture, std::string("\x05\x00\x00\x00\x04Path", 9), "\xff\xff\xff\x7f\x04Path"),
       "member count"},
      {"an array beyond its lengths",
       Patched(fixture, std::string("\x01\x00\x00\x00\x04\x00\x00\x00\x04\x06", 10),
               std::string("\x01\x00\x00\x00\xff\xff\xff\x7f\x04\x06", 10)),
       ""},
      {"a list longer than its array",
       Patched(fixture, std::string("\x09\x04\x00\x00\x00\x02", 6),
               std::string("\x09\x04\x00\x00\x00\x05", 6)),
       "longer than its array"},
      {"a negative size",
       Patched(fixture, std::string("\x09\x04\x00\x00\x00\x02\x00\x00\x00", 9),
               std::string("\x09\x04\x00\x00\x00\xff\xff\xff\xff", 9)),
       "longer than its array"},
      {"a reference to nothing",
       Patched(fixture, std::string("\x09\x05\x00\x00\x00", 5),
               std::string("\x09\x63\x00\x00\x00", 5)),
       "missing"},
      {"a reference to the wrong kind",
       Patched(fixture, std::string("\x09\x03\x00\x00\x00", 5),
               std::string("\x09\x01\x00\x00\x00", 5)),
       "where"},
      {"an id given twice",
       Patched(fixture, std::string("\x06\x08\x00\x00\x00", 5),
               std::string("\x06\x07\x00\x00\x00", 5)),
       "given twice"},
      {"nulls beyond the array", Patched(fixture, "\x0d\x02\x05", "\x0d\x09\x05"), "nulls"},
      {"a primitive of another kind",
       Patched(fixture, "\x01\x00\x01\x01\x03\x0f"sv, "\x01\x00\x01\x01\x03\x06"sv),
       "primitive of kind 6"},
      {"a member of any type",
       Patched(fixture, "\x01\x00\x01\x01\x03\x0f"sv, "\x02\x00\x01\x01\x03\x0f"sv),
       "member of kind 2"},
      {"a method call", noEnd + "\x15", "record of kind 21"},
      {"bytes after the end", fixture + "x", "after the end"},
      {"no header", fixture.substr(1), "no header"},
      {"a later version",
       Patched(fixture, std::string("\x01\x00\x00\x00\x00\x00\x00\x00\x0c", 9),
               std::string("\x02\x00\x00\x00\x00\x00\x00\x00\x0c", 9)),
       "version"},
      {"invalid UTF-8", Patched(fixture, "lantern.png", "lantern\xc0png"), "UTF-8"},
  };
  for (const auto& hostile : cases) {
    EXPECT_THAT(
        [&] { ReadNrbf(hostile.bytes, kIndexClasses, "hostile.index"); },
        ThrowsMessage<NrbfError>(AllOf(HasSubstr("hostile.index"), HasSubstr(hostile.error))))
        << hostile.what;
  }
  // Cuts the fixture at every length from empty to one byte short. Even the last cut has to fail,
  // so the end record is required and not merely tolerated.
  for (size_t length = 0; length < fixture.size(); ++length) {
    EXPECT_THROW(ReadNrbf(fixture.substr(0, length), kIndexClasses, "cut"), NrbfError) << length;
  }
}

TEST_F(NrbfTest, ObjectsThatContainThemselvesOrNestTooDeeplyAreRefused) {
  NrbfObject node{"Node", {{"next", NrbfType::ObjectOf("Node"), NrbfValue()}}};
  const auto next = std::make_shared<const NrbfObject>(node);
  // The copy in `next` was taken while its own member was null, so the graph is two nodes deep and
  // has no cycle. The cycle can be made only in the bytes.
  node.members[0].value = next;
  std::string bytes = WriteNrbf(node, kLibrary);
  // The patch relies on this tail: the inner node's null member, then the end record. With another
  // tail it would overwrite something else.
  ASSERT_TRUE(bytes.ends_with("\x0a\x0b"));
  // Puts a reference to object 1 in place of the null and adds the end record again, so two bytes
  // become six.
  bytes.replace(bytes.size() - 2, 2, std::string("\x09\x01\x00\x00\x00\x0b", 6));
  EXPECT_THAT([&] { ReadNrbf(bytes, {"Node"}, "loop"); },
              ThrowsMessage<NrbfError>(HasSubstr("containing itself")));

  auto chain = std::make_shared<const NrbfObject>(
      NrbfObject{"Node", {{"next", NrbfType::ObjectOf("Node"), NrbfValue()}}});
  // Each pass wraps the chain in a new node, which gives 101 nodes and no cycle, so depth alone is
  // the reason for the refusal.
  for (int depth = 0; depth < 100; ++depth) {
    chain = std::make_shared<const NrbfObject>(
        NrbfObject{"Node", {{"next", NrbfType::ObjectOf("Node"), chain}}});
  }
  EXPECT_THAT([&] { ReadNrbf(WriteNrbf(*chain, kLibrary), {"Node"}, "deep"); },
              ThrowsMessage<NrbfError>(HasSubstr("too deeply")));
}

TEST_F(NrbfTest, ReferencesThatRepeatOneStringBeyondWhatTheInputCouldHoldAreRefused) {
  // A list whose first item is `first` and whose other items all refer back to it.
  const auto repeating = [](const std::string& first, int count) {
    const auto names = std::make_shared<NrbfList>(NrbfList{NrbfType::Of(NrbfKind::String), {}});
    names->items.emplace_back(first);
    // These strings are placeholders: each is written as a record of its own, which the loop below
    // swaps for a reference.
    for (int index = 1; index < count; ++index) names->items.emplace_back(std::string("a"));
    std::string bytes = WriteNrbf(
        NrbfObject{"Tree", {{"names", NrbfType::ListOf(NrbfType::Of(NrbfKind::String)), names}}},
        kLibrary);
    const size_t at = bytes.find(first);
    // The four-byte id stands just before the length prefix. That prefix is one byte below 128 and
    // three bytes from 16384 on; lengths between these take two, so this helper must not be given
    // them.
    const std::string firstId = bytes.substr(at - 4 - (first.size() < 128 ? 1 : 3), 4);
    std::string patched;
    for (size_t index = 0; index < bytes.size(); ++index) {
      // A placeholder is seven bytes: the record kind 0x06, four bytes of id, the length 1 and the
      // letter.
      if (bytes.compare(index, 1, "\x06") == 0 && bytes.compare(index + 5, 2,
                                                                "\x01"
                                                                "a") == 0) {
        patched += "\x09" + firstId;
        // Together with the loop's own increment this passes over all seven bytes.
        index += 6;
      } else {
        patched += bytes[index];
      }
    }
    return patched;
  };

  // Here 4000 × 6 = 24000 characters come from about 20 KB of references, a ratio that the reader
  // must accept.
  const NrbfObject shared = ReadNrbf(repeating("shared", 4000), {"Tree"}, "shared");
  const auto& items = std::get<std::shared_ptr<const NrbfList>>(shared.members[0].value)->items;
  ASSERT_EQ(items.size(), 4000);
  EXPECT_EQ(Text(items[3999]), "shared");

  // Here 4000 × 16384 is about 65 million characters from some 36 KB of input, so the reader has
  // to stop before it has copied them all.
  EXPECT_THAT([&] { ReadNrbf(repeating(std::string(16384, 'x'), 4000), {"Tree"}, "bomb"); },
              ThrowsMessage<NrbfError>(AllOf(HasSubstr("bomb"), HasSubstr("repeat"))));
}

TEST_F(NrbfTest, TheWriterRefusesValuesThatDoNotFitTheirTypes) {
  const NrbfObject wrong{"A", {{"n", NrbfType::Of(NrbfKind::Int32), std::string("1")}}};
  EXPECT_THROW(WriteNrbf(wrong, kLibrary), ArgumentError);
  // Both objects call themselves B but have different members. Each is valid alone; the writer
  // refuses them in one graph, as one class name would need two layouts.
  const auto b1 = std::make_shared<const NrbfObject>(
      NrbfObject{"B", {{"x", NrbfType::Of(NrbfKind::Int32), 1}}});
  const auto b2 = std::make_shared<const NrbfObject>(
      NrbfObject{"B", {{"y", NrbfType::Of(NrbfKind::Int32), 1}}});
  const NrbfObject differing{
      "A", {{"first", NrbfType::ObjectOf("B"), b1}, {"second", NrbfType::ObjectOf("B"), b2}}};
  EXPECT_THROW(WriteNrbf(differing, kLibrary), ArgumentError);
}

}  // namespace
}  // namespace miravo
