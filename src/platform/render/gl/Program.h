#pragma once

#include <string>
#include <vector>

#include "platform/render/drawing/DrawContext.h"
#include "platform/render/gl/Gpu.h"

namespace miravo {

/// One shader, compiled with one set of keywords.
class Program {
 public:
  struct Source {
    /// Goes before the code of both stages.
    std::string shared;
    /// Empty for the standard vertex stage.
    std::string_view vertex;
    std::string_view fragment;
  };

  /// Throws an `InvalidDataError` with the compiler's words.
  Program(const Shader& shader, const Source& source);

  bool Samples(const Texture& texture, const DrawCall& call) const;
  /// Has the textures that the call samples drawn, if they are due. That changes any GL state.
  void CatchUpTextures(const DrawCall& call) const;
  /// Makes the program current, with all that it needs to know for the call.
  void Use(const DrawContext& context, const DrawCall& call);

 private:
  struct Uniform {
    PropertyId id;
    GLint location;
    /// Of the type that the uniform has.
    PropertyValue fallback;
  };
  using BuiltInSetter = void (*)(GLint location, const DrawContext&, const DrawCall&);

  void Attach(GLenum stage, const std::string& code);
  void FindProperties(const Shader& shader);
  void FindBuiltIns();
  static const PropertyValue& ValueOf(const Uniform& uniform, const DrawCall& call);
  static const Texture& TextureOf(const Uniform& sampler, const DrawCall& call);

  GpuObject _program{GpuObject::Kind::Program};
  std::vector<Uniform> _values;
  /// Each has the texture unit of its position.
  std::vector<Uniform> _samplers;
  std::vector<std::pair<GLint, BuiltInSetter>> _builtIns;
};

}  // namespace miravo
