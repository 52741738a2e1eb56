/*
 * Serialises a graph of objects and lists into a byte string of records. Writer works through a
 * first-in, first-out queue: an entry puts out its own record, and the objects, lists and arrays
 * it refers to get an id and join the end of the queue. The first object of a class carries the
 * full description, and later ones point back to it by id. A value that does not fit its declared
 * type throws ArgumentError, and the bytes written so far are lost with the Writer.
 */
#include <bit>
#include <deque>
#include <map>

#include "platform/core/base/Format.h"
#include "platform/io/nrbf/Nrbf.h"
#include "platform/io/nrbf/NrbfFormat.h"

namespace miravo {
namespace {

using namespace nrbf;

/// Lays a graph out as the runtime's serialiser does: the root first, then each object that a
/// member or element refers to, in the order they were first referred to. Strings are written
/// where they first appear. Ids are handed out in that order, libraries among them.
class Writer {
 public:
  explicit Writer(std::string_view library) : _library(library) {}

  // For a root with a string member and then a list member, the ids run: root 1, library 2, string
  // 3, list 4. The list's array gets 5 only when the list itself is written.
  std::string Write(const NrbfObject& root) {
    Record(Record::SerializedStreamHeader);
    Int32(NextId());
    Int32(-1);
    Int32(1);
    Int32(0);
    // The 1 is the id that the first NextId call gave to the header. The two must agree, since the
    // root is found by the header's id.
    _queue.push_back({1, &root, nullptr, false});
    while (!_queue.empty()) {
      // Copied out because pop_front destroys the entry, and the calls below add to the same
      // queue.
      const Pending pending = _queue.front();
      _queue.pop_front();
      if (pending.object) {
        Object(pending.id, *pending.object);
      } else if (pending.isArray) {
        Array(pending.id, *pending.list);
      } else {
        List(pending.id, *pending.list);
      }
    }
    Record(Record::MessageEnd);
    // Moves the buffer out, so a Writer is good for one Write.
    return std::move(_bytes);
  }

 private:
  // A record still owed for an id that is already handed out. The pointers own nothing, so the
  // graph must stay alive until Write returns. A list is queued for its own record and, with
  // isArray set, for its array.
  struct Pending {
    int32_t id = 0;
    const NrbfObject* object = nullptr;
    const NrbfList* list = nullptr;
    bool isArray = false;
  };
  struct Layout {
    int32_t id = 0;
    std::vector<std::pair<std::string, NrbfKind>> members;
  };

  int32_t NextId() { return _nextId++; }

  // The parameter spells out nrbf:: because plain Record names this method inside the class. Calls
  // such as Record(Record::MessageEnd) still work, as the lookup of a name before :: passes over
  // functions.
  void Record(nrbf::Record record) { _bytes.push_back(static_cast<char>(record)); }
  void Byte(uint8_t value) { _bytes.push_back(static_cast<char>(value)); }
  void UInt32(uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) Byte(static_cast<uint8_t>(value >> shift));
  }
  void Int32(int32_t value) { UInt32(static_cast<uint32_t>(value)); }
  void String(std::string_view text) {
    auto length = static_cast<uint32_t>(text.size());
    // Seven bits go into each byte, lowest first, and the top bit says that more follow. 300 is
    // 0x12C: the cast keeps AC of 0x1AC, then 300 >> 7 gives 02.
    while (length >= 0x80) {
      Byte(static_cast<uint8_t>(length | 0x80));
      length >>= 7;
    }
    Byte(static_cast<uint8_t>(length));
    _bytes.append(text);
  }

  int32_t LibraryId() {
    // Ids start at 1, so 0 marks a library not yet written. The first call puts a whole record
    // into the stream and must fall between records: the root makes it before its own record
    // begins, and the later calls inside List and Array then just return the id.
    if (_libraryId == 0) {
      _libraryId = NextId();
      Record(Record::BinaryLibrary);
      Int32(_libraryId);
      String(_library);
    }
    return _libraryId;
  }

  // The name carries the element type, so it also serves as the key for a list's layout and for
  // its shared empty array.
  std::string ListName(const NrbfType& element) const {
    return element.kind == NrbfKind::String ? ListClassName(kStringType, kSystemLibrary)
                                            : ListClassName(element.className, _library);
  }

  /// The class's first object describes its members; later ones refer to that.
  bool Describe(int32_t id, const std::string& className,
                std::vector<std::pair<std::string, NrbfKind>> members) {
    // On true the caller must write the full class record itself; on false the short record is
    // already out. The member values follow in both cases.
    const auto layout = _layouts.find(className);
    if (layout == _layouts.end()) {
      _layouts.emplace(className, Layout{id, std::move(members)});
      return true;
    }
    // The short record has no member list, so its values are read by the first object's layout.
    // Names and kinds must therefore match, in the same order.
    if (layout->second.members != members) {
      throw ArgumentError(
          Format("Two objects of the class '{0}' differ in their members.", className));
    }
    Record(Record::ClassWithId);
    Int32(id);
    Int32(layout->second.id);
    return false;
  }

  void Object(int32_t id, const NrbfObject& object) {
    if (object.className.empty()) throw ArgumentError("An object has no class name.");
    const int32_t library = LibraryId();
    std::vector<std::pair<std::string, NrbfKind>> signature;
    signature.reserve(object.members.size());
    for (const NrbfMember& member : object.members) {
      signature.emplace_back(member.name, member.type.kind);
    }
    if (Describe(id, object.className, std::move(signature))) {
      Record(Record::ClassWithMembersAndTypes);
      Int32(id);
      String(object.className);
      Int32(static_cast<int32_t>(object.members.size()));
      // Names, kinds and type info go out as three runs over the members, not member by member,
      // which is the order ClassRecord in the reader takes them in.
      for (const NrbfMember& member : object.members) String(member.name);
      for (const NrbfMember& member : object.members) {
        Byte(static_cast<uint8_t>(Binary(member.type)));
      }
      for (const NrbfMember& member : object.members) TypeInfo(member.type, library);
      Int32(library);
    }
    for (const NrbfMember& member : object.members) Value(member.type, member.value, member.name);
  }

  static BinaryType Binary(const NrbfType& type) {
    switch (type.kind) {
      case NrbfKind::Boolean:
      case NrbfKind::Int32:
      case NrbfKind::UInt32:
        return BinaryType::Primitive;
      case NrbfKind::String:
        return BinaryType::String;
      case NrbfKind::Object:
        return BinaryType::Class;
      case NrbfKind::List:
        return BinaryType::SystemClass;
    }
    return BinaryType::Object;
  }

  void TypeInfo(const NrbfType& type, int32_t library) {
    switch (type.kind) {
      case NrbfKind::Boolean:
        return Byte(static_cast<uint8_t>(PrimitiveType::Boolean));
      case NrbfKind::Int32:
        return Byte(static_cast<uint8_t>(PrimitiveType::Int32));
      case NrbfKind::UInt32:
        return Byte(static_cast<uint8_t>(PrimitiveType::UInt32));
      case NrbfKind::String:
        return;
      case NrbfKind::Object:
        String(type.className);
        return Int32(library);
      case NrbfKind::List:
        if (!type.element) throw ArgumentError("A list member has no element type.");
        return String(ListName(*type.element));
    }
  }

  void Value(const NrbfType& type, const NrbfValue& value, std::string_view name) {
    // Throws, so the std::get calls and dereferences that follow a failed test are not reached.
    const auto mismatch = [&] {
      throw ArgumentError(Format("The value of '{0}' does not fit its type.", name));
    };
    switch (type.kind) {
      case NrbfKind::Boolean:
        if (!std::holds_alternative<bool>(value)) mismatch();
        return Byte(std::get<bool>(value) ? 1 : 0);
      case NrbfKind::Int32:
        if (!std::holds_alternative<int32_t>(value)) mismatch();
        return Int32(std::get<int32_t>(value));
      case NrbfKind::UInt32:
        if (!std::holds_alternative<uint32_t>(value)) mismatch();
        return UInt32(std::get<uint32_t>(value));
      default:
        break;
    }
    // Comes after the primitives, which have no null form: an empty value for an Int32 member is a
    // mismatch.
    if (std::holds_alternative<std::monostate>(value)) return Record(Record::ObjectNull);
    if (type.kind == NrbfKind::String) {
      const std::string* text = std::get_if<std::string>(&value);
      if (!text) mismatch();
      Record(Record::BinaryObjectString);
      Int32(NextId());
      return String(*text);
    }
    // Each mention takes a new id and a new place in the queue, so an object referred to twice is
    // written twice.
    Pending pending{.id = NextId()};
    if (type.kind == NrbfKind::Object) {
      const auto* object = std::get_if<std::shared_ptr<const NrbfObject>>(&value);
      if (!object || !*object || (*object)->className != type.className) mismatch();
      pending.object = object->get();
    } else {
      const auto* list = std::get_if<std::shared_ptr<const NrbfList>>(&value);
      if (!list || !*list || !type.element || (*list)->element.kind != type.element->kind ||
          (*list)->element.className != type.element->className) {
        mismatch();
      }
      pending.list = list->get();
    }
    Record(Record::MemberReference);
    Int32(pending.id);
    _queue.push_back(pending);
  }

  /// What adding the items one at a time leaves: room for four, doubled as it fills, and one
  /// change counted for each.
  static int32_t Capacity(size_t count) {
    // One to four items give 4, five give 8 and nine give 16.
    return count == 0 ? 0 : static_cast<int32_t>(std::max<size_t>(4, std::bit_ceil(count)));
  }

  void List(int32_t id, const NrbfList& list) {
    const bool isOfStrings = list.element.kind == NrbfKind::String;
    const std::string name = ListName(list.element);
    // The single entry stands for all three members. Lists of the same name have the same layout,
    // so the comparison in Describe holds between them.
    if (Describe(id, name, {{std::string(kItems), NrbfKind::List}})) {
      Record(Record::SystemClassWithMembersAndTypes);
      Int32(id);
      String(name);
      Int32(3);
      String(kItems);
      String(kSize);
      String(kVersion);
      // The kinds of the three members come first, then their type info in the same order. A
      // string array has none, and no library id closes the record, as a list is a system class.
      Byte(static_cast<uint8_t>(isOfStrings ? BinaryType::StringArray : BinaryType::Class));
      Byte(static_cast<uint8_t>(BinaryType::Primitive));
      Byte(static_cast<uint8_t>(BinaryType::Primitive));
      if (!isOfStrings) {
        String(list.element.className + "[]");
        Int32(LibraryId());
      }
      Byte(static_cast<uint8_t>(PrimitiveType::Int32));
      Byte(static_cast<uint8_t>(PrimitiveType::Int32));
    }

    // Empty lists share the one empty array of their type.
    Record(Record::MemberReference);
    if (list.items.empty()) {
      // The shared array has length 0, so any empty list of the type can stand as its source. Only
      // the first is queued; later ones repeat its id.
      auto [empty, isNew] = _emptyArrays.try_emplace(name, 0);
      if (isNew) {
        empty->second = NextId();
        _queue.push_back({empty->second, nullptr, &list, true});
      }
      Int32(empty->second);
    } else {
      const int32_t array = NextId();
      _queue.push_back({array, nullptr, &list, true});
      Int32(array);
    }
    // The size, then the version. For five items both are 5, while the array has a length of 8.
    Int32(static_cast<int32_t>(list.items.size()));
    Int32(static_cast<int32_t>(list.items.size()));
  }

  void Array(int32_t id, const NrbfList& list) {
    const int32_t length = Capacity(list.items.size());
    if (list.element.kind == NrbfKind::String) {
      Record(Record::ArraySingleString);
      Int32(id);
      Int32(length);
    } else {
      Record(Record::BinaryArray);
      Int32(id);
      Byte(0);
      Int32(1);
      Int32(length);
      Byte(static_cast<uint8_t>(BinaryType::Class));
      String(list.element.className);
      Int32(LibraryId());
    }
    // Nulls are counted and held back until an item or the end shows how long the run is. For a,
    // null, b, null, null the length is 8: a, one null, b, then 2 + 8 - 5 = 5 nulls in one run,
    // spare room included.
    int32_t nulls = 0;
    for (const NrbfValue& item : list.items) {
      if (std::holds_alternative<std::monostate>(item)) {
        ++nulls;
        continue;
      }
      Nulls(std::exchange(nulls, 0));
      Value(list.element, item, "an item");
    }
    Nulls(nulls + length - static_cast<int32_t>(list.items.size()));
  }

  // A count of zero writes nothing, so the call can stand before each item. One byte holds runs of
  // up to 255; from 256 the four-byte form is needed.
  void Nulls(int32_t count) {
    if (count == 1) {
      Record(Record::ObjectNull);
    } else if (count > 1 && count < 256) {
      Record(Record::ObjectNullMultiple256);
      Byte(static_cast<uint8_t>(count));
    } else if (count >= 256) {
      Record(Record::ObjectNullMultiple);
      Int32(count);
    }
  }

  std::string_view _library;
  std::string _bytes;
  int32_t _nextId = 1;
  int32_t _libraryId = 0;
  std::deque<Pending> _queue;
  std::map<std::string, Layout> _layouts;
  std::map<std::string, int32_t> _emptyArrays;
};

}  // namespace

std::string WriteNrbf(const NrbfObject& root, std::string_view library) {
  return Writer(library).Write(root);
}

}  // namespace miravo
