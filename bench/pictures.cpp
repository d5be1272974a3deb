// The picture path at the sizes the game uses, each figure beside a plain version of the
// same work written in this file: the photo's off-screen composition against a plain
// fixed-point two-texture composite, a sprite draw and a full-screen capture against a
// plain integer alpha blend of the same pixels, PNG encoding against a bare libpng encode
// at the same settings, and a frame with a finger down on a 2000-widget screen against the
// same frame with no finger. Prints the ratios at the end.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "BenchSupport.h"
#include "host/engine/Engine.h"
#include "host/engine/GameObject.h"
#include "host/graphics/Graphics.h"
#include "host/graphics/ImageConversion.h"
#include "host/graphics/Material.h"
#include "host/input/Input.h"
#include "host/screen/Screen.h"
#include "host/ui/Canvas.h"
#include "host/ui/EventSystem.h"
#include "host/ui/Graphic.h"
#include "host/ui/RectTransform.h"
#include "host/ui/ScreenCapture.h"

namespace {

using host::Color32;

// A photo-like picture: opaque, or soft at the edges with a dithered alpha.
host::TexturePtr Photo(int w, int h, unsigned seed, bool soft = false) {
    return bench::NoisyPicture(w, h, seed,
                               soft ? bench::PictureAlpha::SoftEdgesDithered : bench::PictureAlpha::Opaque);
}

// ---- The plain versions --------------------------------------------------------------

inline std::uint8_t Mix(std::uint32_t s, std::uint32_t d, std::uint32_t a) {
    return static_cast<std::uint8_t>((s * a + d * (255 - a) + 127) / 255);
}

// `src` (w × h) over `dst` at (x, y), every pixel blended; `dst` opaque.
void PlainBlend(host::Texture2D& dst, const host::Texture2D& src, int x, int y) {
    for (int row = 0; row < src.height(); ++row) {
        const Color32* s = src.Row(row);
        Color32* d = dst.Row(y + row) + x;
        for (int i = 0; i < src.width(); ++i) {
            const std::uint32_t a = s[i].a;
            d[i] = {Mix(s[i].r, d[i].r, a), Mix(s[i].g, d[i].g, a), Mix(s[i].b, d[i].b, a), 255};
        }
    }
}

// Bilinear with 8-bit weights, position stepped in 16.16 fixed point, edges clamped.
Color32 PlainSample(const host::Texture2D& t, int fx, int fy) {
    const int x0 = fx >> 16, y0 = fy >> 16;
    const std::uint32_t wx = (static_cast<std::uint32_t>(fx) >> 8) & 255,
                        wy = (static_cast<std::uint32_t>(fy) >> 8) & 255;
    const int xa = std::clamp(x0, 0, t.width() - 1), xb = std::clamp(x0 + 1, 0, t.width() - 1);
    const int ya = std::clamp(y0, 0, t.height() - 1), yb = std::clamp(y0 + 1, 0, t.height() - 1);
    const Color32 a = t.Row(ya)[xa], b = t.Row(ya)[xb], c = t.Row(yb)[xa], d = t.Row(yb)[xb];
    auto ch = [&](std::uint32_t p, std::uint32_t q, std::uint32_t r, std::uint32_t s) {
        const std::uint32_t lo = p * (256 - wx) + q * wx, hi = r * (256 - wx) + s * wx;
        return static_cast<std::uint8_t>((lo * (256 - wy) + hi * wy + 32768) >> 16);
    };
    return {ch(a.r, b.r, c.r, d.r), ch(a.g, b.g, c.g, d.g), ch(a.b, b.b, c.b, d.b), ch(a.a, b.a, c.a, d.a)};
}

// The photo composite written plainly: main texture scaled to the target, the paint laid
// over it at its own pixel size, centred on (cu, cv).
void PlainComposite(host::Texture2D& out, const host::Texture2D& main, const host::Texture2D& paint, float cu,
                    float cv) {
    const int w = out.width(), h = out.height();
    const int dx = static_cast<int>(65536.0 * main.width() / w),
              dy = static_cast<int>(65536.0 * main.height() / h);
    const double pw = static_cast<double>(paint.width()) / main.width(),
                 ph = static_cast<double>(paint.height()) / main.height();
    // Paint position: ((u - cu) / pw + 0.5) × paint size, stepped the same way.
    const int pdx = static_cast<int>(65536.0 * paint.width() / (w * pw)),
              pdy = static_cast<int>(65536.0 * paint.height() / (h * ph));
    const int px0 = static_cast<int>(65536.0 * (((0.5 / w - cu) / pw + 0.5) * paint.width() - 0.5));
    const int py0 = static_cast<int>(65536.0 * (((0.5 / h - cv) / ph + 0.5) * paint.height() - 0.5));
    int fy = dy / 2 - 32768, py = py0;
    for (int y = 0; y < h; ++y, fy += dy, py += pdy) {
        Color32* row = out.Row(y);
        const bool rowInside = py >= -32768 && py < (paint.height() << 16) - 32768;
        int fx = dx / 2 - 32768, px = px0;
        for (int x = 0; x < w; ++x, fx += dx, px += pdx) {
            Color32 m = PlainSample(main, fx, fy);
            if (rowInside && px >= -32768 && px < (paint.width() << 16) - 32768) {
                const Color32 p = PlainSample(paint, px, py);
                m = {Mix(p.r, m.r, p.a), Mix(p.g, m.g, p.a), Mix(p.b, m.b, p.a), 255};
            }
            row[x] = m;
        }
    }
}

// ---- The photo composite -----------------------------------------------------------------

struct PhotoInputs {
    host::TexturePtr main = Photo(1024, 768, 1);
    host::TexturePtr paint = Photo(400, 400, 2, true);
};
const PhotoInputs& Inputs() {
    static const PhotoInputs inputs;
    return inputs;
}

void BM_PhotoComposite512(benchmark::State& state) {
    host::Material m(host::Shader::Find("UI/PaintAtUV"));
    m.SetMainTexture(Inputs().main);
    m.SetTexture("_PaintTex", Inputs().paint);
    m.SetVector("_UVPosition", {0.5f, 0.424f, 0, 0});
    host::RenderTexture target(512, 512);
    for (auto _ : state) {
        host::Graphics::Blit(m, target);
        benchmark::DoNotOptimize(target.colorBuffer().Row(0));
    }
    state.SetItemsProcessed(state.iterations() * 512 * 512);
}
BENCHMARK(BM_PhotoComposite512)->Unit(benchmark::kMillisecond);

void BM_PhotoComposite512_Plain(benchmark::State& state) {
    host::Texture2D out(512, 512);
    for (auto _ : state) {
        PlainComposite(out, *Inputs().main, *Inputs().paint, 0.5f, 0.424f);
        benchmark::DoNotOptimize(out.Row(0));
    }
    state.SetItemsProcessed(state.iterations() * 512 * 512);
}
BENCHMARK(BM_PhotoComposite512_Plain)->Unit(benchmark::kMillisecond);

// ---- A sprite draw -------------------------------------------------------------------------

void BM_DrawSprite512(benchmark::State& state) {
    const auto sprite = host::Sprite::FromTexture(Photo(512, 512, 3, true));
    const host::Texture2D backdrop(*Photo(512, 512, 4));
    host::Texture2D target = backdrop;
    for (auto _ : state) {
        state.PauseTiming();
        target = backdrop;
        state.ResumeTiming();
        host::Graphics::DrawSprite(target, host::Rect(0, 0, 512, 512), sprite.get(), host::Color::White());
        benchmark::DoNotOptimize(target.Row(0));
    }
}
BENCHMARK(BM_DrawSprite512)->Unit(benchmark::kMillisecond);

void BM_DrawSprite512_Plain(benchmark::State& state) {
    const auto picture = Photo(512, 512, 3, true);
    const host::Texture2D backdrop(*Photo(512, 512, 4));
    host::Texture2D target = backdrop;
    for (auto _ : state) {
        state.PauseTiming();
        target = backdrop;
        state.ResumeTiming();
        PlainBlend(target, *picture, 0, 0);
        benchmark::DoNotOptimize(target.Row(0));
    }
}
BENCHMARK(BM_DrawSprite512_Plain)->Unit(benchmark::kMillisecond);

// ---- A full-screen capture -----------------------------------------------------------------

// A portrait screen: a full-screen photo behind 48 soft-edged cards at their own size.
struct Card {
    host::TexturePtr picture;
    int x, y;
};
struct CaptureScreen {
    host::TexturePtr background = Photo(1080, 1920, 5);
    std::vector<Card> cards;
    CaptureScreen() {
        for (int i = 0; i < 48; ++i)
            cards.push_back({Photo(300, 160, 10 + static_cast<unsigned>(i), true), 30 + (i % 3) * 350,
                             40 + (i / 3) * 115});
    }
};
const CaptureScreen& Capture() {
    static const CaptureScreen screen;
    return screen;
}

void BM_Capture1080x1920(benchmark::State& state) {
    host::Engine::ResetForTests();
    host::Screen::SetResolution(1080, 1920);
    auto canvas = host::GameObject::Create("Canvas");
    canvas->AddComponent<host::Canvas>();
    const CaptureScreen& screen = Capture();
    host::CreateAt(canvas, "Background", host::Rect(0, 0, 1080, 1920))
        ->AddComponent<host::Image>()
        ->SetSprite(host::Sprite::FromTexture(screen.background));
    for (const Card& c : screen.cards) {
        auto image = host::CreateAt(canvas, "Card",
                                    host::Rect(static_cast<float>(c.x), static_cast<float>(c.y), 300, 160))
                         ->AddComponent<host::Image>();
        image->SetSprite(host::Sprite::FromTexture(c.picture));
    }
    for (auto _ : state) benchmark::DoNotOptimize(host::ScreenCapture::CaptureScreenshotAsTexture());
    host::Engine::ResetForTests();
    host::Screen::ResetForTests();
}
BENCHMARK(BM_Capture1080x1920)->Unit(benchmark::kMillisecond);

void BM_Capture1080x1920_Plain(benchmark::State& state) {
    const CaptureScreen& screen = Capture();
    for (auto _ : state) {
        auto shot = std::make_shared<host::Texture2D>(1080, 1920, Color32{0, 0, 0, 255});
        PlainBlend(*shot, *screen.background, 0, 0);
        for (const Card& c : screen.cards) PlainBlend(*shot, *c.picture, c.x, c.y);
        benchmark::DoNotOptimize(shot);
    }
}
BENCHMARK(BM_Capture1080x1920_Plain)->Unit(benchmark::kMillisecond);

// ---- PNG -------------------------------------------------------------------------------

// A 512 x 384 photo encoded by `encode` each iteration, the file's size as a counter.
template <class Encode>
void EncodePng512x384(benchmark::State& state, Encode encode) {
    const auto tex = Photo(512, 384, 6);
    size_t bytes = 0;
    for (auto _ : state) {
        const auto png = encode(*tex);
        bytes = png.size();
        benchmark::DoNotOptimize(png.data());
    }
    state.counters["KB"] = static_cast<double>(bytes) / 1024;
}

void BM_EncodePng512x384(benchmark::State& state) {
    EncodePng512x384(state, [](const host::Texture2D& t) { return host::ImageConversion::EncodeToPNG(t); });
}
BENCHMARK(BM_EncodePng512x384)->Unit(benchmark::kMillisecond);

// libpng alone at the same settings, every row handed over as it is stored.
void BM_EncodePng512x384_BareLibpng(benchmark::State& state) {
    EncodePng512x384(state, [](const host::Texture2D& t) { return bench::BareEncodePng(t, 0, t.height()); });
}
BENCHMARK(BM_EncodePng512x384_BareLibpng)->Unit(benchmark::kMillisecond);

void BM_EncodePng1080x1920(benchmark::State& state) {
    const auto tex = Photo(1080, 1920, 7);
    for (auto _ : state) benchmark::DoNotOptimize(host::ImageConversion::EncodeToPNG(*tex));
}
BENCHMARK(BM_EncodePng1080x1920)->Unit(benchmark::kMillisecond);

void BM_DecodePng512x384(benchmark::State& state) {
    const auto png = host::ImageConversion::EncodeToPNG(*Photo(512, 384, 6));
    host::Texture2D out(1, 1);
    for (auto _ : state) benchmark::DoNotOptimize(host::ImageConversion::LoadImage(out, png));
}
BENCHMARK(BM_DecodePng512x384)->Unit(benchmark::kMillisecond);

// ---- Frames on a busy screen ---------------------------------------------------------------

// A fresh engine and input on a portrait screen, with one canvas.
host::Ref<host::GameObject> PortraitCanvas() {
    host::Engine::ResetForTests();
    host::Input::ResetForTests();
    host::Screen::SetResolution(1080, 1920);
    auto canvas = host::GameObject::Create("Canvas");
    canvas->AddComponent<host::Canvas>();
    return canvas;
}

// 20 panels of 10 rows of 10 images: 2000 widgets, four levels under the canvas.
void BuildBusyScreen() {
    auto canvas = PortraitCanvas();
    for (int p = 0; p < 20; ++p) {
        auto panel = host::CreateAt(
            canvas, "Panel",
            host::Rect(static_cast<float>((p % 2) * 540), static_cast<float>((p / 2) * 190), 540, 190));
        panel->AddComponent<host::Image>();
        for (int r = 0; r < 10; ++r) {
            auto row = host::CreateAt(panel, "Row", host::Rect(0, static_cast<float>(r * 19), 540, 19));
            for (int i = 0; i < 10; ++i)
                host::CreateAt(row, "Cell", host::Rect(static_cast<float>(i * 54), 0, 54, 19))
                    ->AddComponent<host::Image>();
        }
    }
    host::Engine::Instance().Run(2);
}

// The busy screen with one panel sliding every frame (a scroll, a tween): each frame's
// layout change sets aside the kept placements of the panel's own subtree (the rest of the
// screen keeps its own) and sets the panel's widgets loose in the raycast's cells.
class Slide : public host::Component {
public:
    void Update() override {
        step_ = (step_ + 1) % 100;
        host::RectTransform::Of(gameObject())->SetAnchoredPosition({static_cast<float>(step_), 0});
    }

private:
    int step_ = 0;
};

// The first panel (a hundred and one widgets) slides, as a list does while scrolled.
void BuildSlidingScreen() {
    BuildBusyScreen();
    host::GameObject::Find("Panel")->AddComponent<Slide>();
    host::Engine::Instance().Run(2);
}

// A screen of one widget: what handling a held finger costs a frame whatever the number
// of widgets (input and pointer events; a finger that stays where it was over a screen that
// has not changed keeps the last frame's raycast answer).
void BuildBareScreen() {
    auto canvas = PortraitCanvas();
    host::CreateAt(canvas, "Only", host::Rect(540, 1400, 540, 190))->AddComponent<host::Image>();
    host::Engine::Instance().Run(2);
}

void TearDownBusyScreen() {
    host::Input::ResetForTests();
    host::Engine::ResetForTests();
    host::Screen::ResetForTests();
}

// Frames on the screen `build` makes, with no finger or with a finger that went down the
// frame before and stays down.
void Frames(benchmark::State& state, void (*build)(), bool fingerDown) {
    build();
    if (fingerDown) {
        host::Input::QueueTouchDown(0, {700, 1500});
        host::Engine::Instance().RunFrame();
    }
    for (auto _ : state) host::Engine::Instance().RunFrame();
    TearDownBusyScreen();
}

void BM_Frame2000Widgets_NoFinger(benchmark::State& state) { Frames(state, BuildBusyScreen, false); }
BENCHMARK(BM_Frame2000Widgets_NoFinger)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void BM_Frame2000Widgets_FingerDown(benchmark::State& state) { Frames(state, BuildBusyScreen, true); }
BENCHMARK(BM_Frame2000Widgets_FingerDown)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void BM_Frame2000WidgetsSliding_NoFinger(benchmark::State& state) {
    Frames(state, BuildSlidingScreen, false);
}
BENCHMARK(BM_Frame2000WidgetsSliding_NoFinger)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void BM_Frame2000WidgetsSliding_FingerDown(benchmark::State& state) {
    Frames(state, BuildSlidingScreen, true);
}
BENCHMARK(BM_Frame2000WidgetsSliding_FingerDown)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void BM_Frame1Widget_NoFinger(benchmark::State& state) { Frames(state, BuildBareScreen, false); }
BENCHMARK(BM_Frame1Widget_NoFinger)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void BM_Frame1Widget_FingerDown(benchmark::State& state) { Frames(state, BuildBareScreen, true); }
BENCHMARK(BM_Frame1Widget_FingerDown)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// The hit test a finger's frame makes, alone.
void BM_RaycastAll2000Widgets(benchmark::State& state) {
    BuildBusyScreen();
    for (auto _ : state) benchmark::DoNotOptimize(host::EventSystem::RaycastAll({700, 1500}));
    TearDownBusyScreen();
}
BENCHMARK(BM_RaycastAll2000Widgets)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    return bench::RunBenchmarks(
        argc, argv,
        [] {
            (void)Inputs();
            (void)Capture();
        },
        [](const bench::RatioReporter& reporter) {
            bench::PrintRatios(reporter,
                               {{"BM_PhotoComposite512", "BM_PhotoComposite512_Plain", 2.0},
                                {"BM_DrawSprite512", "BM_DrawSprite512_Plain", 2.0},
                                {"BM_Capture1080x1920", "BM_Capture1080x1920_Plain", 2.0},
                                {"BM_EncodePng512x384", "BM_EncodePng512x384_BareLibpng", 1.3}},
                               {.figureWidth = 38, .baselineWidth = 36});
            // The frames are the medians of five runs each: a frame takes a fraction of a
            // microsecond, and one run of it moves with whatever else the machine does.
            bench::PrintRatios(
                reporter,
                {{"BM_Frame2000Widgets_FingerDown", "BM_Frame2000Widgets_NoFinger", 1.5},
                 {"BM_Frame2000Widgets_FingerDown", "BM_Frame1Widget_FingerDown"},
                 {"BM_Frame1Widget_FingerDown", "BM_Frame1Widget_NoFinger"},
                 {"BM_Frame2000WidgetsSliding_FingerDown", "BM_Frame2000WidgetsSliding_NoFinger", 2.0}},
                {.figureWidth = 38, .baselineWidth = 36, .runSuffix = "/repeats:5"});
        });
}
