#include "host/graphics/Material.h"

#include <mutex>
#include <stdexcept>

namespace host {
namespace {

Color Over(const Color& src, const Color& dst) {
    const float a = src.a + dst.a * (1 - src.a);
    if (a <= 0) return Color::Clear();
    auto ch = [&](float s, float d) { return (s * src.a + d * dst.a * (1 - src.a)) / a; };
    return {ch(src.r, dst.r), ch(src.g, dst.g), ch(src.b, dst.b), a};
}

Color MainTimesTint(const Material& m, Vector2 uv) {
    const TexturePtr& main = m.mainTexture();
    const Color base = main ? main->Sample(uv) : Color::White();
    return base * m.color();
}

Color Grayscale(const Material& m, Vector2 uv) {
    const TexturePtr& main = m.mainTexture();
    const Color c = main ? main->Sample(uv) : Color::White();
    const float l = 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
    return Color(l, l, l, c.a) * m.color();
}

Color PaintAtUV(const Material& m, Vector2 uv) {
    const TexturePtr& main = m.mainTexture();
    const TexturePtr& paint = m.GetTexture("_PaintTex");
    Color out = main ? main->Sample(uv) : Color::Clear();
    if (!paint || !main || main->width() == 0 || main->height() == 0) return out;
    const Vector4 at = m.GetVector("_UVPosition");
    const float w = static_cast<float>(paint->width()) / static_cast<float>(main->width());
    const float h = static_cast<float>(paint->height()) / static_cast<float>(main->height());
    const float pu = (uv.x - at.x) / w + 0.5f;
    const float pv = (uv.y - at.y) / h + 0.5f;
    if (pu < 0 || pu >= 1 || pv < 0 || pv >= 1) return out;
    return Over(paint->Sample({pu, pv}), out);
}

struct Registry {
    std::mutex mutex;
    std::map<std::string, std::shared_ptr<const Shader>> shaders;
    Registry() {
        for (auto& s : {std::make_shared<const Shader>("UI/Default", MainTimesTint),
                        std::make_shared<const Shader>("UI/Grayscale", Grayscale),
                        std::make_shared<const Shader>("UI/PaintAtUV", PaintAtUV)})
            shaders[s->name()] = s;
    }
};

Registry& Shaders() {
    static Registry r;
    return r;
}

}  // namespace

std::shared_ptr<const Shader> Shader::Find(const std::string& name) {
    auto& r = Shaders();
    std::lock_guard lock(r.mutex);
    auto it = r.shaders.find(name);
    return it == r.shaders.end() ? nullptr : it->second;
}

void Shader::Register(std::shared_ptr<const Shader> shader) {
    if (!shader) throw std::invalid_argument("Shader::Register: shader is null");
    auto& r = Shaders();
    std::lock_guard lock(r.mutex);
    r.shaders[shader->name()] = std::move(shader);
}

Material::Material(std::shared_ptr<const Shader> shader) { SetShader(std::move(shader)); }

void Material::SetShader(std::shared_ptr<const Shader> shader) {
    if (!shader) throw std::invalid_argument("Material: shader is null");
    shader_ = std::move(shader);
}

const TexturePtr& Material::GetTexture(std::string_view property) const {
    static const TexturePtr none;
    auto it = textures_.find(property);
    return it == textures_.end() ? none : it->second;
}

Vector4 Material::GetVector(std::string_view property) const {
    auto it = vectors_.find(property);
    return it == vectors_.end() ? Vector4{} : it->second;
}

Color Material::GetColor(std::string_view property) const {
    auto it = colors_.find(property);
    if (it != colors_.end()) return it->second;
    return property == "_Color" ? Color::White() : Color::Clear();
}

float Material::GetFloat(std::string_view property) const {
    auto it = floats_.find(property);
    return it == floats_.end() ? 0.0f : it->second;
}

bool Material::HasProperty(std::string_view property) const {
    return textures_.find(property) != textures_.end() || vectors_.find(property) != vectors_.end() ||
           colors_.find(property) != colors_.end() || floats_.find(property) != floats_.end();
}

}  // namespace host
