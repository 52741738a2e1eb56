#pragma once

#include <initializer_list>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "platform/core/base/Strings.h"
#include "platform/core/json/JsonReader.h"
#include "platform/core/json/JsonWriter.h"

namespace miravo {

/// How a `T` is read and written. Specialise it with
///
///     static void Read(const JsonReader& json, T& value);
///     static void Write(JsonWriter json, const T& value);
///
/// Json.h has the codecs of the common types and of every type that lists its fields.
template <class T>
struct Codec;

/// One named field of one record, whatever its type.
class Field {
 public:
  template <class T>
  Field(std::string_view name, T& value) : _name(name), _value(&value), _kind(&kKind<T>) {}

  std::string_view Name() const { return _name; }
  void Read(const JsonReader& json) const { _kind->read(json, _value); }
  void Write(JsonWriter json) const { _kind->write(json, _value); }

  /// Null when the field is not a `T`.
  template <class T>
  T* As() const {
    return _kind->type == typeid(T) ? static_cast<T*>(_value) : nullptr;
  }

 private:
  struct Kind {
    const std::type_info& type;
    void (*read)(const JsonReader&, void*);
    void (*write)(JsonWriter, const void*);
  };

  template <class T>
  static constexpr Kind kKind{
      typeid(T),
      [](const JsonReader& json, void* value) { Codec<T>::Read(json, *static_cast<T*>(value)); },
      [](JsonWriter json, const void* value) {
        Codec<T>::Write(json, *static_cast<const T*>(value));
      },
  };

  std::string_view _name;
  void* _value;
  const Kind* _kind;
};

/// Collects the fields of one record. A type lists them once, and that list drives reading and
/// writing JSON, filling a component from a template, cloning, animating and replacing wildcards:
///
///     void Fields(FieldList& fields) { fields("color", _color); }
///
/// or `MIRAVO_FIELDS` where the keys are the members' names.
class FieldList {
 public:
  /// `name` must outlive the list, as a literal does.
  template <class T>
  void operator()(std::string_view name, T& value) {
    _fields.emplace_back(name, value);
  }

  /// Accepts keys without reading them, for a caller that reads them itself.
  void Allow(std::initializer_list<std::string_view> names);

  const Field* Find(std::string_view name) const;

  /// Fills the fields that the object `json` names; the others keep their values.
  void Read(const JsonReader& json) const;
  void Write(JsonWriter json) const;

 private:
  const Field* Match(const JsonReader& object, std::string_view key) const;

  std::vector<Field> _fields;
};

template <class T>
concept HasFields = requires(T& record, FieldList& fields) { record.Fields(fields); };

template <HasFields T>
FieldList FieldsOf(T& record) {
  FieldList fields;
  record.Fields(fields);
  return fields;
}

namespace detail {

template <class Visitor, class... Values>
void VisitNamed(Visitor& visit, std::string_view names, Values&... values) {
  const auto nextName = [&] {
    const std::string_view name = names.substr(0, names.find(','));
    names.remove_prefix(std::min(names.size(), name.size() + 1));
    return Trim(name);
  };
  (visit(nextName(), values), ...);
}

}  // namespace detail

/// Lists a record's fields under their own names. Any callable that takes a name and a field can
/// visit them, and sees each with its real type.
#define MIRAVO_FIELDS(...) \
  void Fields(auto& visit) { ::miravo::detail::VisitNamed(visit, #__VA_ARGS__, __VA_ARGS__); }

}  // namespace miravo
