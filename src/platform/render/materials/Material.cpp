/*
 * Makes materials from JSON or from a shader's name, and keeps each one's values, keyword bits and
 * state in step with its shader. Reading builds the material from the shader's defaults first and
 * then lays the JSON's properties, keywords and state over them. A keyword bit means something
 * only beside the shader that numbered it, so a change of shader translates the bits by name,
 * while a copy takes shader and bits together.
 */
#include "platform/render/materials/Material.h"

#include "platform/core/base/Log.h"
#include "platform/core/loop/AppWide.h"

namespace miravo {
namespace {

struct SharedMaterials {
  std::map<std::string, Ref<Material>, std::less<>> byShader;
};

void ReadProperties(const JsonReader& json, Material& material) {
  const Shader& shader = *material.GetShader();
  json.ForEachMember([&](const std::string& name, const JsonReader& value) {
    if (const ShaderProperty* property = shader.FindProperty(name)) {
      // The declared type decides how the JSON is read, so the value is held as the type that the
      // shader declares.
      material.Set(name, property->Read(value));
    } else if (shader.Defaults().HasVector(name)) {
      // A texture's scale and offset is not a declared property but has a vector among the
      // defaults, so "_MainTex_ST" is accepted here.
      material.SetVector(name, ReadJson<Vec4>(value));
    } else {
      value.Fail(shader.Path() + " has no such property");
    }
  });
}

void ReadKeywords(const JsonReader& json, Material& material) {
  const Shader& shader = *material.GetShader();
  for (const std::string& keyword : ReadJson<std::vector<std::string>>(json)) {
    // `SetKeyword` ignores an undeclared name, so a misspelt one has to be caught here.
    if (!shader.KeywordBit(keyword)) json.Fail(shader.Path() + " has no keyword " + keyword);
    material.SetKeyword(keyword, true);
  }
}

Ref<Material> Read(const JsonReader& json) {
  // What the other keys may hold depends on the shader, so they are read once that is known.
  std::string shaderName = "Lit";
  FieldList fields;
  fields("shader", shaderName);
  fields.Allow({"properties", "keywords", "state"});
  fields.Read(json);

  // The JSON's own library is searched before the built-in resources, so its shader wins where
  // both have the name.
  const Ref<Shader> shader = Shader::Find(shaderName, &FileReferences::LibraryOf(json));
  if (!shader) {
    throw InvalidDataError(Format("{0}: there is no shader '{1}'", json.Place(), shaderName));
  }
  const auto material = Make<Material>(shader);
  if (const auto properties = json.Member("properties")) ReadProperties(*properties, *material);
  if (const auto keywords = json.Member("keywords")) ReadKeywords(*keywords, *material);
  if (const auto changes = json.Member("state")) ReadJson(*changes, material->state);
  return material;
}

}  // namespace

Ref<Material> Material::Load(const AssetFile& file) { return file.ReadAsset(Read); }

Ref<Material> Material::ReadInPlace(const JsonReader& json) {
  // A mistake in the JSON itself goes on to the caller. `Shader::Load` turns a `JsonError` from
  // its header into an `InvalidDataError`, so a bad shader ends in the second handler instead.
  try {
    return Read(json);
  } catch (const JsonError&) {
    throw;
  } catch (const InvalidDataError& badShader) {
    Log::Error(badShader.what());
    return nullptr;
  }
}

Ref<Material> Material::Create(std::string_view shaderName) {
  if (auto shader = Shader::Find(shaderName)) return Make<Material>(std::move(shader));
  throw FileNotFoundError(Format("There is no shader at 'Shaders/{0}.shader'.", shaderName));
}

const Material& Material::Shared(std::string_view shaderName) {
  auto& materials = AppWide<SharedMaterials>().byShader;
  auto found = materials.find(shaderName);
  // `Create` runs before the insertion, so a name that throws leaves no entry behind.
  if (found == materials.end()) found = materials.emplace(shaderName, Create(shaderName)).first;
  return *found->second;
}

Material::Material(Ref<Shader> shader) { SetShader(std::move(shader)); }

void Material::SetShader(Ref<Shader> shader) {
  if (!shader) throw ArgumentNullError("A material needs a shader.");
  // Setting the same shader again must not reset a state or values that were changed since.
  if (shader == _shader) return;

  PropertyBlock values = shader->Defaults();
  for (const ShaderProperty& property : shader->Properties()) {
    // The scale and offset has an id of its own and would fall back to the default if only the
    // texture were carried over.
    for (const PropertyId id : {property.id, property.id.ScaleAndOffset()}) {
      if (const PropertyValue* kept = FindValue(id)) values.Set(id, *kept);
    }
  }
  KeywordSet keywords = 0;
  for (const std::string& keyword : shader->Keywords()) {
    // A keyword's bit can differ between shaders: one declared first in the old and second in the
    // new goes from 1 to 2. `IsKeywordEnabled` still asks the old shader here.
    if (_shader && IsKeywordEnabled(keyword)) keywords |= shader->KeywordBit(keyword);
  }

  // Nothing is replaced before this point, because the loops above read the old values, bits and
  // shader. `_shader` comes last, as moving from `shader` empties it.
  PropertyBlock::operator=(std::move(values));
  _keywords = keywords;
  state = shader->State();
  _shader = std::move(shader);
}

Ref<Material> Material::Copy() const {
  // The constructor fills in the shader's defaults, all of which `CopyFrom` then replaces.
  const auto copy = Make<Material>(_shader);
  copy->CopyFrom(*this);
  return copy;
}

void Material::CopyFrom(const Material& other) {
  PropertyBlock::operator=(other);
  _shader = other._shader;
  _keywords = other._keywords;
  state = other.state;
}

void Material::SetKeyword(std::string_view keyword, bool isEnabled) {
  const KeywordSet bit = _shader->KeywordBit(keyword);
  // An undeclared keyword has the bit 0, which changes nothing in either case.
  _keywords = isEnabled ? _keywords | bit : _keywords & ~bit;
}

bool Material::IsKeywordEnabled(std::string_view keyword) const {
  return (_keywords & _shader->KeywordBit(keyword)) != 0;
}

}  // namespace miravo
