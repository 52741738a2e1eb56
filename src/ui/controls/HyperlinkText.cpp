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
  const size_t keyStart = at + kOpening.size();
  size_t keyEnd = keyStart;
  while (keyEnd < text.size() && text[keyEnd] != U'>' && !IsWhitespace(text[keyEnd])) ++keyEnd;
  if (keyEnd == keyStart || keyEnd == text.size() || text[keyEnd] != U'>') return std::nullopt;
  return std::pair(text.substr(keyStart, keyEnd - keyStart), keyEnd + 1);
}

}  // namespace

std::string HyperlinkText::GetOutputText(const std::string& text) {
  _hrefInfos.clear();
  const std::u32string characters = DecodeUtf8(text);
  const std::u32string_view source = characters;
  std::u32string output;
  int visible = 0;
  size_t last = 0;
  for (size_t at = source.find(kOpening); at != std::u32string_view::npos;
       at = source.find(kOpening, at + 1)) {
    const auto tag = OpeningTagAt(source, at);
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
    link.startIndex = 4 * visible;
    visible += VisibleCount(label);
    link.endIndex = 4 * visible;
    output += label;
    last = labelEnd + kClosing.size();
    at = last - 1;
  }
  output += source.substr(last);
  return EncodeUtf8(output);
}

void HyperlinkText::SetInnerTextColor(Color color) {
  if (Assign(m_InnerTextColor, color)) SetVerticesDirty();
}

void HyperlinkText::SetVerticesDirty() {
  _outputText = GetOutputText(GetText());
  Text::SetVerticesDirty();
}

namespace {

/// For each quad of the text's mesh, the line that it lies on.
std::vector<size_t> LinesOfQuads(const TextLayout& layout, std::u32string_view shown) {
  std::vector<size_t> lines;
  for (size_t line = 0; line < layout.Lines().size(); ++line) {
    const TextLine& extent = layout.Lines()[line];
    for (size_t at = extent.start; at < extent.end && at < shown.size(); ++at) {
      if (IsVisible(shown[at])) lines.push_back(line);
    }
  }
  return lines;
}

}  // namespace

void HyperlinkText::PopulateMesh(WidgetMesh& mesh) {
  Text::PopulateMesh(mesh);
  if (_hrefInfos.empty()) return;
  const std::vector<size_t> lines = LinesOfQuads(GetLayout(), DecodeUtf8(_outputText));
  for (HyperlinkInfo& link : _hrefInfos) ComputeBoxes(mesh, lines, link);
  DrawUnderlines(mesh, lines);
}

void HyperlinkText::ComputeBoxes(WidgetMesh& mesh, const std::vector<size_t>& lines,
                                 HyperlinkInfo& link) {
  link.boxes.clear();
  link.linefeedIndexList.clear();
  const auto vertices = mesh.Vertices();
  const int vertexCount = static_cast<int>(vertices.size());
  if (link.startIndex >= vertexCount) return;

  const TextLayout& layout = GetLayout();
  std::optional<size_t> currentLine;
  Rect box;
  for (int index = link.startIndex; index < link.endIndex && index + 3 < vertexCount; index += 4) {
    const size_t quad = static_cast<size_t>(index / 4);
    const size_t line = quad < lines.size() ? lines[quad] : currentLine.value_or(0);
    const TextLine& extent = layout.Lines()[line];
    if (line != currentLine) {
      if (currentLine) link.boxes.push_back(box);
      link.linefeedIndexList.insert(index);
      currentLine = line;
      // A box spans its line's height, so that a tap need not hit the letters' ink.
      const float left = vertices[index].position.x;
      box = Rect::Between({left, extent.top - extent.height}, {left, extent.top});
    }
    for (int corner = 0; corner < 4; ++corner) {
      WidgetVertex& vertex = vertices[index + corner];
      vertex.color = m_InnerTextColor;
      box = Rect::Between(glm::min(box.Min(), Vec2(vertex.position)),
                          glm::max(box.Max(), Vec2(vertex.position)));
    }
  }
  if (currentLine) link.boxes.push_back(box);
}

void HyperlinkText::DrawUnderlines(WidgetMesh& mesh, const std::vector<size_t>& lines) {
  const TextLayout& layout = GetLayout();
  // The quads of the labels are counted before the underlines are added to the mesh.
  const int vertexCount = static_cast<int>(mesh.Vertices().size());
  std::vector<Rect> bars;
  for (const HyperlinkInfo& link : _hrefInfos) {
    std::optional<size_t> currentLine;
    for (int index = link.startIndex; index < link.endIndex && index + 3 < vertexCount;
         index += 4) {
      const auto vertices = mesh.Vertices();
      const size_t quad = static_cast<size_t>(index / 4);
      const size_t line = quad < lines.size() ? lines[quad] : currentLine.value_or(0);
      const TextLine& extent = layout.Lines()[line];
      const float bottom = extent.top - extent.height;
      // The bottom corners of the character, from the left.
      const float left = vertices[index + 3].position.x;
      const float right = vertices[index + 2].position.x;
      if (line != currentLine) {
        currentLine = line;
        bars.push_back(Rect::Between({left - 1, bottom + 1}, {right + 1, bottom + 3}));
      } else {
        Rect& bar = bars.back();
        bar = Rect::Between({std::min(bar.Min().x, left - 1), bar.Min().y},
                            {std::max(bar.Max().x, right + 1), bar.Max().y});
      }
    }
  }
  for (const Rect& bar : bars) AddBar(mesh, bar, m_InnerTextColor);
}

void HyperlinkText::OnPointerClick(const PointerEvent& event) {
  const auto point = ScreenToLocal(GetRectTransform(), event.position, event.camera);
  if (!point) return;
  for (const HyperlinkInfo& link : _hrefInfos) {
    const auto inside = [&](const Rect& box) {
      return box.Min().x < point->x && point->x < box.Max().x && box.Min().y < point->y &&
             point->y < box.Max().y;
    };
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
  SetVerticesDirty();
}

void HyperlinkText::Inject(const Injector& inject) { inject.Optional(_eventActionRouter); }

void HyperlinkText::Fields(FieldList& fields) {
  Text::Fields(fields);
  fields("m_InnerTextColor", m_InnerTextColor);
}

}  // namespace miravo
