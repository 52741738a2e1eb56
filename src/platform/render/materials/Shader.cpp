/*
 * Splits a shader file into a JSON header and GLSL sections, and compiles a program from them for
 * each set of keywords that is asked for. `Load` gathers the text with its includes pasted in,
 * then `ReadHeader` fills the properties, defaults, keywords and state. `ProgramFor` puts
 * generated defines and uniforms before the shared code and remembers the outcome, even a failure.
 */
#include "platform/render/materials/Shader.h"

#include "platform/core/base/OrderedMap.h"
#include "platform/render/gl/Program.h"
#include "platform/scene/assets/FolderAssets.h"

namespace miravo {
namespace {

// A `KeywordSet` has 32 bits, and `KeywordBit` shifts by a keyword's position, so a 33rd would
// have no bit.
constexpr size_t kMaxKeywords = 32;

/// One entry of a header's "properties".
struct Declaration {
  PropertyType type = PropertyType::Float;
  PropertyValue initial;
};

// Its result also decides which alternative of `PropertyValue` holds the type, and so the GLSL
// type and the way JSON is read. Range shares `float` with Float.
PropertyValue ZeroOf(PropertyType type) {
  switch (type) {
    case PropertyType::Color:
    case PropertyType::Vector:
      return Vec4();
    case PropertyType::Texture:
      return Ref<Texture>();
    case PropertyType::Int:
      return 0;
    default:
      return 0.0f;
  }
}

/// In the order of `PropertyValue`.
constexpr std::array kGlslTypes{"float", "int", "vec4", "sampler2D"};

/// The code of `#include "NAME"`, from the shader's own library or else the built-in resources.
std::string Included(std::string_view directive, const AssetFile& shader) {
  // `#include "Noise.glsl"` splits into three pieces, with the name in the middle. Any other
  // number of quotes leaves the path without a name.
  const auto pieces = Split(directive, '"');
  const std::string path = Format("Shaders/{0}", pieces.size() == 3 ? pieces[1] : "");
  auto code = shader.library.ReadFile(path);
  if (!code) code = Resources().ReadFile(path);
  if (!code) {
    throw InvalidDataError(Format("{0}: there is no file for {1}", shader.path, directive));
  }
  // Pasted as it stands: an `#include` within this code is not expanded.
  return *code;
}

}  // namespace

template <>
struct Codec<Declaration> {
  static void Read(const JsonReader& json, Declaration& declaration) {
    FieldList fields;
    fields("type", declaration.type);
    fields.Allow({"default"});
    fields.Read(json);
    // The type must be known before the default can be read.
    const auto given = json.Member("default");
    declaration.initial =
        given ? ShaderProperty{.type = declaration.type}.Read(*given) : ZeroOf(declaration.type);
  }
  static void Write(JsonWriter, const Declaration&) {
    throw NotSupportedError("Shaders are written by hand.");
  }
};

PropertyValue ShaderProperty::Read(const JsonReader& json) const {
  // Colors and vectors are both held as a `Vec4`, so only the type tells that this JSON is a
  // colour.
  if (type == PropertyType::Color) return ReadJson<Color>(json).ToVec4();
  PropertyValue value = ZeroOf(type);
  // The zero value has already chosen the alternative, so the visitor reads with the right type.
  std::visit([&](auto& held) { ReadJson(json, held); }, value);
  return value;
}

Ref<Shader> Shader::Load(const AssetFile& file) {
  const auto shader = Make<Shader>();
  std::string header;
  const std::map<std::string_view, std::string*> sections{{"#shared", &shader->_sharedCode},
                                                          {"#vertex", &shader->_vertexCode},
                                                          {"#fragment", &shader->_fragmentCode}};
  // Whatever comes before the first marker is the header.
  std::string* section = &header;
  for (int next = 2; const std::string_view line : Split(file.bytes, '\n')) {
    // So that the compiler counts lines as the file does.
    const std::string renumber = Format("#line {0}\n", next++);
    if (const auto begun = sections.find(Trim(line)); begun != sections.end()) {
      section = begun->second;
      *section += renumber;
    } else if (line.starts_with("#include")) {
      *section += Included(Trim(line), file) + "\n" + renumber;
    } else {
      section->append(line).push_back('\n');
    }
  }
  if (shader->_fragmentCode.empty()) {
    throw InvalidDataError(file.path + " has no #fragment section");
  }

  try {
    shader->ReadHeader({file.path, header, file.library});
  } catch (const JsonError& error) {
    // A bad shader is a corrupt asset, which does not keep its template from loading.
    throw InvalidDataError(error.what());
  }
  return shader;
}

Ref<Shader> Shader::Find(std::string_view name, AssetLibrary* library) {
  const std::string path = Format("Shaders/{0}.shader", name);
  const Ref<Shader> own = library ? library->Find<Shader>(path) : nullptr;
  return own ? own : Resources().Find<Shader>(path);
}

// The constructor and destructor are defined here because destroying the programs needs the whole
// `Program` type, which the header only declares.
Shader::Shader() = default;

Shader::~Shader() = default;

void Shader::ReadHeader(const AssetFile& header) {
  OrderedMap<std::string, Declaration> declarations;
  FieldList fields;
  fields("properties", declarations);
  fields("keywords", _keywords);
  fields("state", _state);
  header.ReadFields(fields);
  if (_keywords.size() > kMaxKeywords) {
    throw InvalidDataError(header.path + " has too many keywords");
  }

  for (const auto& [name, declaration] : declarations) {
    const PropertyId id = name;
    _properties.push_back({name, id, declaration.type});
    _defaults.Set(id, declaration.initial);
    if (declaration.type == PropertyType::Texture) {
      // Scale 1 and offset 0 leave texture coordinates as they are.
      _defaults.SetVector(id.ScaleAndOffset(), {1, 1, 0, 0});
    }
  }
}

const ShaderProperty* Shader::FindProperty(PropertyId id) const {
  const auto property = std::ranges::find(_properties, id, &ShaderProperty::id);
  return property == _properties.end() ? nullptr : &*property;
}

KeywordSet Shader::KeywordBit(std::string_view keyword) const {
  const auto found = std::ranges::find(_keywords, keyword);
  // The first keyword gets 1, the second 2, the third 4.
  return found == _keywords.end() ? 0 : 1u << (found - _keywords.begin());
}

Program* Shader::ProgramFor(KeywordSet keywords) const {
  // The entry is inserted empty and stays null if compiling fails. Later calls then return that
  // null at once, without compiling or logging again.
  const auto [entry, isNew] = _programs.try_emplace(keywords);
  if (!isNew) return entry->second.get();
  try {
    // The declarations go first, so that the shared code and both stages can use them.
    entry->second = std::make_unique<Program>(
        *this, Program::Source{Declarations(keywords) + _sharedCode, _vertexCode, _fragmentCode});
  } catch (const InvalidDataError& error) {
    Log::Error(Format("{0} does not compile: {1}", Path(), error.what()));
  }
  return entry->second.get();
}

std::string Shader::Declarations(KeywordSet keywords) const {
  std::string code;
  for (const std::string& keyword : _keywords) {
    if (keywords & KeywordBit(keyword)) code += Format("#define {0} 1\n", keyword);
  }
  for (const ShaderProperty& property : _properties) {
    // The value's index picks the name: a Range is held as a `float`, index 0, and becomes
    // "uniform float".
    code += Format("uniform {0} {1};\n", kGlslTypes[ZeroOf(property.type).index()], property.name);
    if (property.type == PropertyType::Texture) {
      code += Format("uniform vec4 {0}_ST;\n", property.name);
    }
  }
  // `HasTexture` is true for a declared texture even when its default is null. Shader code can use
  // `MAIN_UV` either way, as it passes the coordinates through where there is no main texture.
  return code + (_defaults.HasTexture(kMainTexture)
                     ? "#define MAIN_UV(uv) ((uv) * _MainTex_ST.xy + _MainTex_ST.zw)\n"
                     : "#define MAIN_UV(uv) (uv)\n");
}

}  // namespace miravo
