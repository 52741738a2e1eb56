#pragma once

#include <deque>
#include <optional>

#include "platform/motion/clips/AnimatedField.h"
#include "platform/motion/clips/AnimationClip.h"
#include "platform/scene/SceneObject.h"

namespace miravo {

/// What the clips of one player want the objects to look like. All clips have their say before any
/// field is written, so a field changes at most once a frame, and only if its value does.
class ClipPose {
 public:
  /// One field of one component, or one object's activity.
  class Property {
   public:
    explicit Property(SceneObject& object) : _object(object) {}
    Property(Component& component, const Field& field);

    /// What is wanted so far, or else what the field has.
    Vec4 Value() const;
    void Want(Vec4 numbers, std::optional<int> part = std::nullopt);
    void Want(const StoredValue& value) { _wantedValue = &value; }

   private:
    friend class ClipPose;

    void Apply();

    Ref<SceneObject> _object;
    Ref<Component> _component;
    std::optional<Field> _field;
    std::optional<AnimatedField> _numbers;

    Vec4 _wanted{0};
    bool _isWanted = false;
    const StoredValue* _wantedValue = nullptr;
    const StoredValue* _writtenValue = nullptr;
  };

  // What these give is good for as long as the pose is.

  /// Null when there is no such object or component below `root`.
  Property* Find(SceneObject& root, const ClipTrack& track);
  Property& ActivityOf(SceneObject& object);

  /// Writes what has been wanted since the last time. This runs the components' hooks.
  void Apply();

 private:
  std::deque<Property> _properties;
};

}  // namespace miravo
