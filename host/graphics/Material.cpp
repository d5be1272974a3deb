#include "host/graphics/Material.h"

#include <algorithm>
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

// The block forms of the built-in shaders. Each reads the material once, samples with
// per-column taps and works at 8.8 precision; a tint outside 0..1 is left to the per-pixel
// function, which does not clamp it before the product.

// "_Color" as fractions, or false when a channel lies outside 0..1.
bool TintOf(const Material& m, std::uint32_t out[4]) {
    const Color c = m.color();
    return ToFraction(c.r, out[0]) && ToFraction(c.g, out[1]) && ToFraction(c.b, out[2]) && ToFraction(c.a, out[3]);
}

class PerPixelRows : public ShadeRows {
public:
    PerPixelRows(const Shader& shader, const Material& m, std::span<const float> u)
        : shader_(shader), material_(m), u_(u.begin(), u.end()) {}
    void Row(float v, Pixel16* out) override {
        for (size_t i = 0; i < u_.size(); ++i) out[i] = ToPixel16(shader_.Shade(material_, {u_[i], v}));
    }

private:
    const Shader& shader_;
    const Material& material_;
    std::vector<float> u_;
};

class DefaultRows : public ShadeRows {
public:
    DefaultRows(TexturePtr main, std::span<const float> u, const std::uint32_t tint[4], bool gray)
        : main_(std::move(main)), columns_(u.size()), gray_(gray) {
        std::copy(tint, tint + 4, tint_);
        if (main_) sampler_ = sampling::BlockSampler(*main_, u);
    }
    void Row(float v, Pixel16* out) override {
        if (!main_) {
            // White × tint.
            const Pixel16 c = Scale(Pixel16{kPixelOne, kPixelOne, kPixelOne, kPixelOne}, tint_);
            std::fill(out, out + columns_, c);
            return;
        }
        sampler_.Row(v, out);
        for (size_t i = 0; i < columns_; ++i) {
            Pixel16 p = out[i];
            if (gray_) {
                // 0.299, 0.587 and 0.114 as 16-bit fractions that add up to one.
                const std::uint32_t l = (19595 * p.r + 38470 * p.g + 7471 * p.b + 32768) >> 16;
                p = {l, l, l, p.a};
            }
            out[i] = Scale(p, tint_);
        }
    }

private:
    TexturePtr main_;
    size_t columns_;
    bool gray_;
    std::uint32_t tint_[4] = {};
    sampling::BlockSampler sampler_;
};

std::unique_ptr<ShadeRows> DefaultBlock(const Material& m, std::span<const float> u, bool gray) {
    std::uint32_t tint[4];
    if (!TintOf(m, tint)) return nullptr;
    // Without a main texture the grayscale shader shades white, as the default one does.
    return std::make_unique<DefaultRows>(m.mainTexture(), u, tint, gray);
}

class PaintRows : public ShadeRows {
public:
    PaintRows(const Material& m, std::span<const float> u) : main_(m.mainTexture()), columns_(u.size()) {
        if (!main_) return;
        sampler_ = sampling::BlockSampler(*main_, u);
        paint_ = m.GetTexture("_PaintTex");
        if (!paint_ || main_->width() == 0 || main_->height() == 0) {
            paint_.reset();
            return;
        }
        at_ = m.GetVector("_UVPosition");
        w_ = static_cast<float>(paint_->width()) / static_cast<float>(main_->width());
        h_ = static_cast<float>(paint_->height()) / static_cast<float>(main_->height());
        // The columns the paint covers: a run, since u grows from column to column.
        std::vector<float> pu;
        for (size_t i = 0; i < u.size(); ++i) {
            const float p = (u[i] - at_.x) / w_ + 0.5f;
            const bool inside = p >= 0 && p < 1;
            if (inside && pu.empty()) first_ = i;
            if (inside) pu.push_back(p);
            if (!inside && !pu.empty()) break;
        }
        paintSampler_ = sampling::BlockSampler(*paint_, pu);
        paintRow_.resize(pu.size());
    }
    void Row(float v, Pixel16* out) override {
        if (!main_) {
            std::fill(out, out + columns_, Pixel16{});
            return;
        }
        sampler_.Row(v, out);
        if (!paint_ || paintRow_.empty()) return;
        const float pv = (v - at_.y) / h_ + 0.5f;
        if (!(pv >= 0 && pv < 1)) return;
        paintSampler_.Row(pv, paintRow_.data());
        Pixel16* o = out + first_;
        for (size_t i = 0; i < paintRow_.size(); ++i) o[i] = Over(paintRow_[i], o[i]);
    }

private:
    TexturePtr main_;
    TexturePtr paint_;
    size_t columns_;
    size_t first_ = 0;
    Vector4 at_;
    float w_ = 1;
    float h_ = 1;
    sampling::BlockSampler sampler_;
    sampling::BlockSampler paintSampler_;
    std::vector<Pixel16> paintRow_;
};

struct Registry {
    std::mutex mutex;
    std::map<std::string, std::shared_ptr<const Shader>> shaders;
    Registry() {
        auto gray = [](const Material& m, std::span<const float> u) { return DefaultBlock(m, u, true); };
        auto plain = [](const Material& m, std::span<const float> u) { return DefaultBlock(m, u, false); };
        auto paint = [](const Material& m, std::span<const float> u) -> std::unique_ptr<ShadeRows> {
            return std::make_unique<PaintRows>(m, u);
        };
        for (auto& s : {std::make_shared<const Shader>("UI/Default", MainTimesTint, plain),
                        std::make_shared<const Shader>("UI/Grayscale", Grayscale, gray),
                        std::make_shared<const Shader>("UI/PaintAtUV", PaintAtUV, paint)})
            shaders[s->name()] = s;
    }
};

Registry& Shaders() {
    static Registry r;
    return r;
}

}  // namespace

std::unique_ptr<ShadeRows> Shader::PrepareRows(const Material& m, std::span<const float> u) const {
    if (block_)
        if (auto rows = block_(m, u)) return rows;
    return std::make_unique<PerPixelRows>(*this, m, u);
}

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
