#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/materials/PropertyBlock.h"
#include "platform/render/materials/RenderState.h"

namespace miravo {

class Program;

enum class PropertyType { Color, Vector, Float, Range, Texture, Int };

struct ShaderProperty {
  std::string name;
  PropertyId id;
  PropertyType type = PropertyType::Float;

  /// Reads a value of the property's type.
  PropertyValue Read(const JsonReader& json) const;
};

/// One bit for each keyword of a shader, in the order it declares them.
using KeywordSet = uint32_t;

/// A GLSL ES 3 program with its properties, keywords and render state; docs/rendering.md has the
/// format. Each set of keywords is compiled when it is first drawn with. If that fails, one error
/// names the file, and nothing is drawn with it.
class Shader : public Asset {
 public:
  static constexpr std::string_view kExtensions[] = {".shader"};
  static Ref<Shader> Load(const AssetFile& file);

  /// The shader "Shaders/NAME.shader" of `library`, or else of the built-in resources. Empty when
  /// there is none.
  static Ref<Shader> Find(std::string_view name, AssetLibrary* library = nullptr);

  Shader();
  ~Shader() override;

  const std::vector<ShaderProperty>& Properties() const { return _properties; }
  const ShaderProperty* FindProperty(PropertyId id) const;
  /// A value for every property, and for every texture's scale and offset.
  const PropertyBlock& Defaults() const { return _defaults; }
  const RenderState& State() const { return _state; }

  const std::vector<std::string>& Keywords() const { return _keywords; }
  /// 0 for a keyword that the shader does not declare.
  KeywordSet KeywordBit(std::string_view keyword) const;

 private:
  friend class DrawContext;

  void ReadHeader(const AssetFile& header);
  /// Null if it does not compile.
  Program* ProgramFor(KeywordSet keywords) const;
  std::string Declarations(KeywordSet keywords) const;

  std::vector<ShaderProperty> _properties;
  PropertyBlock _defaults;
  std::vector<std::string> _keywords;
  RenderState _state;
  std::string _sharedCode;
  std::string _vertexCode;
  std::string _fragmentCode;
  mutable std::map<KeywordSet, std::unique_ptr<Program>> _programs;
};

}  // namespace miravo
