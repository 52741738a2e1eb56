/*
 * Keeps a pool of labels on one canvas and hands them out in call order. LastUpdate disables those
 * not asked for, and EndOfFrame sets the count back to zero. Calls in the same order therefore
 * meet the same label again, and Text skips reshaping when nothing differs.
 */
#include "platform/widgets/text/ScreenLabels.h"

#include "platform/core/loop/FrameLoop.h"
#include "platform/widgets/canvas/Canvas.h"
#include "platform/widgets/text/Text.h"

namespace miravo {
namespace {

/// Gives each frame's labels the texts of the frame before, so one that stays is not set again.
class ScreenLabels : public Object {
 public:
  ScreenLabels() {
    _canvas->KeepAcrossScenes();
    _canvas->AddComponent<Canvas>()->sortingOrder = INT16_MAX;
    auto& loop = AppWide<FrameLoop>();
    loop.On(Stage::LastUpdate).Add(this, &ScreenLabels::HideUnused);
    loop.On(Stage::EndOfFrame).Add(this, [this] { _usedCount = 0; });
  }

  Text& Next() {
    // The pool grows only when every label is taken, so it stays as large as the busiest frame
    // needed.
    if (_usedCount == _texts.size()) _texts.push_back(NewText());
    Text& text = *_texts[_usedCount++];
    text.SetEnabled(true);
    return text;
  }

 private:
  Ref<Text> NewText() const {
    const auto text = SceneObject::Create("Label", _canvas)->AddComponent<Text>();
    // With both anchors at the canvas's lower left corner, the offsets set by DrawLabel are the
    // rectangle's own coordinates.
    text->GetRectTransform().SetAnchors({}, {});
    text->SetRaycastTarget(false);
    text->SetWrap(false);
    return text;
  }

  void HideUnused() const {
    for (const auto& text : std::span(_texts).subspan(_usedCount)) text->SetEnabled(false);
  }

  Ref<SceneObject> _canvas = SceneObject::Create("ScreenLabels");
  std::vector<Ref<Text>> _texts;
  size_t _usedCount = 0;
};

}  // namespace

void DrawLabel(const Rect& rect, std::string text, const LabelStyle& style) {
  Text& label = AppWide<ScreenLabels>().Next();
  label.GetRectTransform().SetOffsets(rect.Min(), rect.Max());
  label.SetText(std::move(text));
  label.SetFontSize(style.fontSize);
  label.SetColor(style.color);
}

}  // namespace miravo
