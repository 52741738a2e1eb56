/*
 * Turns a JSON tree into a compact string of bytes and back. Packing walks the tree depth first
 * and appends a tag and its payload for each value; unpacking eats the same bytes from the front
 * of a view and drives a JsonWriter as it goes. The two halves mirror each other, so a change to
 * the layout of one tag has to be made in both. Reads are checked against the bytes that are left,
 * and bad input ends in one method that throws.
 */
#include "platform/io/files/PackedTree.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "platform/core/base/Format.h"
#include "platform/core/json/JsonWriter.h"

namespace miravo {
namespace {

constexpr std::string_view kMagic = "MRVT\x01";

// These numbers go into the packed bytes, so reordering them would change the meaning of data
// already written.
enum Tag : uint8_t { kNull, kFalse, kTrue, kInteger, kDouble, kText, kArray, kObject };

class Packer {
 public:
  // Seven bits to a byte, lowest first, with the top bit set on all but the last: 300 becomes 0xAC
  // 0x02.
  void Varint(uint64_t value) {
    for (; value >= 0x80; value >>= 7) _bytes.push_back(static_cast<char>((value & 0x7F) | 0x80));
    _bytes.push_back(static_cast<char>(value));
  }
  void Text(std::string_view text) {
    Varint(text.size());
    _bytes.append(text);
  }
  void Byte(uint8_t value) { _bytes.push_back(static_cast<char>(value)); }
  void Raw(std::string_view bytes) { _bytes.append(bytes); }

  void Value(const JsonReader& json) {
    if (json.IsNull()) return Byte(kNull);
    if (json.IsText()) {
      Byte(kText);
      return Text(json.Text());
    }
    if (json.IsArray()) {
      Byte(kArray);
      Varint(json.ItemCount());
      for (size_t index = 0; index < json.ItemCount(); ++index) Value(json.Item(index));
      return;
    }
    if (json.IsObject()) {
      // The count stands ahead of the members, so they are walked once to count them and again to
      // write them.
      size_t count = 0;
      json.ForEachMember([&](const std::string&, const JsonReader&) { ++count; });
      Byte(kObject);
      Varint(count);
      json.ForEachMember([&](const std::string& key, const JsonReader& member) {
        Text(key);
        Value(member);
      });
      return;
    }
    if (!json.IsNumber()) return Byte(json.Bool() ? kTrue : kFalse);
    const double number = json.Number();
    // The bound keeps the cast to int64_t defined. NaN fails the first test and infinity the
    // second, so both are kept as doubles.
    if (std::trunc(number) == number && std::abs(number) < 0x1p63) {
      const auto integer = static_cast<int64_t>(number);
      Byte(kInteger);
      // Zigzag folds the sign into the lowest bit so that small negative numbers stay short: 1
      // becomes 2, -1 becomes 1 and -3 becomes 5.
      return Varint((static_cast<uint64_t>(integer) << 1) ^ static_cast<uint64_t>(integer >> 63));
    }
    Byte(kDouble);
    const auto bits = std::bit_cast<uint64_t>(number);
    for (int shift = 0; shift < 64; shift += 8) Byte(static_cast<uint8_t>(bits >> shift));
  }

  std::string Take() { return std::move(_bytes); }

 private:
  std::string _bytes;
};

// Holds views only, and the text it returns points into the input, so the bytes and the type name
// must outlive it.
class Unpacker {
 public:
  Unpacker(std::string_view bytes, std::string_view typeName) : _bytes(bytes), _type(typeName) {}

  [[noreturn]] void Fail(std::string_view problem) const {
    throw InvalidDataError(Format("Not a packed {0}: {1}.", _type, problem));
  }

  uint8_t Byte() {
    if (_bytes.empty()) Fail("it is cut short");
    const auto value = static_cast<uint8_t>(_bytes.front());
    _bytes.remove_prefix(1);
    return value;
  }
  uint64_t Varint() {
    uint64_t value = 0;
    // The shifts run from 0 to 63, which allows ten bytes; a tenth that still announces another
    // fails.
    for (int shift = 0; shift < 64; shift += 7) {
      const uint8_t byte = Byte();
      value |= static_cast<uint64_t>(byte & 0x7F) << shift;
      if (!(byte & 0x80)) return value;
    }
    Fail("a number is too long");
  }
  std::string_view Raw(uint64_t size) {
    if (size > _bytes.size()) Fail("it is cut short");
    const std::string_view raw = _bytes.substr(0, size);
    _bytes.remove_prefix(size);
    return raw;
  }
  std::string_view Text() { return Raw(Varint()); }
  /// A count of things that each take a byte at least.
  uint64_t Count() {
    const uint64_t count = Varint();
    // Stops a false count before the first item is added: 1000 items with ten bytes left cannot be
    // true.
    if (count > _bytes.size()) Fail("a count is larger than what follows");
    return count;
  }

  void Value(const JsonWriter& json, int depth) {
    // The root is at depth 0 and each array or object adds one, so the limit also bounds this
    // method's recursion.
    if (depth > JsonTree::kMaxDepth) Fail("it is nested too deeply");
    switch (Byte()) {
      case kNull:
        return;
      case kFalse:
        return json.Bool(false);
      case kTrue:
        return json.Bool(true);
      case kInteger: {
        const uint64_t zigzag = Varint();
        // Undoes the zigzag: 5 gives 2 ^ -1, which is -3.
        return json.Integer(static_cast<int64_t>(zigzag >> 1) ^ -static_cast<int64_t>(zigzag & 1));
      }
      case kDouble: {
        uint64_t bits = 0;
        for (int shift = 0; shift < 64; shift += 8) bits |= static_cast<uint64_t>(Byte()) << shift;
        return json.Number(std::bit_cast<double>(bits));
      }
      case kText:
        return json.Text(Text());
      case kArray: {
        json.BeginArray();
        for (uint64_t count = Count(); count > 0; --count) Value(json.AddItem(), depth + 1);
        return;
      }
      case kObject: {
        json.BeginObject();
        for (uint64_t count = Count(); count > 0; --count) {
          const std::string key(Text());
          Value(json.AddMember(key), depth + 1);
        }
        return;
      }
      default:
        Fail("it holds an unknown kind of value");
    }
  }

  bool IsAtEnd() const { return _bytes.empty(); }

 private:
  std::string_view _bytes;
  std::string_view _type;
};

}  // namespace

std::string PackTree(const JsonTree& tree, std::string_view typeName) {
  Packer packer;
  packer.Raw(kMagic);
  packer.Text(typeName);
  const JsonOptions options;
  packer.Value(JsonReader(tree, options));
  return packer.Take();
}

JsonTree UnpackTree(std::string_view bytes, std::string_view typeName) {
  Unpacker unpacker(bytes, typeName);
  // Asking for no more than there is lets an input of three bytes fail for its missing header
  // rather than as cut short.
  if (unpacker.Raw(std::min(bytes.size(), kMagic.size())) != kMagic) unpacker.Fail("no header");
  if (const std::string_view found = unpacker.Text(); found != typeName) {
    unpacker.Fail(Format("it holds a {0}", found));
  }
  const JsonTree tree = JsonWriter::Build({}, [&](JsonWriter json) { unpacker.Value(json, 0); });
  if (!unpacker.IsAtEnd()) unpacker.Fail("there is more after the value");
  return tree;
}

}  // namespace miravo
