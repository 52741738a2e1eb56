/*
 * Turns a draw list into one mesh and a row of batches, then draws them. Update finds the first
 * item that differs, rewinds to the mark taken before it, and has a Builder add the rest. The
 * Builder cuts each item by its rectangle masks, moves it into the root's space and joins its
 * triangles to the last batch where it can. Marks, mesh and batches have to change together, since
 * a mark counts into the other two.
 */
#include "platform/widgets/canvas/CanvasBatcher.h"

#include "platform/widgets/canvas/Canvas.h"
#include "platform/widgets/canvas/CanvasSystem.h"
#include "platform/widgets/graphics/RoundedImage.h"

namespace miravo {
namespace {

using Role = DrawList::Role;

constexpr PropertyId kClipHalfSize = "_ClipHalfSize";
constexpr PropertyId kClipRadii = "_ClipRadii";

/// A graphic that covers more of the canvas gets a draw of its own rather than a slower shader.
constexpr float kLargeArea = 0.1f;

Vec2 Apply(const Mat4& matrix, Vec2 point) { return matrix * Vec4(point, 0, 1); }

bool IsUpright(const Mat4& matrix) {
  constexpr float kSlack = 1e-4f;
  // The first index is the column, so these are the terms of a turn or a tilt. Snapping in ToRoot
  // rewrites only scale and offset, and would distort a matrix that has them.
  const Vec3 tilt = glm::abs(Vec3(matrix[0].y, matrix[1].x, matrix[0].z));
  return tilt.x + tilt.y + tilt.z < kSlack && std::abs(matrix[1].z) < kSlack;
}

/// Of a widget's plane only, so that one that is flat in z has an inverse too.
Mat4 PlaneInverse(const Mat4& matrix) {
  Mat4 plane(glm::mat2{matrix});
  plane[3] = Vec4(Vec2(matrix[3]), 0, 1);
  // A widget scaled to nothing has no inverse; the zero matrix sends its points to the origin
  // instead.
  return std::isnormal(glm::determinant(plane)) ? glm::inverse(plane) : Mat4(0);
}

Stencil StencilFor(Role role, int depth) {
  // A mask at depth 0 raises the stencil from 0 to 1 within its shape, paint at depth 1 draws
  // where it is 1, and the mask's end, again at depth 0, matches 1 and lowers it to 0.
  const auto reference = static_cast<uint8_t>(role == Role::EndMask ? depth + 1 : depth);
  if (role == Role::Paint) return depth > 0 ? Stencil{Comparison::Equal, reference} : Stencil();
  return {Comparison::Equal, reference,
          role == Role::BeginMask ? StencilAction::Increment : StencilAction::Decrement};
}

}  // namespace

/// One pass over a list.
class CanvasBatcher::Builder {
 public:
  // Update has to set the space and the list first: the space is read here, and the list is kept
  // by reference.
  explicit Builder(CanvasBatcher& batcher)
      : _batcher(batcher),
        _list(batcher._batchedList),
        _data(batcher._mesh.Edit()),
        _worldToRoot(batcher._space->worldToRoot),
        _rootRect(batcher._space->rect),
        _pixelsPerUnit(batcher._space->pixelsPerUnit),
        _snaps(batcher._space->snaps) {}

  Mark Here() const {
    const auto& batches = _batcher._batches;
    return {static_cast<uint32_t>(_data.vertices.size()),
            static_cast<uint32_t>(_data.indices.size()), batches.size(),
            batches.empty() ? Batch{} : batches.back()};
  }

  void Add(const DrawList::Item& item) {
    if (item.role == Role::TouchOnly || item.tint.a <= 0) return;
    const Graphic& graphic = item.GetGraphic();
    const bool paints = item.role == Role::Paint;
    const Mat4 toRoot = ToRoot(graphic, graphic.Snapping());
    Setup setup{
        item.role, item.stencilDepth, paints ? graphic.MaterialForRendering() : nullptr, {}, {}};

    Mat4 toClip(0);
    if (const RoundedImage* const mask = paints ? RoundedMaskOf(item) : nullptr) {
      // Both matrices are the snapped ones, so the smoothed edge falls where the mask is drawn.
      // Taken from the centre, a point at (30, 10) of a mask centred on (50, 40) becomes (-20,
      // -30).
      toClip = PlaneInverse(ToRoot(*mask, mask->Snapping())) * toRoot;
      toClip[3] -= Vec4(mask->OutlineRect().Center(), 0, 0);
      setup.clipHalfSize = mask->OutlineRect().Size() / 2.0f;
      setup.clipRadii = mask->OutlineRadii().radii;
    }

    const WidgetMesh& mesh = CutByRectMasks(item, toRoot);
    const auto first = static_cast<uint32_t>(_data.vertices.size());
    for (const WidgetVertex& vertex : mesh.Vertices()) {
      _data.vertices.push_back({.position = toRoot * Vec4(vertex.position, 1),
                                .uv = vertex.uv,
                                .color = vertex.color * item.tint,
                                .extra0 = vertex.shape,
                                .extra2 = Vec4(Apply(toClip, vertex.position), 0, 0)});
    }
    const Vec2 share = graphic.GetRect().Size() / _rootRect.Size();
    for (const WidgetMesh::Run& run : mesh.Runs()) {
      AddRun(mesh, run, first, setup, share.x * share.y);
    }
  }

 private:
  /// From a widget's space to the root's, nudged onto whole pixels.
  Mat4 ToRoot(const Widget& widget, PixelSnap snap) const {
    Mat4 matrix = _worldToRoot * widget.GetTransform().LocalToWorld();
    if (!_snaps || !IsUpright(matrix)) return matrix;
    const auto snapped = [&](Vec2 local) {
      // Biased, so that an edge on half a pixel goes the same way for both who share it.
      constexpr float kNearlyHalf = 0.49f;
      // At 2 pixels per unit, a point 3.3 units from the root's corner is at pixel 6.6, which
      // becomes 7 and so 3.5 units.
      const Vec2 pixel = (Apply(matrix, local) - _rootRect.Min()) * _pixelsPerUnit;
      return glm::floor(pixel + kNearlyHalf) / _pixelsPerUnit + _rootRect.Min();
    };

    // Without edge snapping the rectangle is empty, so only the widget's origin moves to a pixel
    // and its scale stays.
    const Rect rect = snap == PixelSnap::Edges ? widget.GetRect() : Rect();
    const Vec2 min = snapped(rect.Min());
    const Vec2 max = snapped(rect.Max());
    for (const Axis axis : kAxes) {
      // What is thinner than a pixel keeps one, rather than vanish.
      const float size = (max - min)[axis] != 0 ? (max - min)[axis] : 1 / _pixelsPerUnit;
      // Below a tenth of a pixel the widget counts as collapsed and keeps its scale, which also
      // avoids a division by zero.
      const bool isSeen = std::abs(rect.Size()[axis] * matrix[axis][axis]) * _pixelsPerUnit > 0.1f;
      if (isSeen) matrix[axis][axis] = size / rect.Size()[axis];
      // Needs the new scale. At 1 pixel per unit, a width of 10 scaled by 1.04 that runs from 3.3
      // to 13.7 snaps to 3 and 14, so the scale becomes 1.1 and the near edge lies at 3.
      matrix[3][axis] = min[axis] - rect.Min()[axis] * matrix[axis][axis];
    }
    return matrix;
  }

  const RoundedImage* RoundedMaskOf(const DrawList::Item& item) const {
    for (int at = item.clip; at != DrawList::kNoClip; at = _list.ClipAt(at).outer) {
      if (const auto* mask = dynamic_cast<const RoundedImage*>(_list.ClipAt(at).shape)) return mask;
    }
    return nullptr;
  }

  const WidgetMesh& CutByRectMasks(const DrawList::Item& item, const Mat4& toRoot) {
    const WidgetMesh& mesh = item.GetGraphic().GetMesh();
    auto& planes = _batcher._planes;
    planes.clear();
    for (int at = item.clip; at != DrawList::kNoClip; at = _list.ClipAt(at).outer) {
      const DrawList::Clip& clip = _list.ClipAt(at);
      if (clip.shape) continue;
      // The mask is brought into the graphic's own space, as the vertices are cut before they move
      // to the root's.
      const Mat4 toGraphic = PlaneInverse(toRoot) * ToRoot(*clip.widget, PixelSnap::Edges);
      const Vec2 center = Apply(toGraphic, clip.rect.Center());
      constexpr Vec2 kCorners[] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}};
      for (int side = 0; side < 4; ++side) {
        const Vec2 from = Apply(toGraphic, Lerp(clip.rect, kCorners[side]));
        const Vec2 along = Apply(toGraphic, Lerp(clip.rect, kCorners[side + 1])) - from;
        HalfPlane plane{from, {-along.y, along.x}};
        // A mirrored widget reverses the order of the corners, so the side that holds the centre
        // decides which way is in.
        if (plane.Distance(center) < 0) plane.inwards = -plane.inwards;

        const auto isInside = [&](const WidgetVertex& v) { return plane.Distance(v.position) > 0; };
        // One side with no vertex inside is enough to drop the whole graphic, while a side with
        // all of them inside needs no cut. A vertex right on the edge does not count as inside.
        if (std::ranges::none_of(mesh.Vertices(), isInside)) return EmptyMesh();
        if (!std::ranges::all_of(mesh.Vertices(), isInside)) planes.push_back(plane);
      }
    }
    if (planes.empty()) return mesh;
    EmptyMesh().AddClipped(mesh, planes);
    return _batcher._clipped;
  }

  WidgetMesh& EmptyMesh() {
    _batcher._clipped.Clear();
    return _batcher._clipped;
  }

  void AddRun(const WidgetMesh& mesh, const WidgetMesh::Run& run, uint32_t firstVertex,
              const Setup& setup, float area) {
    // How much the shader takes of the texture's colour, of its one channel, and of plain white.
    const bool isCoverage = run.texture && run.texture->Format() == PixelFormat::R8;
    const bool isPlain = !run.texture && !setup.material;
    // Stored in the vertices, so that plain and textured triangles can share one draw. An R8
    // texture gives (0, 1, 0, 0).
    const Vec4 weights(!isCoverage && !isPlain, isCoverage, isPlain, 0);

    Batch batch{setup, run.texture, 0, area, {static_cast<uint32_t>(_data.indices.size()), 0}};
    const bool paints = setup.role == Role::Paint;
    for (uint32_t at = run.firstIndex; at < run.firstIndex + run.indexCount; at += 3) {
      const auto triangle = mesh.Indices().subspan(at, 3);
      const auto isClear = [&](uint32_t index) { return mesh.Vertices()[index].color.a <= 0; };
      // A mask keeps its clear triangles, since its shape counts in the stencil whatever its
      // colour.
      if (paints && std::ranges::all_of(triangle, isClear)) continue;
      for (const uint32_t index : triangle) {
        Vertex& vertex = _data.vertices[firstVertex + index];
        vertex.extra1 = weights;
        if (vertex.extra0 != WidgetVertex().shape) batch.features |= kOutlined;
        _data.indices.push_back(firstVertex + index);
      }
      batch.range.count += 3;
    }
    if (run.texture) batch.features |= kTextured;
    if (setup.clipHalfSize != Vec2()) batch.features |= kRoundClip;
    if (!paints) batch.features |= kCutOut;
    if (batch.range.count > 0) Append(std::move(batch));
  }

  void Append(Batch next) {
    auto& batches = _batcher._batches;
    if (batches.empty() || !CanJoin(batches.back(), next)) {
      return batches.push_back(std::move(next));
    }
    Batch& last = batches.back();
    // CanJoin lets textures differ only where one is empty, so none is lost here.
    if (next.texture) last.texture = next.texture;
    last.features |= next.features;
    last.largestArea = std::max(last.largestArea, next.largestArea);
    last.range.count += next.range.count;
  }

  static bool CanJoin(const Batch& a, const Batch& b) {
    const bool mayDiffer = !a.setup.material && (!a.texture || !b.texture);
    // A plain background over the whole canvas would gain the texture feature from a textured
    // graphic after it, and so stays apart; a plain icon with a share of 0.02 joins.
    const auto isSlowed = [features = a.features | b.features](const Batch& batch) {
      return batch.features != features && batch.largestArea > kLargeArea;
    };
    return a.setup == b.setup && (a.texture == b.texture || mayDiffer) && !isSlowed(a) &&
           !isSlowed(b);
  }

  CanvasBatcher& _batcher;
  const DrawList& _list;
  MeshData& _data;
  Mat4 _worldToRoot;
  Rect _rootRect;
  float _pixelsPerUnit;
  bool _snaps;
};

CanvasBatcher::Space::Space(const Canvas& root)
    : worldToRoot(root.GetTransform().WorldToLocal()),
      rect(root.GetRect()),
      pixelsPerUnit(root.ScaleFactor()),
      snaps(root.renderMode != RenderMode::World) {}

bool CanvasBatcher::Update(const DrawList& list, const Canvas& root) {
  const Space space(root);
  // A cleared batcher has no space, which compares unequal and starts from item 0; so does a root
  // that has moved or changed its scale.
  const std::optional<size_t> from =
      space == _space ? list.FirstDifferenceFrom(_batchedList) : std::optional<size_t>(0);
  if (!from) return false;
  if (*from == 0) Clear();
  RewindTo(*from);
  _space = space;
  _batchedList = list;
  Builder builder(*this);
  const auto items = list.Items();
  for (size_t at = *from; at < items.size(); ++at) {
    // Taken even for an item that adds nothing, so that marks and items keep the same index.
    _marks.push_back(builder.Here());
    builder.Add(items[at]);
  }
  return true;
}

void CanvasBatcher::RewindTo(size_t item) {
  if (item >= _marks.size()) return;
  const Mark& mark = _marks[item];
  MeshData& data = _mesh.Edit();
  data.vertices.resize(mark.vertexCount);
  data.indices.resize(mark.indexCount);
  _batches.resize(mark.batchCount);
  if (!_batches.empty()) _batches.back() = mark.last;
  // Comes last, since the mark read above lies in this vector.
  _marks.resize(item);
}

void CanvasBatcher::Clear() {
  _batchedList.Clear();
  _space.reset();
  _marks.clear();
  _mesh.Edit().Clear();
  _batches.clear();
  _clipped.Clear();
}

void CanvasBatcher::Draw(DrawContext& context, const Mat4& rootToWorld) {
  for (const Batch& batch : _batches) {
    const Setup& setup = batch.setup;
    const Material& material =
        *(setup.material ? setup.material : AppWide<CanvasSystem>().MaterialWith(batch.features));
    RenderState state = material.state;
    state.cull = Cull::None;
    state.depthWrite = false;
    state.colorWrite = setup.role == Role::Paint;
    state.stencil = StencilFor(setup.role, setup.stencilDepth);
    // Set for each batch, as zeros without a rounded mask, so that the values of the batch before
    // do not linger.
    _clipProperties.SetVector(kClipHalfSize, Vec4(setup.clipHalfSize, 0, 0));
    _clipProperties.SetVector(kClipRadii, setup.clipRadii);
    context.Draw({.mesh = _mesh,
                  .material = material,
                  .model = rootToWorld,
                  .range = batch.range,
                  .properties = &_clipProperties,
                  .mainTexture = batch.texture.Get(),
                  .state = state});
  }
}

}  // namespace miravo
