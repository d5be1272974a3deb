/*
 * Gives benchmark programs a common run sequence, printed comparisons with targets, repeatable
 * test pictures and a local server to load assets from. RunBenchmarks collects times in a
 * RatioReporter and hands it to the caller's report, which can pass it to PrintRatios. PrintRatios
 * and PrintFigure share PrintTarget for the verdict at the end of a line. A server from
 * StartDevServer has to exist before LoadCatalog, which builds its addresses from the server's
 * base URL and runs frames until the load is done.
 */
#include "bench/BenchSupport.h"

#include <png.h>
#include <stdlib.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "devserver/DevServer.h"
#include "host/assets/Addressables.h"
#include "host/engine/Engine.h"
#include "host/graphics/Texture2D.h"
#include "host/settings/Settings.h"
#include "host/tasks/WorkerPool.h"

namespace bench {

int RunBenchmarks(int argc, char** argv, const std::function<void(const RatioReporter&)>& report) {
    return RunBenchmarks(
        argc, argv, [] {}, report);
}

int RunBenchmarks(int argc, char** argv, const std::function<void()>& setUp,
                  const std::function<void(const RatioReporter&)>& report) {
    // Initialize removes the flags it knows from argv, so whatever is left after the program's
    // name is reported as unrecognized, and the return comes before setUp has done any work.
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    setUp();
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    report(reporter);
    benchmark::Shutdown();
    return 0;
}

std::vector<char*> ArgsTakingTurns(int argc, char** argv) {
    // Static, because the returned vector holds a pointer to it after this function returns, and a
    // writable array, because argv's elements are char*.
    static char flag[] = "--benchmark_enable_random_interleaving=true";
    std::vector<char*> args(argv, argv + argc);
    // Placed after the program's name but ahead of the caller's flags, since the last setting of a
    // flag wins; with argc 0 it goes to the front.
    args.insert(args.begin() + (argc > 0 ? 1 : 0), flag);
    args.push_back(nullptr);
    return args;
}

std::filesystem::path PrivateFolder(const std::string& prefix) {
    // The error code makes a missing /dev/shm give false instead of an exception.
    std::error_code error;
    const std::filesystem::path base = std::filesystem::is_directory("/dev/shm", error)
                                           ? std::filesystem::path("/dev/shm")
                                           : std::filesystem::temp_directory_path();
    // The call to mkdtemp overwrites the six X's in place, so the string must be writable and
    // afterwards holds the path that is returned. Nothing here removes the folder.
    std::string pattern = (base / (prefix + ".XXXXXX")).string();
    if (::mkdtemp(pattern.data()) == nullptr) {
        std::perror("mkdtemp");
        std::exit(1);
    }
    return pattern;
}

namespace {

// Both bounds include the target itself.
bool Met(double value, double target, Bound bound) {
    return bound == Bound::AtMost ? value <= target : value >= target;
}

// The tail of a line with a target, the same for every program so that `make bench` can find it.
void PrintTarget(std::optional<double> value, double target, Bound bound) {
    std::printf("  (target %s %.2f) %s", bound == Bound::AtMost ? "at most" : "at least", target,
                value && Met(*value, target, bound) ? "met" : "NOT MET");
}

}  // namespace

void PrintRatios(const RatioReporter& reporter, std::initializer_list<RatioLine> lines,
                 const RatioColumns& columns) {
    for (const RatioLine& line : lines) {
        const std::string figure = std::string(line.figure) + columns.runSuffix;
        const std::string baseline = std::string(line.baseline) + columns.runSuffix;
        // Ratio divides its first time by its second, so a rate swaps the names: a figure of 2 us
        // against a baseline of 6 us gives 3.00, which meets a target of at least 2.5.
        const auto ratio =
            line.bound == Bound::AtMost ? reporter.Ratio(figure, baseline) : reporter.Ratio(baseline, figure);
        // Without a target a missing pair is dropped silently; with one the line goes on, so that
        // a benchmark that did not run shows up as not met.
        if (!ratio && line.target <= 0) continue;
        std::printf("%-*s / %-*s ", columns.figureWidth, line.figure, columns.baselineWidth, line.baseline);
        if (ratio)
            std::printf("%*.*f", columns.ratioWidth, columns.ratioDigits, *ratio);
        else
            std::printf("%*s", columns.ratioWidth, "not measured");
        // A ratio exists only when both times do, so the two dereferences below hold.
        if (ratio && columns.timeDigits >= 0)
            std::printf("  (%.*f us against %.*f us)", columns.timeDigits, *reporter.Seconds(figure) * 1e6,
                        columns.timeDigits, *reporter.Seconds(baseline) * 1e6);
        if (line.target > 0) PrintTarget(ratio, line.target, line.bound);
        std::printf("\n");
    }
}

void PrintFigure(const std::string& what, std::optional<double> value, double target, Bound bound,
                 int digits) {
    std::printf("%s: ", what.c_str());
    if (value)
        std::printf("%.*f", digits, *value);
    else
        std::printf("not measured");
    if (target > 0) PrintTarget(value, target, bound);
    std::printf("\n");
}

std::shared_ptr<host::Texture2D> NoisyPicture(int w, int h, unsigned seed, PictureAlpha alpha) {
    auto t = std::make_shared<host::Texture2D>(w, h);
    for (int y = 0; y < h; ++y) {
        host::Color32* row = t->Row(y);
        for (int x = 0; x < w; ++x) {
            // Unsigned arithmetic wraps by definition, which keeps the sequence the same for a
            // given seed. The remainder is 0 to 40, so the noise is -20 to 20, one value shared by
            // the pixel's three colours.
            seed = seed * 1103515245u + 12345u;
            const int n = static_cast<int>((seed >> 16) % 41) - 20;
            // Without the clamp the cast would wrap: 250 + 20 would become 14 instead of 255.
            auto ch = [&](int v) { return static_cast<std::uint8_t>(std::clamp(v + n, 0, 255)); };
            int a = 255;
            if (alpha != PictureAlpha::Opaque) {
                // The distance to the nearest edge sets the alpha: 0 on the border, 80 five pixels
                // in, and 255 from sixteen pixels in.
                a = std::clamp(std::min({x, y, w - 1 - x, h - 1 - y}) * 16, 0, 255);
                // The minimum only lowers: an edge pixel already below 200 keeps its alpha.
                if (alpha == PictureAlpha::SoftEdgesDithered && (x + y) % 3 == 0) a = std::min(a, 200);
            }
            row[x] = {ch(x * 255 / w), ch(y * 255 / h), ch(128 + (x - y) / 8), static_cast<std::uint8_t>(a)};
        }
    }
    return t;
}

namespace {

// The io pointer is the vector that BareEncodePng registers with png_set_write_fn.
void Append(png_structp png, png_bytep data, png_size_t length) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

}  // namespace

std::vector<std::uint8_t> BareEncodePng(const host::Texture2D& t, int firstRow, int rows) {
    std::vector<std::uint8_t> out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // libpng reports an error by jumping back here with a nonzero value, so this has to stand
    // before the calls that write; the partial output is dropped.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return {};
    }
    png_set_write_fn(png, &out, Append, nullptr);
    png_set_compression_level(png, 1);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_SUB);
    png_set_IHDR(png, info, static_cast<png_uint_32>(t.width()), static_cast<png_uint_32>(rows), 8,
                 PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_BASE, PNG_FILTER_TYPE_BASE);
    png_write_info(png, info);
    // Counts down because the highest row is the top of the picture: firstRow 4 with 3 rows writes
    // 6, 5, 4.
    for (int y = firstRow + rows - 1; y >= firstRow; --y)
        png_write_row(png, reinterpret_cast<png_const_bytep>(t.Row(y)));
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return out;
}

void Frame() {
    host::WorkerPool::WaitIdle();
    host::Engine::Instance().RunFrame();
}

std::unique_ptr<devserver::DevServer> StartDevServer(const std::filesystem::path& dataDir) {
    host::Settings::Override("WAMELO_PRE_SHARED_KEY", "bench-k");
    host::Settings::Override("WAMELO_SHORT_TAG", "bTag");
    host::Settings::Override("WAMELO_LONG_TAG", "bench-long-t");
    devserver::DevServerOptions options;
    options.DataDir = dataDir;
    options.Log = [](const std::string&) {};
    auto server = std::make_unique<devserver::DevServer>(options);
    server->Start();
    return server;
}

bool LoadCatalog(const devserver::DevServer& server) {
    const std::string assetBase = server.BaseUrl() + "/assets";
    // The base address is captured by value because the transform is still in use after this
    // function returns.
    host::Addressables::SetInternalIdTransform([assetBase](const host::ResourceLocation& location) {
        const std::string& id = location.InternalId;
        return id.rfind("http://localhost", 0) == 0 ? assetBase + id.substr(16) : id;
    });
    auto init = host::Addressables::InitializeAsync(assetBase + "/catalog.json");
    return FramesUntil([&] { return init.IsDone(); });
}

}  // namespace bench
