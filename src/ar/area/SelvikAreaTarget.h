#pragma once

#include <string_view>

#include "ar/area/AreaTargetBase.h"

namespace miravo {

class IEffectDirectionProvider;
class ISelvikSignageController;
class IValidViewAreaManager;

/// The venue's area target. A lens's effects are made at its position object, or are already part
/// of the area model. The enabled effect and its timeline start once per show, when the visitor
/// faces it from a valid zone of the lens with the effect state `Visible`; anything that hides it
/// allows the next start, from the beginning. Offers the storybook debug tab a polygon to edit.
class SelvikAreaTarget : public AreaTargetBase, public IDebuggableAreaTarget {
 public:
  static constexpr std::string_view DayTargetName = "SelvikMarrowbay_Day_Whole_v1_target";
  static constexpr std::string_view DayPolygonPath =
      "Assets/GameDataBundle/20A_Selvik/_prefabs/Others/DebugPolygon-Day.prefab";
  static constexpr std::string_view NightPolygonPath =
      "Assets/GameDataBundle/20A_Selvik/_prefabs/Others/DebugPolygon-Night.prefab";
  static constexpr std::string_view SettingAvailableTag = "DebugPolygon-SettingAvailable";

  /// Clears the playing flag, then hides and rewinds every effect.
  void ToggleOffEffect() override;
  void ToggleOnEffect() override;

  bool IsDebugPolygonOn() const override { return _isDebugPolygonOn; }
  const std::vector<Ref<Transform>>& SettingAvailableList() const override {
    return _settingAvailableList;
  }
  const std::vector<DebugSubPolygonModel>& DebugSubPolygonModels() const override {
    return _debugSubPolygonModels;
  }
  Task<> PrepareDebugPolygon() override;
  void ToggleDebugPolygon() override;

  void Inject(const Injector& inject) override;

 protected:
  Ref<SceneObject> EffectParentOf(SceneObject& position, const std::string& tag) override;
  std::optional<AreaEffect> PlacedEffect(SceneObject& position,
                                         const AreaTargetEffectJsonModel& model) override;
  void ShowEffect(const AreaEffect& effect) override;
  void HideEffect(const AreaEffect& effect) override;
  void Subscribe() override;
  void Unsubscribe() override;

  void OnEffectStateChanged(ArEffectState state, ArEffectState previous) override;
  void OnTrackingStateChanged(ArTrackingState state, ArTrackingState previous) override;
  void OnSelectedFilterChanged(std::string filterId, std::string previous) override;
  void OnEffectDirectionChanged(SignageDirection direction, SignageDirection previous) override;

  /// Starts the effect once the visitor may watch it.
  void OnUpdate() override;

 private:
  void OnValidViewAreaChanged();
  bool FacesEffect() const;

  Ref<IEffectDirectionProvider> _directionProvider;
  Ref<ISelvikSignageController> _signageController;
  Ref<IValidViewAreaManager> _validViewAreaManager;

  Ref<SceneObject> _debugPolygonObject;
  bool _isDebugPolygonOn = false;
  std::vector<Ref<Transform>> _settingAvailableList;
  std::vector<DebugSubPolygonModel> _debugSubPolygonModels;
};

}  // namespace miravo
