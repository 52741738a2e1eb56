#pragma once

#include <algorithm>
#include <vector>

#include "platform/core/json/Json.h"
#include "platform/motion/curves/Ease.h"

namespace miravo {

/// A value over time. It stays at its first key before that, and at its last one after.
template <class Value>
struct Keyframes {
  struct Key {
    float time = 0;
    Value value{};
    /// Of the way from the key before.
    Ease ease = Ease::Linear;
  };

  /// In the order of their times.
  std::vector<Key> keys;

  static Keyframes Linear(float startTime, Value start, float endTime, Value end) {
    return {{{startTime, start}, {endTime, end}}};
  }

  /// Reads `[[time, value], [time, value, ease], ...]`, or one value that holds throughout.
  template <class ReadValue>
  static Keyframes Read(const JsonReader& json, ReadValue readValue) {
    if (!json.IsArray() || (json.ItemCount() > 0 && !json.Item(0).IsArray())) {
      return {{{0, readValue(json)}}};
    }
    Keyframes curve;
    for (size_t index = 0; index < json.ItemCount(); ++index) {
      const JsonReader item = json.Item(index);
      const size_t parts = item.ItemCount();
      if (parts != 2 && parts != 3) item.Fail("expected [time, value] or [time, value, ease]");
      const auto time = ReadJson<float>(item.Item(0));
      if (index > 0 && time < curve.EndTime()) item.Fail("the keys are not in the order of time");
      curve.keys.push_back({time, readValue(item.Item(1)),
                            parts == 3 ? ReadJson<Ease>(item.Item(2)) : Ease::Linear});
    }
    return curve;
  }

  float EndTime() const { return keys.empty() ? 0 : keys.back().time; }

  /// The last key that is not after `time`, or else the first. There must be one.
  size_t IndexAt(float time) const {
    const size_t passed = std::ranges::upper_bound(keys, time, {}, &Key::time) - keys.begin();
    return std::max<size_t>(passed, 1) - 1;
  }

  Value Evaluate(float time) const {
    if (keys.empty()) return {};
    const size_t index = IndexAt(time);
    const Key& from = keys[index];
    if (time <= from.time || index + 1 == keys.size()) return from.value;
    const Key& to = keys[index + 1];
    return Mix(from.value, to.value, Eased(to.ease, (time - from.time) / (to.time - from.time)));
  }
};

using Curve = Keyframes<float>;

template <class Value>
struct Codec<Keyframes<Value>> {
  static void Read(const JsonReader& json, Keyframes<Value>& curve) {
    curve = Keyframes<Value>::Read(json, [](const JsonReader& v) { return ReadJson<Value>(v); });
  }

  static void Write(JsonWriter json, const Keyframes<Value>& curve) {
    json.BeginArray();
    for (const auto& key : curve.keys) {
      const JsonWriter item = json.AddItem();
      item.BeginArray();
      WriteJson(item.AddItem(), key.time);
      WriteJson(item.AddItem(), key.value);
      WriteJson(item.AddItem(), key.ease);
    }
  }
};

}  // namespace miravo
