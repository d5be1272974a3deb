/*
 * Turns JSON bytes into fonts, data assets and materials. Each parser first goes through
 * ParseObject, so it works on a document whose root is known to be an object, and then checks
 * every member it uses before taking its value. Content that breaks a rule ends in an
 * AssetFormatException naming the asset, and no partly filled asset is returned. The strings are
 * copied out, because the parsed document ends with the call.
 */
#include "host/assets/BuiltinAssets.h"

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>

#include <array>
#include <filesystem>
#include <system_error>

namespace host {
namespace {

// `name` and `kind` serve the error messages only. The length is handed to the parser, so `json`
// needs no closing NUL.
rapidjson::Document ParseObject(std::span<const std::uint8_t> json, const std::string& name, const char* kind) {
    rapidjson::Document doc;
    // Iterative parsing: a deeply nested file cannot exhaust the stack.
    doc.Parse<rapidjson::kParseIterativeFlag>(reinterpret_cast<const char*>(json.data()), json.size());
    if (doc.HasParseError()) {
        throw AssetFormatException(std::string("The ") + kind + " '" + name + "' is not JSON: " +
                                   rapidjson::GetParseError_En(doc.GetParseError()));
    }
    if (!doc.IsObject()) throw AssetFormatException(std::string("The ") + kind + " '" + name + "' is not an object");
    return doc;
}

// A missing member and one of another type fail alike. `where` opens the message and names the
// asset.
std::string Text(const rapidjson::Value& obj, const char* member, const std::string& where) {
    const auto it = obj.FindMember(member);
    if (it == obj.MemberEnd() || !it->value.IsString())
        throw AssetFormatException(where + ": \"" + member + "\" must be a string");
    // Built with the length, so a NUL escaped inside the JSON string does not cut the text short.
    return {it->value.GetString(), it->value.GetStringLength()};
}

// Whole numbers and fractions are both accepted, but the count is strict: [1, 0, 0] is refused,
// not completed with a fourth value.
std::array<float, 4> Four(const rapidjson::Value& v, const std::string& where) {
    if (!v.IsArray() || v.Size() != 4) throw AssetFormatException(where + " must be an array of four numbers");
    std::array<float, 4> out{};
    for (rapidjson::SizeType i = 0; i < 4; ++i) {
        if (!v[i].IsNumber()) throw AssetFormatException(where + " must be an array of four numbers");
        out[i] = static_cast<float>(v[i].GetDouble());
    }
    return out;
}

}  // namespace

bool Font::IsInstalled() const {
    std::error_code ec;
    // Asks the file system on each call, so the answer can change while the program runs; a file
    // system error counts as not installed.
    return !file_.empty() && std::filesystem::is_regular_file(file_, ec);
}

FontPtr Font::Parse(std::span<const std::uint8_t> json, const std::string& name) {
    const auto doc = ParseObject(json, name, "font");
    const std::string where = "The font '" + name + "'";
    int size = 0;
    // An absent "size" leaves 0, but one that is present must be valid: 36 is taken, while 36.0,
    // "36" and -1 fail the whole font. IsInt is tested first because GetInt may only be called on
    // an integer.
    if (const auto it = doc.FindMember("size"); it != doc.MemberEnd()) {
        if (!it->value.IsInt() || it->value.GetInt() < 0 || it->value.GetInt() > 4096)
            throw AssetFormatException(where + ": \"size\" must be a whole number from 0 to 4096");
        size = it->value.GetInt();
    }
    return std::make_shared<const Font>(name, Text(doc, "family", where), Text(doc, "file", where), size);
}

std::string DataAsset::Get(const std::string& field) const {
    const auto it = fields_.find(field);
    // A missing field and a field holding empty text look the same here; Has tells them apart.
    return it == fields_.end() ? std::string() : it->second;
}

DataAssetPtr DataAsset::Parse(std::span<const std::uint8_t> json, const std::string& name) {
    const auto doc = ParseObject(json, name, "data asset");
    std::map<std::string, std::string> fields;
    // The order of the tests matters: IsNumber is true for integers too, so they are taken first.
    // 42 becomes "42", while 0.5 goes through the double branch and becomes "0.500000". If a name
    // is repeated, the later member wins. A null, array or nested object refuses the whole asset.
    for (const auto& m : doc.GetObject()) {
        const std::string key(m.name.GetString(), m.name.GetStringLength());
        const auto& v = m.value;
        if (v.IsString()) {
            fields[key] = std::string(v.GetString(), v.GetStringLength());
        } else if (v.IsBool()) {
            fields[key] = v.GetBool() ? "true" : "false";
        } else if (v.IsInt64()) {
            fields[key] = std::to_string(v.GetInt64());
        } else if (v.IsNumber()) {
            fields[key] = std::to_string(v.GetDouble());
        } else {
            throw AssetFormatException("The data asset '" + name + "': field \"" + key +
                                       "\" must be a string, a number or a boolean");
        }
    }
    return std::make_shared<const DataAsset>(name, std::move(fields));
}

MaterialPtr ParseMaterial(std::span<const std::uint8_t> json, const std::string& name) {
    const auto doc = ParseObject(json, name, "material");
    const std::string where = "The material '" + name + "'";
    const std::string shaderName = Text(doc, "shader", where);
    // Looked up before the material is made, so an unknown shader name fails with a message
    // instead of giving a material without a shader.
    auto shader = Shader::Find(shaderName);
    if (!shader) throw AssetFormatException(where + ": no shader named '" + shaderName + "'");
    auto material = std::make_shared<Material>(std::move(shader));
    material->SetName(name);
    // Both groups are optional and share the same checks; only the setter differs.
    for (const char* group : {"colors", "vectors"}) {
        const auto it = doc.FindMember(group);
        if (it == doc.MemberEnd()) continue;
        if (!it->value.IsObject()) throw AssetFormatException(where + ": \"" + group + "\" must be an object");
        for (const auto& m : it->value.GetObject()) {
            const std::string property(m.name.GetString(), m.name.GetStringLength());
            // The numbers are passed on without a range check, so a colour part of 2 reaches the
            // material as 2.
            const auto v = Four(m.value, where + ": \"" + property + "\"");
            // The group's first letter tells them apart: "colors" goes to SetColor, "vectors" to
            // SetVector.
            if (group[0] == 'c') {
                material->SetColor(property, Color{v[0], v[1], v[2], v[3]});
            } else {
                material->SetVector(property, Vector4{v[0], v[1], v[2], v[3]});
            }
        }
    }
    return material;
}

}  // namespace host
