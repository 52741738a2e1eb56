#pragma once

#include "platform/render/materials/Shader.h"

namespace miravo {

/// A shader with values for its properties, which start as the shader's defaults. One that is
/// loaded is shared by all who name its file, so change a `Copy`.
class Material : public Asset, public PropertyBlock {
 public:
  static constexpr std::string_view kExtensions[] = {".material"};
  static Ref<Material> Load(const AssetFile& file);
  /// A missing or corrupt shader is logged, and gives no material.
  static Ref<Material> ReadInPlace(const JsonReader& json);

  /// A new material on a built-in shader. Throws `FileNotFoundError` when there is none.
  static Ref<Material> Create(std::string_view shaderName);
  /// The application's one unchanged material on a built-in shader.
  static const Material& Shared(std::string_view shaderName);

  /// Throws `ArgumentNullError` without a shader.
  explicit Material(Ref<Shader> shader);

  /// Starts as the shader's.
  RenderState state;

  const Ref<Shader>& GetShader() const { return _shader; }
  /// Another shader brings its own state. Values and keywords that it also has are kept.
  void SetShader(Ref<Shader> shader);

  Ref<Material> Copy() const;
  /// Takes over the other's shader, values, keywords and state.
  void CopyFrom(const Material& other);

  Ref<Texture> MainTexture() const { return GetTexture(kMainTexture); }
  void SetMainTexture(Ref<Texture> texture) { SetTexture(kMainTexture, std::move(texture)); }

  /// A keyword that the shader does not declare stays off.
  void SetKeyword(std::string_view keyword, bool isEnabled);
  bool IsKeywordEnabled(std::string_view keyword) const;
  KeywordSet Keywords() const { return _keywords; }

 private:
  Ref<Shader> _shader;
  KeywordSet _keywords = 0;
};

}  // namespace miravo
