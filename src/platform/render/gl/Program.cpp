/*
 * Builds a GL program from a shader's source and feeds it the values of each draw. Construction
 * compiles and links the stages, then looks up which properties and built-in values the program
 * really uses. For a draw, the caller first asks whether the target would be sampled, then lets
 * the textures catch up, and then puts the program to use. These steps choose textures by the same
 * rule, so they agree on what is bound.
 */
#include "platform/render/gl/Program.h"

#include <glm/gtc/type_ptr.hpp>

namespace miravo {
namespace {

// The version has to be the very first thing in the text, so nothing may go before it. The lamp
// arrays have the length of `Lighting::kMaxLamps` and must change with it.
constexpr std::string_view kPrelude = R"(#version 300 es
precision highp float;
precision highp int;
precision mediump sampler2D;
uniform mat4 uModel, uView, uProjection, uModelViewProjection;
uniform mat3 uNormalMatrix;
uniform vec4 uTint, uFog, uLampPlaces[4];
uniform vec3 uEye, uSkyColor, uGroundColor, uTowardsSun, uSunColor, uLampColors[4];
uniform vec2 uTargetSize;
uniform float uTime;
uniform int uLampCount;
vec4 premultiply(vec4 color) { return vec4(color.rgb * color.a, color.a); }
)";

// Here `varying` means an output and in the fragment stage an input, so one shared declaration
// serves both. The attribute locations are fixed, which lets a mesh be bound without knowing the
// program.
constexpr std::string_view kVertexPrelude = R"(#define varying out
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec3 aNormal;
layout(location = 4) in vec4 aExtra0;
layout(location = 5) in vec4 aExtra1;
layout(location = 6) in vec4 aExtra2;
)";

constexpr std::string_view kFragmentPrelude = R"(#define varying in
out vec4 fragColor;
)";

constexpr std::string_view kStandardVaryings = R"(varying vec2 vUv;
varying vec4 vColor;
varying vec3 vPosition, vNormal;
)";

// `MAIN_UV` is not defined by the text put before it here, so the shader's shared part has to
// define it. The colour is multiplied by its alpha, as blending expects.
constexpr std::string_view kStandardVertexStage = R"(void main() {
  gl_Position = uModelViewProjection * vec4(aPosition, 1.0);
  vUv = MAIN_UV(aUv);
  vColor = premultiply(aColor * uTint);
  vPosition = (uModel * vec4(aPosition, 1.0)).xyz;
  vNormal = uNormalMatrix * aNormal;
}
)";

void Set(GLint at, int value) { glUniform1i(at, value); }
void Set(GLint at, float value) { glUniform1f(at, value); }
void Set(GLint at, Vec2 value) { glUniform2fv(at, 1, glm::value_ptr(value)); }
void Set(GLint at, Vec3 value) { glUniform3fv(at, 1, glm::value_ptr(value)); }
void Set(GLint at, Vec4 value) { glUniform4fv(at, 1, glm::value_ptr(value)); }
void Set(GLint at, const glm::mat3& value) { glUniformMatrix3fv(at, 1, GL_FALSE, &value[0].x); }
void Set(GLint at, const Mat4& value) { glUniformMatrix4fv(at, 1, GL_FALSE, &value[0].x); }
// The location of an array is that of its first element, and the count fills the rest from there.
void Set(GLint at, std::span<const Vec3> values) { glUniform3fv(at, values.size(), &values[0].x); }
void Set(GLint at, std::span<const Vec4> values) { glUniform4fv(at, values.size(), &values[0].x); }

/// The inverse transpose, short of a positive factor, so that a flattened model has one too.
glm::mat3 NormalMatrix(const glm::mat3& model) {
  // The cofactors are the inverse transpose times the determinant, and need no division. A scale
  // of (2, 1, 1) gives (1, 2, 2), which is twice the inverse (0.5, 1, 1). The directions are right
  // but the lengths are not, so a shader has to normalize.
  const glm::mat3 cofactors(glm::cross(model[1], model[2]), glm::cross(model[2], model[0]),
                            glm::cross(model[0], model[1]));
  // The dot product is the determinant. For a mirrored model it is negative, and without the
  // change of sign the normals would point inwards.
  return glm::dot(model[0], cofactors[0]) < 0 ? -cofactors : cofactors;
}

// The log function has to fit the kind of object, a shader or a program. A log that is longer than
// the array is cut off, with its closing zero kept.
void ThrowUnless(GLint succeeded, GLuint object, decltype(glGetShaderInfoLog) getLog) {
  if (succeeded) return;
  std::array<char, 2048> log{};
  getLog(object, log.size(), nullptr, log.data());
  throw InvalidDataError(std::string(Trim(log.data())));
}

}  // namespace

Program::Program(const Shader& shader, const Source& source) {
  // A shader without a vertex stage gets the standard one along with the varyings that it fills.
  // One that brings its own must declare its varyings itself, in the shared part so that both
  // stages see them.
  const bool isStandard = source.vertex.empty();
  const auto code = [&](std::string_view stagePrelude, std::string_view stage) {
    return fmt::format("{}{}{}{}{}", kPrelude, stagePrelude, isStandard ? kStandardVaryings : "",
                       source.shared, stage);
  };
  Attach(GL_VERTEX_SHADER, code(kVertexPrelude, isStandard ? kStandardVertexStage : source.vertex));
  Attach(GL_FRAGMENT_SHADER, code(kFragmentPrelude, source.fragment));

  glLinkProgram(_program.Name());
  GLint isLinked = GL_FALSE;
  glGetProgramiv(_program.Name(), GL_LINK_STATUS, &isLinked);
  ThrowUnless(isLinked, _program.Name(), glGetProgramInfoLog);

  FindProperties(shader);
  FindBuiltIns();
}

void Program::Attach(GLenum stage, const std::string& code) {
  const GLuint program = _program.Name();
  const GLuint object = glCreateShader(stage);
  const char* const text = code.c_str();
  glShaderSource(object, 1, &text, nullptr);
  glCompileShader(object);
  glAttachShader(program, object);
  // It lasts for as long as it is attached.
  glDeleteShader(object);

  // Asked after the deletion, which takes effect when the program lets go of the shader. A throw
  // therefore leaves no shader object to free here.
  GLint isCompiled = GL_FALSE;
  glGetShaderiv(object, GL_COMPILE_STATUS, &isCompiled);
  ThrowUnless(isCompiled, object, glGetShaderInfoLog);
}

void Program::FindProperties(const Shader& shader) {
  const auto add = [&](std::vector<Uniform>& uniforms, const std::string& name) {
    const GLint location = glGetUniformLocation(_program.Name(), name.c_str());
    // A uniform that the program does not use has no location and is skipped. For one that it does
    // use, the shader's defaults must hold a value, since the result is dereferenced unchecked and
    // its type decides which values are accepted later.
    if (location >= 0) uniforms.push_back({name, location, *shader.Defaults().FindValue(name)});
  };
  for (const ShaderProperty& property : shader.Properties()) {
    const bool isTexture = property.type == PropertyType::Texture;
    // A texture property stands for two uniforms: `_MainTex` is looked up as a sampler, and
    // `_MainTex_ST` among the plain values.
    if (isTexture) add(_samplers, property.name);
    add(_values, isTexture ? property.name + "_ST" : property.name);
  }

  // Uniforms are set on the program in use. It remembers them, so the samplers get their units
  // once, 0, 1, 2 and so on, in the order in which `Use` binds the textures.
  glUseProgram(_program.Name());
  for (int unit = 0; const Uniform& sampler : _samplers) Set(sampler.location, unit++);
}

void Program::FindBuiltIns() {
// Each entry is a function without captures, so the table holds plain function pointers. It
// computes its value when it is called, at each draw.
#define BUILT_IN(name, value)                                      \
  {name, [](GLint at, [[maybe_unused]] const DrawContext& context, \
            [[maybe_unused]] const DrawCall& call) { Set(at, value); }}
  static constexpr std::pair<const char*, BuiltInSetter> kBuiltIns[] = {
      BUILT_IN("uModel", call.model),
      BUILT_IN("uView", context.View()),
      BUILT_IN("uProjection", context.Projection()),
      BUILT_IN("uModelViewProjection", context.ViewProjection() * call.model),
      BUILT_IN("uNormalMatrix", NormalMatrix(call.model)),
      BUILT_IN("uTint", call.tint.ToVec4()),
      BUILT_IN("uEye", context._eye),
      BUILT_IN("uTargetSize", context.TargetSize()),
      BUILT_IN("uTime", static_cast<float>(AppWide<Clock>().Time())),
      BUILT_IN("uSkyColor", context._lighting.skyColor),
      BUILT_IN("uGroundColor", context._lighting.groundColor),
      BUILT_IN("uTowardsSun", context._lighting.towardsSun),
      BUILT_IN("uSunColor", context._lighting.sunColor),
      BUILT_IN("uLampCount", context._lighting.lampCount),
      BUILT_IN("uLampPlaces", context._lighting.lampPlaces),
      BUILT_IN("uLampColors", context._lighting.lampColors),
      BUILT_IN("uFog", context._lighting.fog),
  };
#undef BUILT_IN

  for (const auto& [name, set] : kBuiltIns) {
    const GLint location = glGetUniformLocation(_program.Name(), name);
    // Values that the program does not use are left out, so that a draw does not compute, say, a
    // normal matrix for nothing.
    if (location >= 0) _builtIns.emplace_back(location, set);
  }
}

// Looks in the draw's own properties, then in the material, then at the shader's default. The
// result refers to a value held by one of them, so it is good while they are unchanged.
const PropertyValue& Program::ValueOf(const Uniform& uniform, const DrawCall& call) {
  for (const PropertyBlock* block :
       {call.properties, static_cast<const PropertyBlock*>(&call.material)}) {
    const PropertyValue* const value = block ? block->FindValue(uniform.id) : nullptr;
    // A value of another type than the default is passed over, not converted. A float given for a
    // vector leaves the search to go on to the next block.
    if (value && value->index() == uniform.fallback.index()) return *value;
  }
  return uniform.fallback;
}

const Texture& Program::TextureOf(const Uniform& sampler, const DrawCall& call) {
  // The draw's main texture wins over both blocks, even if they name one.
  if (call.mainTexture && sampler.id == kMainTexture) return *call.mainTexture;
  const Texture* const texture = std::get<Ref<Texture>>(ValueOf(sampler, call)).Get();
  // An empty reference samples as white, which leaves a colour multiplied by it unchanged.
  return texture ? *texture : Texture::White();
}

// GL leaves the result undefined when a draw reads the texture it writes to. Textures are compared
// by address, after the same choice that binding makes.
bool Program::Samples(const Texture& texture, const DrawCall& call) const {
  return std::ranges::any_of(
      _samplers, [&](const Uniform& sampler) { return &TextureOf(sampler, call) == &texture; });
}

void Program::CatchUpTextures(const DrawCall& call) const {
  for (const Uniform& sampler : _samplers) TextureOf(sampler, call).CatchUp();
}

void Program::Use(const DrawContext& context, const DrawCall& call) {
  glUseProgram(_program.Name());
  for (const auto& [location, set] : _builtIns) set(location, context, call);

  for (const Uniform& uniform : _values) {
    // The value holds one type at a time, so at most one of the three lines sets the uniform.
    const PropertyValue& value = ValueOf(uniform, call);
    if (const auto* number = std::get_if<float>(&value)) Set(uniform.location, *number);
    if (const auto* integer = std::get_if<int>(&value)) Set(uniform.location, *integer);
    if (const auto* vector = std::get_if<Vec4>(&value)) Set(uniform.location, *vector);
  }
  // Counts up in step with the units given to the samplers at construction, so the list must keep
  // its order.
  for (GLenum unit = GL_TEXTURE0; const Uniform& sampler : _samplers) {
    glActiveTexture(unit++);
    TextureOf(sampler, call).BindForSampling();
  }
}

}  // namespace miravo
