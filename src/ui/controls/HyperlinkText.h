#pragma once

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/inject/Injector.h"
#include "platform/widgets/input/PointerHandlers.h"
#include "platform/widgets/text/Text.h"

namespace miravo {

class IEventActionRouter;

/// One link of a `HyperlinkText`. Positions count characters of the displayed text, never bytes;
/// vertex indexes count four for each visible character before them.
struct HyperlinkInfo {
  /// The label's first vertex, and the one just past it.
  int startIndex = 0;
  int endIndex = 0;
  /// The label's first character, and the one just past it.
  int orgStartIndex = 0;
  int orgEndIndex = 0;
  /// The link key.
  std::string name;
  /// Where a tap opens the link: for each line that the label lies on, the box around its
  /// characters there.
  std::vector<Rect> boxes;
  /// The vertexes at which a line of the label begins.
  std::set<int> linefeedIndexList;
};

/// A text with links written into it as `<href=KEY>label</href>`. It shows the labels in
/// `m_InnerTextColor`, underlined, and a tap on one runs the action "OpenUrl" with its key. Its
/// text keeps the markup; what it shows has none. A tag with an empty key is no link, and stays
/// as written.
///
/// The tap boxes and underlines follow the lines as they are laid out now; a label cut off by the
/// rectangle gets none for what is not shown. Without a router, taps do nothing. A text with links
/// carries no other markup, since each link counts the characters before it as shown.
///
/// The tags are found by a small matcher of our own rather than a regular expression: it reads
/// characters rather than bytes, and takes time in proportion to the text.
class HyperlinkText : public Text, public IPressHandler, public IInjectable {
 public:
  Color m_InnerTextColor{1, 1, 1, 1};

  const std::string& OutputText() const { return _outputText; }
  const std::vector<HyperlinkInfo>& Links() const { return _hrefInfos; }
  void SetInnerTextColor(Color color);

  /// The displayed text of `text`, and the links in it, which it keeps.
  std::string GetOutputText(const std::string& text);

  void SetVerticesDirty() override;
  void OnPointerClick(const PointerEvent& event) override;

  void Inject(const Injector& inject) override;
  void Fields(FieldList& fields) override;
  void OnFieldsChanged() override;

 protected:
  const std::string& DisplayedText() const override { return _outputText; }
  void PopulateMesh(WidgetMesh& mesh) override;

 private:
  /// The bottom of the line of each quad of the text.
  std::vector<float> Populate();
  /// `bottoms` tells the lines apart: a label's box ends where its characters' bottom changes.
  void ComputeBoxes(WidgetMesh& mesh, const std::vector<float>& bottoms, HyperlinkInfo& link);
  /// Gathers the bottom edges of the labels' characters, one line at a time, into `_posList`.
  void DrawUnderLine(WidgetMesh& mesh, const std::vector<float>& bottoms);
  /// Underlines the gathered line at `minY`, and empties `_posList`.
  void FlushDrawUnderLine(WidgetMesh& mesh, float minY);
  /// A band 2 high, 1 to 3 above `y`, reaching 1 beyond each end.
  void MeshUnderLine(WidgetMesh& mesh, float x0, float x1, float y) const;

  std::string _outputText;
  std::vector<HyperlinkInfo> _hrefInfos;
  /// Reused by every rebuild of the displayed text, and of the underlines.
  std::u32string _textBuilder;
  std::vector<std::pair<float, float>> _posList;
  Ref<IEventActionRouter> _eventActionRouter;
};

}  // namespace miravo
