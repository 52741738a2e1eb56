/*
 * Turns marked-up text into plain text with coloured, underlined labels that can be tapped.
 * Whenever the text is marked dirty, the markup is parsed into the displayed string and a list of
 * links with their character and vertex ranges. When the mesh is built, those ranges pick out the
 * labels' quads, which are recoloured, boxed line by line and underlined. A tap is then tested
 * against the boxes. Parsing replaces the whole list, so a link has no boxes until the next mesh
 * is built.
 */
#include "ui/controls/HyperlinkText.h"

#include <algorithm>
#include <limits>

#include "gameplay/actions/IEventActionRouter.h"
#include "platform/widgets/canvas/ScreenSpace.h"
#include "platform/widgets/text/Characters.h"

namespace miravo {
namespace {

constexpr std::u32string_view kOpening = U"<href=";
constexpr std::u32string_view kClosing = U"</href>";

int VisibleCount(std::u32string_view characters) {
  return static_cast<int>(std::ranges::count_if(characters, IsVisible));
}

/// The key of an opening tag at `at`, which needs at least one character and no whitespace, and
/// the position just past the tag; none when there is no such tag.
std::optional<std::pair<std::u32string_view, size_t>> OpeningTagAt(std::u32string_view text,
                                                                   size_t at) {
  if (!text.substr(at).starts_with(kOpening)) return std::nullopt;
  // In "<href=a>" at position 0 the key starts at 6 and the bracket is at 7, so the result is "a"
  // and position 8. Whitespace or the end of the text before the bracket makes it no tag.
  const size_t keyStart = at + kOpening.size();
  size_t keyEnd = keyStart;
  while (keyEnd < text.size() && text[keyEnd] != U'>' && !IsWhitespace(text[keyEnd])) ++keyEnd;
  if (keyEnd == keyStart || keyEnd == text.size() || text[keyEnd] != U'>') return std::nullopt;
  return std::pair(text.substr(keyStart, keyEnd - keyStart), keyEnd + 1);
}

}  // namespace

// Replaces the links that drawing and taps use, whatever text it is given, so a call with some
// other text leaves them out of step with what is displayed.
std::string HyperlinkText::GetOutputText(const std::string& text) {
  _hrefInfos.clear();
  const std::u32string characters = DecodeUtf8(text);
  const std::u32string_view source = characters;
  std::u32string& output = _textBuilder;
  output.clear();
  int visible = 0;
  size_t last = 0;
  for (size_t at = source.find(kOpening); at != std::u32string_view::npos;
       at = source.find(kOpening, at + 1)) {
    const auto tag = OpeningTagAt(source, at);
    // The search goes on one character further, and since `last` has not moved, the rejected tag
    // is copied to the output as ordinary text.
    if (!tag) continue;
    const auto& [key, labelStart] = *tag;
    const size_t labelEnd = source.find(kClosing, labelStart);
    // Without a closing tag no later opening one can have its label either.
    if (labelEnd == std::u32string_view::npos) break;
    const std::u32string_view before = source.substr(last, at - last);
    const std::u32string_view label = source.substr(labelStart, labelEnd - labelStart);
    output += before;
    visible += VisibleCount(before);
    HyperlinkInfo& link = _hrefInfos.emplace_back();
    link.name = EncodeUtf8(key);
    link.orgStartIndex = static_cast<int>(output.size());
    link.orgEndIndex = link.orgStartIndex + static_cast<int>(label.size());
    // Four vertices for each visible character so far. "Hi<href=k>go</href>!" displays "Higo!":
    // two visible characters precede the label and two are in it, so its vertices run from 8 up to
    // 16 and its characters from 2 up to 4.
    link.startIndex = 4 * visible;
    visible += VisibleCount(label);
    link.endIndex = 4 * visible;
    output += label;
    last = labelEnd + kClosing.size();
    // The loop's step adds 1, so the next search begins right after the closing tag. An opening
    // tag inside a label is therefore never matched, and shows as part of the label.
    at = last - 1;
  }
  output += source.substr(last);
  return EncodeUtf8(output);
}

void HyperlinkText::SetInnerTextColor(Color color) {
  if (Assign(m_InnerTextColor, color)) SetVerticesDirty();
}

void HyperlinkText::SetVerticesDirty() {
  // The displayed text has to be renewed before the base class is told, as DisplayedText hands out
  // this string.
  _outputText = GetOutputText(GetText());
  Text::SetVerticesDirty();
}

std::vector<float> HyperlinkText::Populate() {
  const TextLayout& layout = GetLayout();
  const std::u32string shown = DecodeUtf8(_outputText);
  std::vector<float> bottoms;
  for (const TextLine& line : layout.Lines()) {
    for (size_t at = line.start; at < line.end && at < shown.size(); ++at) {
      // One entry for each visible character in text order, so that entry n belongs to quad n, the
      // one whose vertices start at 4 * n. Counting other characters here would shift the entries
      // after them. A line with top 40 and height 20 gives 20.
      if (IsVisible(shown[at])) bottoms.push_back(line.top - line.height);
    }
  }
  return bottoms;
}

void HyperlinkText::PopulateMesh(WidgetMesh& mesh) {
  // The order matters: the base makes the quads, ComputeBoxes reads them and records where each
  // label's lines begin, and DrawUnderLine relies on those records and adds its bars behind the
  // text's vertices.
  Text::PopulateMesh(mesh);
  if (_hrefInfos.empty()) return;
  const std::vector<float> bottoms = Populate();
  for (HyperlinkInfo& link : _hrefInfos) ComputeBoxes(mesh, bottoms, link);
  DrawUnderLine(mesh, bottoms);
}

void HyperlinkText::ComputeBoxes(WidgetMesh& mesh, const std::vector<float>& bottoms,
                                 HyperlinkInfo& link) {
  link.boxes.clear();
  link.linefeedIndexList.clear();
  const auto vertices = mesh.Vertices();
  const int vertexCount = static_cast<int>(vertices.size());
  // The label lies wholly past the quads that were made, so it keeps no boxes and cannot be
  // tapped.
  if (link.startIndex >= vertexCount) return;

  std::optional<float> currentBottom;
  Rect box;
  for (int index = link.startIndex; index < link.endIndex && index + 3 < vertexCount; index += 4) {
    const size_t quad = static_cast<size_t>(index / 4);
    const float bottom = quad < bottoms.size() ? bottoms[quad] : currentBottom.value_or(0);
    // Nothing is current at the first quad, so the comparison holds and a box is opened there.
    // Later a differing bottom means a new line: the finished box is stored and another begun. The
    // last one is stored after the loop.
    if (bottom != currentBottom) {
      if (currentBottom) link.boxes.push_back(box);
      link.linefeedIndexList.insert(index);
      currentBottom = bottom;
      // Each line's box bounds the label's characters on it, from its first one's corner.
      const Vec2 corner(vertices[index].position);
      box = Rect::Between(corner, corner);
    }
    for (int corner = 0; corner < 4; ++corner) {
      WidgetVertex& vertex = vertices[index + corner];
      vertex.color = m_InnerTextColor;
      box = Rect::Between(glm::min(box.Min(), Vec2(vertex.position)),
                          glm::max(box.Max(), Vec2(vertex.position)));
    }
  }
  if (currentBottom) link.boxes.push_back(box);
}

void HyperlinkText::DrawUnderLine(WidgetMesh& mesh, const std::vector<float>& bottoms) {
  // The quads of the labels are counted before the underlines are added to the mesh.
  const int vertexCount = static_cast<int>(mesh.Vertices().size());
  float minY = std::numeric_limits<float>::max();
  for (const HyperlinkInfo& link : _hrefInfos) {
    for (int index = link.startIndex; index < link.endIndex && index + 3 < vertexCount;
         index += 4) {
      // The gathered line is drawn before this character joins, while minY is still that line's
      // bottom. A label's first quad is in the list as well, so two links on one line get separate
      // bars. Drawing adds to the mesh, which is why the vertices are fetched anew below.
      if (link.linefeedIndexList.contains(index)) FlushDrawUnderLine(mesh, minY);
      // The bottom corners of the character, from the left.
      const auto vertices = mesh.Vertices();
      _posList.emplace_back(vertices[index + 3].position.x, vertices[index + 2].position.x);
      const size_t quad = static_cast<size_t>(index / 4);
      if (quad < bottoms.size()) minY = bottoms[quad];
    }
  }
  FlushDrawUnderLine(mesh, minY);
}

void HyperlinkText::FlushDrawUnderLine(WidgetMesh& mesh, float minY) {
  // Nothing has been gathered yet when the first label begins.
  if (_posList.empty()) return;
  // The segments of one line, with the fillers over the gaps between them, make one span: drawn
  // as one band, so that a translucent colour does not darken where they would overlap.
  float left = _posList.front().first;
  float right = _posList.front().second;
  for (const auto& [x0, x1] : _posList) {
    left = std::min(left, x0);
    right = std::max(right, x1);
  }
  MeshUnderLine(mesh, left, right, minY);
  _posList.clear();
}

void HyperlinkText::MeshUnderLine(WidgetMesh& mesh, float x0, float x1, float y) const {
  // Ends at 10 and 50 with y at 20 give a bar from 9 to 51 across and from 21 to 23 up.
  AddBar(mesh, Rect::Between({x0 - 1, y + 1}, {x1 + 1, y + 3}), m_InnerTextColor);
}

void HyperlinkText::OnPointerClick(const PointerEvent& event) {
  const auto point = ScreenToLocal(GetRectTransform(), event.position, event.camera);
  if (!point) return;
  for (const HyperlinkInfo& link : _hrefInfos) {
    const auto inside = [&](const Rect& box) {
      return box.Min().x < point->x && point->x < box.Max().x && box.Min().y < point->y &&
             point->y < box.Max().y;
    };
    // The edges do not count as inside. The first link with a box around the point takes the tap,
    // and the search ends there even if no action can be run.
    if (std::ranges::none_of(link.boxes, inside)) continue;
    if (!link.name.empty() && _eventActionRouter) {
      _eventActionRouter
          ->DoAction(std::string(EventActionType::OpenUrl), EventActionParam{.String = link.name})
          .Forget();
    }
    return;
  }
}

void HyperlinkText::OnFieldsChanged() {
  Text::OnFieldsChanged();
  // Fields can be written without passing through the setters, so the links and the displayed text
  // are parsed again here.
  SetVerticesDirty();
}

void HyperlinkText::Inject(const Injector& inject) { inject.Optional(_eventActionRouter); }

void HyperlinkText::Fields(FieldList& fields) {
  Text::Fields(fields);
  fields("m_InnerTextColor", m_InnerTextColor);
}

}  // namespace miravo
