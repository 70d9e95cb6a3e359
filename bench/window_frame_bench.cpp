#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <ctime>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/bot.h"
#include "app/game_host.h"
#include "app/paths.h"
#include "bench/bench_host.h"
#include "bench/median.h"
#include "engine/log/log.h"
#include "engine/screen/screen.h"
#include "engine/world/world.h"
#include "render/canvas_collector.h"
#include "render/font_atlas.h"
#include "render/frame_stats.h"
#include "render/scene_collector.h"
#include "render/ui_geometry.h"
#include "render/window.h"
#include "render/world_presenter.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr float kWindowBenchFrame = 1.0f / 60.0f;
constexpr int kPhoneWidth = 1080;
constexpr int kPhoneHeight = 2340;

double MicrosOf(Clock::time_point start) {
  return std::chrono::duration<double, std::micro>(Clock::now() - start).count();
}

// The shipped cafe on a fresh save, grown by the bot for `seconds` game seconds on a
// phone-sized screen; the bot keeps playing while it is measured.
class GrownCafe {
 public:
  explicit GrownCafe(double seconds)
      : save_(fs::temp_directory_path() / "bistro_bench_window.db"),
        host_(bistro::bench::StartVenue(bistro::app::DefaultContentDir(), save_)) {
    World().GetScreen().SetSize(kPhoneWidth, kPhoneHeight);
    bistro::bench::RunUntilReady(*host_);
    for (int i = 0; i < static_cast<int>(seconds / kWindowBenchFrame); ++i) Frame();
  }
  ~GrownCafe() {
    host_.reset();
    fs::remove(save_);
  }
  GrownCafe(const GrownCafe&) = delete;
  GrownCafe& operator=(const GrownCafe&) = delete;

  engine::World& World() { return host_->World(); }
  void Frame() {
    const engine::World::Scope scope(World());
    bot_.BeforeFrame(World());
    host_->Frame(kWindowBenchFrame);
  }

 private:
  fs::path save_;
  std::unique_ptr<bistro::app::GameHost> host_;
  bistro::app::Bot bot_;
};

// What the window's main thread does for a frame before any draw call: the scene and the
// canvases gathered and the canvas triangles built, at 1080 x 2340 in a cafe the bot has
// grown for ten game minutes. No GL context is needed.
void BM_WindowFrameCollection(benchmark::State& state) {
  engine::Log::SetConsoleLevel(engine::LogLevel::kError);
  GrownCafe cafe(600.0);
  std::string fontProblem;
  const std::optional<render::FontAtlas> font = render::FontAtlas::Load(
      render::WorldPresenter::FontFile(), render::WorldPresenter::kFontPixels, fontProblem);
  const render::SceneCollector scenes;
  const render::CanvasCollector canvases;
  render::UiGeometry geometry(font ? &*font : nullptr);
  const engine::Vec2 screen(kPhoneWidth, kPhoneHeight);
  std::vector<double> micros;
  // The three parts of it: the scene gathered, the canvases gathered, their triangles.
  std::vector<double> sceneMicros;
  std::vector<double> canvasMicros;
  std::vector<double> geometryMicros;
  std::size_t meshes = 0;
  std::size_t vertices = 0;
  std::array<int, render::kPrimitiveCount> shapes{};  // meshes of each shape
  // Kept from frame to frame, as the window keeps them.
  std::vector<render::UiDraw> draws;
  std::vector<render::UiBatch> batches;
  for (auto _ : state) {
    cafe.Frame();
    const auto start = Clock::now();
    const render::SceneFrame frame = scenes.Collect(cafe.World(), screen.x / screen.y);
    const auto sceneDone = Clock::now();
    const render::ScreenProjector projector{frame.view.projection * frame.view.view, screen};
    canvases.Collect(cafe.World(), &projector, draws);
    const auto canvasDone = Clock::now();
    geometry.Build(draws, batches);
    micros.push_back(MicrosOf(start));
    sceneMicros.push_back(std::chrono::duration<double, std::micro>(sceneDone - start).count());
    canvasMicros.push_back(
        std::chrono::duration<double, std::micro>(canvasDone - sceneDone).count());
    geometryMicros.push_back(MicrosOf(canvasDone));
    meshes = frame.meshes.size();
    shapes.fill(0);
    for (const render::MeshDraw& mesh : frame.meshes) {
      ++shapes[static_cast<std::size_t>(mesh.primitive)];
    }
    vertices = 0;
    for (const render::UiBatch& batch : batches) vertices += batch.vertices.size();
    benchmark::DoNotOptimize(batches.data());
  }
  state.counters["medianMicros"] = bistro::bench::Median(micros);
  state.counters["sceneMicros"] = bistro::bench::Median(sceneMicros);
  state.counters["canvasMicros"] = bistro::bench::Median(canvasMicros);
  state.counters["geometryMicros"] = bistro::bench::Median(geometryMicros);
  state.counters["meshes"] = static_cast<double>(meshes);
  // What the meshes cost the software renderer hangs on their triangles: round shapes
  // have by far the most.
  state.counters["spheres"] = shapes[static_cast<std::size_t>(render::Primitive::kSphere)];
  state.counters["capsules"] = shapes[static_cast<std::size_t>(render::Primitive::kCapsule)];
  state.counters["cylinders"] = shapes[static_cast<std::size_t>(render::Primitive::kCylinder)];
  state.counters["uiVertices"] = static_cast<double>(vertices);
}
BENCHMARK(BM_WindowFrameCollection)->Unit(benchmark::kMicrosecond)->Iterations(600);

// A window with the presenter on its context, or nothing with the benchmark skipped.
struct BenchWindow {
  std::unique_ptr<render::Window> window;
  std::unique_ptr<render::WorldPresenter> presenter;

  static std::optional<BenchWindow> Open(benchmark::State& state, int width, int height) {
    std::string error;
    BenchWindow opened;
    opened.window = render::Window::Open("bistro bench", width, height, error);
    if (!opened.window) {
      state.SkipWithError(("no window: " + error).c_str());
      return std::nullopt;
    }
    opened.presenter = std::make_unique<render::WorldPresenter>(opened.window->Gl());
    if (!opened.presenter->Error().empty()) {
      state.SkipWithError(opened.presenter->Error().c_str());
      return std::nullopt;
    }
    return opened;
  }
};

// The same frame drawn in a window through the presenter, which gathers it and submits
// every draw call, with rasterisation switched off so that only the main thread's part is
// timed: collection and submission together. Needs a display (a virtual one will do).
void BM_WindowFrameSubmission(benchmark::State& state) {
  engine::Log::SetConsoleLevel(engine::LogLevel::kError);
  std::optional<BenchWindow> bench = BenchWindow::Open(state, kPhoneWidth / 4, kPhoneHeight / 4);
  if (!bench) return;
  GrownCafe cafe(600.0);
  const engine::Vec2 drawable(kPhoneWidth, kPhoneHeight);
  glEnable(GL_RASTERIZER_DISCARD);
  std::vector<double> micros;
  for (auto _ : state) {
    cafe.Frame();
    const auto start = Clock::now();
    bench->presenter->Draw(cafe.World(), drawable);
    micros.push_back(MicrosOf(start));
    // The driver's queue is emptied outside the timing, as a swap would.
    glFinish();
  }
  glDisable(GL_RASTERIZER_DISCARD);
  state.counters["medianMicros"] = bistro::bench::Median(micros);
}
BENCHMARK(BM_WindowFrameSubmission)->Unit(benchmark::kMicrosecond)->Iterations(600);

// The frame drawn for real in a phone-sized window at a render scale of Arg percent: the
// main thread's CPU time for gathering and submitting it (which, on a software renderer,
// includes setting up every triangle), and the whole process's CPU time until the
// picture is finished, the renderer's threads included. Needs a display of at least
// 1080 x 2340.
void BM_WindowFrameDrawn(benchmark::State& state) {
  engine::Log::SetConsoleLevel(engine::LogLevel::kError);
  std::optional<BenchWindow> bench = BenchWindow::Open(state, kPhoneWidth, kPhoneHeight);
  if (!bench) return;
  bench->presenter->SetRenderScale(static_cast<float>(state.range(0)) / 100.0f);
  GrownCafe cafe(600.0);
  const engine::Vec2 drawable = bench->window->DrawableSize();
  std::vector<double> mainMicros;
  std::vector<double> processMicros;
  for (auto _ : state) {
    cafe.Frame();
    const double mainStart = render::ThreadCpuMilliseconds();
    const std::clock_t processStart = std::clock();
    bench->presenter->Draw(cafe.World(), drawable);
    mainMicros.push_back(1000.0 * (render::ThreadCpuMilliseconds() - mainStart));
    glFinish();
    processMicros.push_back(1e6 * static_cast<double>(std::clock() - processStart) /
                            CLOCKS_PER_SEC);
  }
  state.counters["mainCpuMicros"] = bistro::bench::Median(mainMicros);
  state.counters["processCpuMicros"] = bistro::bench::Median(processMicros);
  state.counters["drawableHeight"] = drawable.y;
}
BENCHMARK(BM_WindowFrameDrawn)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(300)
    ->Arg(100)
    ->Arg(75)
    ->Arg(50);

}  // namespace
