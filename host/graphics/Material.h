// Materials and the CPU shaders that draw them. A shader is defined by a per-pixel function
// of the material's properties and the texture coordinate, so that compositing (the photo,
// the grayscale view) runs for real on the host and its output pixels can be checked. The
// built-in shaders also shade whole blocks of pixels at once, with the material read once
// and fixed-point sampling; those agree with the per-pixel function to within one step per
// channel.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "host/graphics/Math.h"
#include "host/graphics/Sampling.h"
#include "host/graphics/Texture2D.h"

namespace host {

class Material;

// A material made ready for one block of target pixels (its properties read, the texel taps
// of every column worked out), then shaded a row at a time.
class ShadeRows {
public:
    virtual ~ShadeRows() = default;
    // Fills `out`, one entry per column of the block, for the row of pixel centres at v.
    virtual void Row(float v, Pixel16* out) = 0;
};

class Shader {
public:
    using Fragment = std::function<Color(const Material&, Vector2 uv)>;
    // Prepares a block whose columns' pixel centres lie at the normalised coordinates `u`;
    // may answer null for a material it does not handle (the per-pixel function then does).
    // The material must outlive the answer.
    using Block = std::function<std::unique_ptr<ShadeRows>(const Material&, std::span<const float> u)>;

    Shader(std::string name, Fragment fragment, Block block = {})
        : name_(std::move(name)), fragment_(std::move(fragment)), block_(std::move(block)) {}
    const std::string& name() const { return name_; }
    Color Shade(const Material& m, Vector2 uv) const { return fragment_(m, uv); }
    bool HasBlock() const { return static_cast<bool>(block_); }
    // The block path when there is one and it takes the material; otherwise rows made by the
    // per-pixel function.
    std::unique_ptr<ShadeRows> PrepareRows(const Material& m, std::span<const float> u) const;

    // Built-in shaders: "UI/Default" (main texture × "_Color"), "UI/Grayscale" (luminance of
    // the main texture × "_Color"), "UI/PaintAtUV" ("_PaintTex" laid over "_MainTex" at its
    // own pixel size, centred on "_UVPosition".xy), plus any registered ones.
    static std::shared_ptr<const Shader> Find(const std::string& name);
    static void Register(std::shared_ptr<const Shader> shader);

private:
    std::string name_;
    Fragment fragment_;
    Block block_;
};

class Material {
public:
    explicit Material(std::shared_ptr<const Shader> shader);
    // A copy with the same shader and properties (the engine's `new Material(other)`).
    Material(const Material&) = default;
    Material& operator=(const Material&) = default;

    const std::shared_ptr<const Shader>& shader() const { return shader_; }
    void SetShader(std::shared_ptr<const Shader> shader);
    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    void SetTexture(const std::string& property, TexturePtr texture) { textures_[property] = std::move(texture); }
    const TexturePtr& GetTexture(std::string_view property) const;
    void SetVector(const std::string& property, Vector4 v) { vectors_[property] = v; }
    Vector4 GetVector(std::string_view property) const;
    void SetColor(const std::string& property, Color c) { colors_[property] = c; }
    // "_Color" answers white when unset, every other colour clear.
    Color GetColor(std::string_view property) const;
    void SetFloat(const std::string& property, float f) { floats_[property] = f; }
    float GetFloat(std::string_view property) const;
    bool HasProperty(std::string_view property) const;

    const TexturePtr& mainTexture() const { return GetTexture("_MainTex"); }
    void SetMainTexture(TexturePtr t) { SetTexture("_MainTex", std::move(t)); }
    Color color() const { return GetColor("_Color"); }
    void SetColor(Color c) { SetColor("_Color", c); }

    Color Shade(Vector2 uv) const { return shader_->Shade(*this, uv); }

private:
    std::shared_ptr<const Shader> shader_;
    std::string name_;
    std::map<std::string, TexturePtr, std::less<>> textures_;
    std::map<std::string, Vector4, std::less<>> vectors_;
    std::map<std::string, Color, std::less<>> colors_;
    std::map<std::string, float, std::less<>> floats_;
};

using MaterialPtr = std::shared_ptr<Material>;

}  // namespace host
