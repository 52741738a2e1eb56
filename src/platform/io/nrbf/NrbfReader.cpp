/*
 * Turns the bytes of an index into a graph of NrbfObject and NrbfList values, in two stages.
 * Reader first walks the records in order and keeps objects, arrays and strings in a table by id,
 * without following references, since a reference may come before the object it names. Only after
 * the closing record does it start at the root id and build the graph from that table. Class names
 * are checked against the caller's set as they are read, and counts, nesting and growth are
 * bounded; a breach throws NrbfError with the source name and byte position.
 */
#include <algorithm>
#include <map>

#include "platform/core/base/Format.h"
#include "platform/core/base/Utf8.h"
#include "platform/io/nrbf/Nrbf.h"
#include "platform/io/nrbf/NrbfFormat.h"

namespace miravo {
namespace {

using namespace nrbf;

/// Bounds how deeply records may nest inside each other's members.
constexpr int kMostNesting = 64;
/// Bounds the graph with every reference spelled out, as its users copy it, per byte of input: a
/// long string or a large object referred to many times costs a few bytes each time in the input.
constexpr size_t kMostGrowth = 64;

struct Reference {
  int32_t id = 0;
};
/// A member or element as it stands in the input: null, a primitive or a reference to an object.
using RawValue = std::variant<std::monostate, bool, int32_t, uint32_t, Reference>;

// The declared type of a member or element. className is filled only for SystemClass and Class,
// and primitive has a meaning only when binary is Primitive.
struct MemberType {
  BinaryType binary = BinaryType::Primitive;
  PrimitiveType primitive = PrimitiveType::Int32;
  std::string className;
};

// names and types run in parallel, so one index gives the same member in both. Objects of one
// class share the layout, which lets a later record give an id in place of the description.
struct ClassLayout {
  std::string name;
  bool isSystem = false;
  std::vector<std::string> names;
  std::vector<MemberType> types;
};

// values lines up with layout->types index by index. References in it stay bare ids until the
// graph is built.
struct ParsedClass {
  std::shared_ptr<const ClassLayout> layout;
  std::vector<RawValue> values;
};
struct ParsedArray {
  /// Empty for an array of strings.
  std::string elementClass;
  // Taken from the input but not bounded by its size, since a run of nulls is short however many
  // slots it covers. Nothing is allocated by this number.
  int32_t length = 0;
  /// The elements that are not null, by index.
  std::map<int32_t, RawValue> elements;
};
using Parsed = std::variant<std::string, ParsedClass, ParsedArray>;

class Reader {
 public:
  // The arguments are held as views or by reference, so they must outlive the Reader. One Reader
  // serves one call of Read, as its position and tables are not reset.
  Reader(std::string_view bytes, const std::set<std::string, std::less<>>& classes,
         std::string_view source)
      : _bytes(bytes), _classes(classes), _source(source) {}

  NrbfObject Read() {
    if (Byte() != static_cast<uint8_t>(Record::SerializedStreamHeader)) Fail("no header");
    const int32_t root = Int32();
    Int32();  // the header's id, which names nothing here
    if (Int32() != 1 || Int32() != 0) Fail("a version other than 1.0");

    while (true) {
      // The cast takes any byte, as the enum has uint8_t beneath it. A value that names no known
      // record reaches the default branch of ObjectRecord and is refused there.
      const auto record = static_cast<Record>(Byte());
      if (record == Record::MessageEnd) break;
      if (record == Record::BinaryLibrary) {
        Library();
      } else {
        // The returned id is dropped: at the top level an object has no place in another one, and
        // is reached only through references to its id.
        ObjectRecord(record, 0);
      }
    }
    if (_at != _bytes.size()) Fail("bytes after the end of the graph");
    _at = _bytes.size();

    const auto* parsed = Find<ParsedClass>(root, "the root");
    if (parsed->layout->isSystem) Fail("a root that is not an object");
    // The root has no member that declares its type, so its own class name is passed as the
    // expected one. Its class was already checked against the caller's set when the record was
    // read.
    return *Object(root, parsed->layout->name);
  }

 private:
  // Reading the records.

  [[noreturn]] void Fail(std::string_view what) const {
    // In the graph stage _at stays at the end of the input, so a failure found there reports the
    // total length and not the place of the record concerned.
    throw NrbfError(
        Format("'{0}' is not an index that can be read: {1} at byte {2}.", _source, what, _at));
  }

  size_t Left() const { return _bytes.size() - _at; }

  std::string_view Take(size_t count) {
    // Compares with what is left instead of adding to _at, so a huge count cannot overflow. _at
    // therefore never passes the end, which the subtraction in Left relies on.
    if (count > Left()) Fail("an unexpected end");
    const std::string_view taken = _bytes.substr(_at, count);
    _at += count;
    return taken;
  }

  uint8_t Byte() { return static_cast<uint8_t>(Take(1)[0]); }

  uint32_t UInt32() {
    const std::string_view bytes = Take(4);
    uint32_t value = 0;
    // The lowest byte comes first in the input, so the loop starts from the last one: 2C 01 00 00
    // gives 0, 0, 1 and then 1 << 8 | 0x2C, which is 300.
    for (int index = 3; index >= 0; --index) {
      value = value << 8 | static_cast<uint8_t>(bytes[index]);
    }
    return value;
  }
  int32_t Int32() { return static_cast<int32_t>(UInt32()); }

  /// A count or length, which no input can make larger than what is left of it.
  int32_t Count(std::string_view what, size_t bytesEach = 1) {
    const int32_t count = Int32();
    // Compares with a quotient, as count * bytesEach could overflow. With 10 bytes left and one
    // byte each, a count of 11 is refused before any loop runs on it.
    if (count < 0 || static_cast<size_t>(count) > Left() / bytesEach) {
      Fail(Format("{0} of {1}, more than the input holds", what, count));
    }
    return count;
  }

  // The length comes in groups of seven bits, lowest first, with the top bit set on each byte but
  // the last: AC 02 gives 0x2C + (2 << 7), or 300. Five groups hold 35 bits, so the sum is kept in
  // 64.
  std::string String() {
    uint64_t length = 0;
    for (int shift = 0;; shift += 7) {
      // Shifts of 0, 7, 14, 21 and 28 allow five bytes; a sixth would bring the shift to 35.
      if (shift > 28) Fail("a string length of more than five bytes");
      const uint8_t part = Byte();
      length |= static_cast<uint64_t>(part & 0x7F) << shift;
      if ((part & 0x80) == 0) break;
    }
    if (length > Left()) Fail(Format("a string of {0} bytes, more than the input holds", length));
    std::string text(Take(length));
    if (!IsValidUtf8(text)) Fail("a string that is not UTF-8");
    return text;
  }

  void Library() {
    // Read into a local before String is called, because the order in which a call's arguments are
    // evaluated is not fixed and both move _at.
    const int32_t id = Int32();
    if (!_libraries.emplace(id, String()).second) Fail("a library id given twice");
  }

  /// A class that the caller accepts, or a list of such or of strings.
  bool IsAccepted(std::string_view className, bool isSystem) const {
    // A name from the system library passes only as a generic list, so the name of a SystemClass
    // member that got through can be split by ListElementType. Type and List dereference its
    // result on that ground.
    if (!isSystem) return _classes.contains(className);
    const auto element = ListElementType(className);
    return element && (*element == kStringType || _classes.contains(*element));
  }

  // Reads the rest of a record whose kind byte is already taken, stores the object and returns its
  // id. Value comes back here with depth + 1 for an object written inside another, so the check
  // bounds the recursion: depth 64 still passes, 65 does not.
  int32_t ObjectRecord(Record record, int depth) {
    if (depth > kMostNesting) Fail("records nested too deeply");
    switch (record) {
      case Record::BinaryObjectString: {
        const int32_t id = Int32();
        Store(id, String());
        return id;
      }
      case Record::ClassWithId: {
        const int32_t id = Int32();
        // This second number is the id of an earlier object whose record spelled the class out. If
        // object 3 described the class, a further object 7 of it reads as 7, 3 and then just its
        // values.
        const auto layout = _layouts.find(Int32());
        if (layout == _layouts.end()) Fail("an object of a class not yet described");
        Members(id, layout->second, depth);
        return id;
      }
      case Record::SystemClassWithMembersAndTypes:
      case Record::ClassWithMembersAndTypes:
        return ClassRecord(record == Record::SystemClassWithMembersAndTypes, depth);
      case Record::BinaryArray:
        return ArrayRecord(depth);
      case Record::ArraySingleString: {
        const int32_t id = Int32();
        // Count would be wrong for this length: eight empty slots may take only a two-byte run of
        // nulls.
        ParsedArray array{.length = Int32()};
        if (array.length < 0) Fail("an array of negative length");
        Elements(array, depth);
        Store(id, std::move(array));
        return id;
      }
      default:
        Fail(Format("a record of kind {0}, which an index never holds", static_cast<int>(record)));
    }
  }

  // The record holds the member names, then one kind byte per member, then the type info of those
  // members that have some, and last a library id unless the class is a system one. Hence the
  // separate loops: the kinds must all be in before TypeInfo can run.
  int32_t ClassRecord(bool isSystem, int depth) {
    const int32_t id = Int32();
    auto layout = std::make_shared<ClassLayout>();
    layout->name = String();
    layout->isSystem = isSystem;
    if (!IsAccepted(layout->name, isSystem)) Fail("the class '" + layout->name + "'");

    const int32_t count = Count("a member count");
    for (int32_t index = 0; index < count; ++index) layout->names.push_back(String());
    for (int32_t index = 0; index < count; ++index) {
      layout->types.push_back({.binary = static_cast<BinaryType>(Byte())});
    }
    for (MemberType& type : layout->types) {
      TypeInfo(type);
      // Arrays are allowed only inside a list's own class record, so an object's member never has
      // an array type. Type relies on this when it takes whatever remains in its default branch
      // for a string.
      if (!isSystem && (type.binary == BinaryType::StringArray || type.className.ends_with("[]"))) {
        Fail("an array outside a list");
      }
    }
    if (!isSystem && !_libraries.contains(Int32())) Fail("a class of a library not yet named");

    // Entered before the members are read, since an object nested in them may already point to
    // this layout by ClassWithId, as when a node holds another node.
    _layouts[id] = layout;
    Members(id, std::move(layout), depth);
    return id;
  }

  void TypeInfo(MemberType& type) {
    switch (type.binary) {
      case BinaryType::Primitive:
        type.primitive = static_cast<PrimitiveType>(Byte());
        if (type.primitive != PrimitiveType::Boolean && type.primitive != PrimitiveType::Int32 &&
            type.primitive != PrimitiveType::UInt32) {
          Fail(Format("a primitive of kind {0}", static_cast<int>(type.primitive)));
        }
        return;
      case BinaryType::String:
      case BinaryType::StringArray:
        return;
      case BinaryType::SystemClass:
        type.className = String();
        if (!IsAccepted(type.className, true)) Fail("a member of class '" + type.className + "'");
        return;
      case BinaryType::Class: {
        type.className = String();
        std::string_view element = type.className;
        // The items array of a list of objects is named after its element with "[]" added. The
        // suffix comes off only for the check; className keeps it, and List compares with the full
        // form.
        if (element.ends_with("[]")) element.remove_suffix(2);
        if (!IsAccepted(element, false)) Fail("a member of class '" + type.className + "'");
        if (!_libraries.contains(Int32())) Fail("a member of a library not yet named");
        return;
      }
      default:
        Fail(Format("a member of kind {0}", static_cast<int>(type.binary)));
    }
  }

  // Primitives stand as bare bytes with no record kind before them, so only the layout tells how
  // many bytes to take. The object is stored after its members, so objects nested in it enter
  // _objects first.
  void Members(int32_t id, std::shared_ptr<const ClassLayout> layout, int depth) {
    ParsedClass parsed{.layout = std::move(layout), .values = {}};
    for (const MemberType& type : parsed.layout->types) {
      if (type.binary == BinaryType::Primitive) {
        parsed.values.push_back(Primitive(type.primitive));
      } else {
        parsed.values.push_back(Value(depth));
      }
    }
    Store(id, std::move(parsed));
  }

  RawValue Primitive(PrimitiveType type) {
    switch (type) {
      case PrimitiveType::Boolean: {
        const uint8_t value = Byte();
        if (value > 1) Fail("a boolean that is neither true nor false");
        return value == 1;
      }
      case PrimitiveType::Int32:
        return Int32();
      case PrimitiveType::UInt32:
        return UInt32();
    }
    Fail("a primitive of unknown kind");
  }

  /// A member that is not a primitive: null, a reference, or an object written in its place.
  RawValue Value(int depth) {
    while (true) {
      const auto record = static_cast<Record>(Byte());
      switch (record) {
        case Record::ObjectNull:
          return {};
        case Record::MemberReference:
          return Reference{Int32()};
        case Record::BinaryLibrary:
          // A library may be named right before the value that first needs it. The record is taken
          // in, and the loop goes on to the value itself.
          Library();
          continue;
        default:
          // An object written in place is turned into a reference to its id, so the graph stage
          // need not know whether it was nested or stood on its own.
          return Reference{ObjectRecord(record, depth + 1)};
      }
    }
  }

  int32_t ArrayRecord(int depth) {
    const int32_t id = Int32();
    if (Byte() != 0) Fail("an array that is not single and starting at 0");
    if (Int32() != 1) Fail("an array of more than one dimension");
    ParsedArray array{.length = Int32()};
    if (array.length < 0) Fail("an array of negative length");
    MemberType type{.binary = static_cast<BinaryType>(Byte())};
    if (type.binary == BinaryType::Class) {
      // Takes the class name and library id. A string array has neither, which leaves elementClass
      // empty; List tells the two sorts of array apart by that.
      TypeInfo(type);
      if (type.className.ends_with("[]")) Fail("an array of arrays");
      array.elementClass = type.className;
    } else if (type.binary != BinaryType::String) {
      Fail("an array of neither objects nor strings");
    }
    Elements(array, depth);
    Store(id, std::move(array));
    return id;
  }

  // Null slots only move the index on, so the map gets entries just for slots with a record of
  // their own.
  void Elements(ParsedArray& array, int depth) {
    int32_t index = 0;
    while (index < array.length) {
      const auto record = static_cast<Record>(Byte());
      int64_t nulls = 0;
      if (record == Record::ObjectNull) {
        nulls = 1;
      } else if (record == Record::ObjectNullMultiple256) {
        nulls = Byte();
      } else if (record == Record::ObjectNullMultiple) {
        nulls = Int32();
      } else {
        // The record was not a null, so its kind byte is given back for Value to read again. Value
        // can then take a library, a reference or a whole object.
        --_at;
        array.elements[index++] = Value(depth);
        continue;
      }
      // In an array of 4 at index 1, a run may cover 1 to 3 slots. An empty or negative run is
      // refused too, so index moves forward with each pass.
      if (nulls < 1 || nulls > array.length - index) Fail("a run of nulls beyond the array");
      index += static_cast<int32_t>(nulls);
    }
  }

  // Strings, objects and arrays share one set of ids. A second one with the same id is refused and
  // does not replace the first.
  template <class T>
  void Store(int32_t id, T parsed) {
    if (!_objects.emplace(id, Parsed(std::move(parsed))).second) Fail("an object id given twice");
  }

  // Building the graph from the records.

  template <class T>
  const T* Find(int32_t id, std::string_view what) const {
    // The result points into _objects, which is complete before the first lookup and no longer
    // changes, so the pointer stays good through the recursion of Object, Build and List.
    const auto found = _objects.find(id);
    if (found == _objects.end()) {
      Fail(Format("{0} referring to object {1}, which is missing", what, id));
    }
    const T* parsed = std::get_if<T>(&found->second);
    if (!parsed) Fail(Format("{0} referring to object {1}, which is of another kind", what, id));
    return parsed;
  }

  /// Counts what the graph holds once spelled out, and refuses it when that grows far beyond the
  /// input.
  void Spend(size_t amount) {
    _spent += amount;
    // An input below 1024 bytes counts as 1024, so a small one may still repeat itself: 300 bytes
    // of input may spend 64 * 1024 = 65536.
    if (_spent > kMostGrowth * std::max<size_t>(_bytes.size(), 1024)) {
      Fail("references that repeat more than the input could hold");
    }
  }

  // Object, Build and List call one another down the graph. An object met again is returned from
  // _built as the same pointer, yet its full spelled-out size is spent once more.
  std::shared_ptr<const NrbfObject> Object(int32_t id, std::string_view className) {
    if (const auto built = _built.find(id); built != _built.end()) {
      Spend(_spelled.at(id));
      return built->second;
    }
    const ParsedClass* parsed = Find<ParsedClass>(id, "a member");
    if (parsed->layout->isSystem || parsed->layout->name != className) {
      Fail(Format("object {0} of class '{1}' where '{2}' belongs", id, parsed->layout->name,
                  className));
    }
    // _building holds the objects on the path from the root down to here. Lists need no entry of
    // their own: their items are strings or objects, so a cycle through a list comes back to an
    // object.
    if (!_building.insert(id).second) Fail(Format("object {0} containing itself", id));
    // The depth limit in ObjectRecord does not cover this case: a long chain of separate records
    // linked by references is flat in the input and nests only here.
    if (_building.size() > kMostNesting) Fail("objects nested too deeply");

    const size_t before = _spent;
    auto object = std::make_shared<NrbfObject>();
    object->className = parsed->layout->name;
    for (size_t index = 0; index < parsed->values.size(); ++index) {
      const std::string& name = parsed->layout->names[index];
      const MemberType& type = parsed->layout->types[index];
      const RawValue& raw = parsed->values[index];
      // Pays for the member and its name; Build adds what the value holds. A member "a" with a
      // text of ten bytes costs 1 + 1 + 10 = 12.
      Spend(1 + name.size());
      object->members.push_back({name, Type(type), Build(raw, type)});
    }
    _building.erase(id);
    _built.emplace(id, object);
    // The difference takes in whatever was spent below this object, nested objects included, so a
    // second reference costs as much as the first.
    _spelled.emplace(id, _spent - before);
    return object;
  }

  NrbfType Type(const MemberType& type) const {
    switch (type.binary) {
      case BinaryType::Primitive:
        return NrbfType::Of(type.primitive == PrimitiveType::Boolean ? NrbfKind::Boolean
                            : type.primitive == PrimitiveType::Int32 ? NrbfKind::Int32
                                                                     : NrbfKind::UInt32);
      case BinaryType::Class:
        return NrbfType::ObjectOf(type.className);
      case BinaryType::SystemClass: {
        const std::string_view element = *ListElementType(type.className);
        return NrbfType::ListOf(element == kStringType ? NrbfType::Of(NrbfKind::String)
                                                       : NrbfType::ObjectOf(std::string(element)));
      }
      default:
        return NrbfType::Of(NrbfKind::String);
    }
  }

  NrbfValue Build(const RawValue& raw, const MemberType& type) {
    if (std::holds_alternative<std::monostate>(raw)) return {};
    if (const bool* flag = std::get_if<bool>(&raw)) return *flag;
    if (const int32_t* number = std::get_if<int32_t>(&raw)) return *number;
    if (const uint32_t* number = std::get_if<uint32_t>(&raw)) return *number;
    // Only a Reference can be left, as the other alternatives of RawValue have returned above.
    const int32_t id = std::get<Reference>(raw).id;
    switch (type.binary) {
      case BinaryType::String: {
        const std::string& text = *Find<std::string>(id, "a string member");
        Spend(text.size());
        return text;
      }
      case BinaryType::Class:
        if (type.className.ends_with("[]")) Fail("an array outside a list");
        return Object(id, type.className);
      case BinaryType::SystemClass:
        return List(id, type.className);
      default:
        Fail("an array outside a list");
    }
  }

  // In the input a list is an object with an items array, a size and a version. The array may be
  // longer than the size, and only its first slots, up to the size, become items.
  std::shared_ptr<const NrbfList> List(int32_t id, std::string_view className) {
    if (const auto built = _lists.find(id); built != _lists.end()) {
      Spend(_spelled.at(id));
      return built->second;
    }
    const ParsedClass* parsed = Find<ParsedClass>(id, "a list member");
    const ClassLayout& layout = *parsed->layout;
    if (!layout.isSystem || layout.name != className) {
      Fail(Format("object {0} of class '{1}' where '{2}' belongs", id, layout.name, className));
    }
    const std::string_view element = *ListElementType(className);
    const bool isOfStrings = element == kStringType;

    const RawValue* items = nullptr;
    std::optional<int32_t> size;
    // Members are matched by name and type, so their order is free. Items or a size of the wrong
    // type fall through to the refusal, while the version is passed over.
    for (size_t index = 0; index < layout.names.size(); ++index) {
      const MemberType& type = layout.types[index];
      if (layout.names[index] == kItems &&
          type.binary == (isOfStrings ? BinaryType::StringArray : BinaryType::Class) &&
          (isOfStrings || type.className == std::string(element) + "[]")) {
        items = &parsed->values[index];
      } else if (layout.names[index] == kSize && type.binary == BinaryType::Primitive &&
                 type.primitive == PrimitiveType::Int32) {
        size = std::get<int32_t>(parsed->values[index]);
      } else if (layout.names[index] != kVersion) {
        Fail(Format("a list with the member '{0}'", layout.names[index]));
      }
    }
    if (!items || !size) Fail("a list without its items or its size");

    const size_t before = _spent;
    auto list = std::make_shared<NrbfList>();
    list->element =
        isOfStrings ? NrbfType::Of(NrbfKind::String) : NrbfType::ObjectOf(std::string(element));
    if (std::holds_alternative<std::monostate>(*items)) {
      if (*size != 0) Fail("a list without items that says it has some");
    } else {
      const ParsedArray* array = Find<ParsedArray>(std::get<Reference>(*items).id, "a list");
      if (array->elementClass != (isOfStrings ? std::string_view() : element)) {
        Fail("a list whose array holds another type");
      }
      if (*size < 0 || *size > array->length) Fail("a list longer than its array");
      // Nulls take little input, so the items that a graph may build are bounded by its size.
      _itemCount += static_cast<size_t>(*size);
      if (_itemCount > _bytes.size()) Fail("lists longer than the input could fill");
      const MemberType itemType{.binary = isOfStrings ? BinaryType::String : BinaryType::Class,
                                .className = isOfStrings ? "" : std::string(element)};
      for (int32_t index = 0; index < *size; ++index) {
        Spend(1);
        // A slot absent from the map was null and becomes an empty value, so positions are kept:
        // a, null, b gives three items.
        const auto found = array->elements.find(index);
        list->items.push_back(found == array->elements.end() ? NrbfValue()
                                                             : Build(found->second, itemType));
      }
    }
    _lists.emplace(id, list);
    _spelled.emplace(id, _spent - before);
    return list;
  }

  std::string_view _bytes;
  const std::set<std::string, std::less<>>& _classes;
  std::string_view _source;
  size_t _at = 0;

  std::map<int32_t, std::string> _libraries;
  // Keyed by the id of the object whose record described the class, as ClassWithId refers to it.
  std::map<int32_t, std::shared_ptr<const ClassLayout>> _layouts;
  std::map<int32_t, Parsed> _objects;

  std::map<int32_t, std::shared_ptr<const NrbfObject>> _built;
  std::map<int32_t, std::shared_ptr<const NrbfList>> _lists;
  /// What each built object and list holds once spelled out.
  std::map<int32_t, size_t> _spelled;
  std::set<int32_t> _building;
  size_t _itemCount = 0;
  size_t _spent = 0;
};

}  // namespace

// The first member of that name decides: if its kind differs, the call throws and looks no
// further. The returned reference points into members and is good only while that stays unchanged.
const NrbfMember& NrbfObject::Member(std::string_view name, NrbfKind kind) const {
  for (const NrbfMember& member : members) {
    if (member.name != name) continue;
    if (member.type.kind != kind) {
      throw NrbfError(Format("The member '{0}' of '{1}' is of another type.", name, className));
    }
    return member;
  }
  throw NrbfError(Format("The class '{0}' has no member '{1}'.", className, name));
}

NrbfObject ReadNrbf(std::string_view bytes, const std::set<std::string, std::less<>>& classes,
                    std::string_view source) {
  return Reader(bytes, classes, source).Read();
}

}  // namespace miravo
