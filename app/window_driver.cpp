/*
 * Opens a window, plays one game session in it and prints timing figures at the end. Start-up runs
 * from the window to the presenter on its GL object, then the session, the debug overlay and the
 * sound, and a failure in the window, the presenter or the session returns before the loop. A loop
 * turn drains the events into the input feed, steps the session, updates the sound, draws the
 * world and then the overlay, and swaps. The loop ends on a quit event, at the requested frame
 * count or when a session frame fails; the summaries and the report follow in all three cases.
 */
#include "app/window_driver.h"

#include <SDL2/SDL.h>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <iostream>
#include <limits>
#include <memory>
#include <optional>
#include <thread>

#include "app/game_host.h"
#include "app/headless_run.h"
#include "core/dependency_management/kel_locator.h"
#include "engine/input/input.h"
#include "engine/log/log.h"
#include "engine/screen/screen.h"
#include "modules/level_management/manager/service_scene_manager.h"
#include "render/audio_output.h"
#include "render/audio_presenter.h"
#include "render/debug_overlay.h"
#include "render/debug_overlay_model.h"
#include "render/frame_stats.h"
#include "render/imgui_backend.h"
#include "render/input_feed.h"
#include "render/interface_check.h"
#include "render/notice_window.h"
#include "render/screen_share.h"
#include "render/window.h"
#include "render/world_presenter.h"

namespace bistro::app {

namespace {

// The venue has loaded and finished its prewarm: the splash is gone.
bool VenueReady() {
  using modules::level_management::manager::ServiceSceneManager;
  const ServiceSceneManager* manager =
      core::dependency_management::KelLocator::Resolve<ServiceSceneManager>(true).Get();
  // A missing manager counts as not ready, so the loop can ask from its first turn.
  return manager != nullptr && manager->Ready.Value();
}

using Clock = std::chrono::steady_clock;

// Selects the events an open overlay may keep from the game. Other events, keys among them, reach
// the input feed even when the overlay wants them.
bool IsMouseEvent(const SDL_Event& event) {
  return event.type == SDL_MOUSEMOTION || event.type == SDL_MOUSEBUTTONDOWN ||
         event.type == SDL_MOUSEBUTTONUP || event.type == SDL_MOUSEWHEEL;
}

// Keeps the engine's screen and the pointer mapping in step with the window.
void SyncScreen(const render::Window& window, engine::Screen& screen, render::InputFeed& feed) {
  // The two sizes can differ on a high-density display: with a 1280 x 720 window and a 2560 x 1440
  // drawable, the screen becomes 2560 wide and the mapping pairs 1280 with 2560.
  const engine::Vec2 drawable = window.DrawableSize();
  const engine::Vec2 size = window.WindowSize();
  const int w = static_cast<int>(drawable.x);
  const int h = static_cast<int>(drawable.y);
  // A zero size leaves the screen at its last usable size, and an unchanged size causes no SetSize
  // call.
  if (w > 0 && h > 0 && (screen.Width() != w || screen.Height() != h)) screen.SetSize(w, h);
  // Built after the possible resize, so the mapping uses the size the screen has now.
  feed.SetMapping(render::ScreenMapping{
      size, {static_cast<float>(screen.Width()), static_cast<float>(screen.Height())}});
}

}  // namespace

WindowDriver::WindowDriver(SimOptions options) : options_(std::move(options)) {}

WindowDriver::Result WindowDriver::Run(std::vector<std::string>& errors) {
  std::string error;
  // Declared before everything that is built on it, so it is destroyed after the presenter, the
  // session and the overlay backend.
  std::unique_ptr<render::Window> window =
      render::Window::Open("Bistro", options_.windowWidth.value_or(render::Window::kDefaultWidth),
                           options_.windowHeight.value_or(render::Window::kDefaultHeight), error);
  if (!window) {
    errors.push_back(error);
    return Result::kNoWindow;
  }
  render::WorldPresenter presenter(window->Gl());
  // The result is kNoWindow here too, because the game has not been started yet.
  if (!presenter.Error().empty()) {
    errors.push_back("the renderer cannot start: " + presenter.Error());
    return Result::kNoWindow;
  }
  if (options_.renderScale) presenter.SetRenderScale(*options_.renderScale);
  if (!presenter.FontProblem().empty()) {
    engine::Log::Warning(presenter.FontProblem() + "; labels are not drawn");
  }

  // The changes go into a copy; the loop below still reads the frame limit and the screenshot file
  // from options_.
  SimOptions play = options_;
  play.run.realDeviceClock = true;  // a player's game keeps the player's time
  play.seconds = std::numeric_limits<double>::infinity();  // the window stops it
  HeadlessRun session(play);
  if (!session.Start(errors)) return Result::kFailed;
  GameHost& host = session.Host();
  engine::World& world = host.World();
  render::InputFeed feed(world.GetInput());
  // Needed once before the loop, which repeats it only on a size event.
  SyncScreen(*window, world.GetScreen(), feed);

  // Without the backend neither the overlay nor the notice is drawn or given events, but the game
  // still plays.
  render::ImGuiBackend imgui(*window);
  if (!imgui.Ok()) engine::Log::Warning("debug overlay off: " + imgui.Error());
  render::DebugOverlayModel overlayModel(world, host.Library() != nullptr
                                                    ? host.Library()->Assets()
                                                    : std::vector<engine::Handle<engine::Asset>>{});
  render::DebugOverlay overlay(overlayModel);
  // Declared after the session its callback refers to, so it is destroyed before that session.
  const engine::Subscription cheats = overlayModel.OnCheat(
      [&session](const render::DebugCheat& cheat) { session.RecordCheat(cheat); });
  render::NoticeWindow notice("Saved game repaired", host.SaveNotice());
  std::string silentBecause;
  // Silence does not stop the run: the reason is printed and the game goes on.
  const std::unique_ptr<render::AudioOutput> speaker = render::AudioOutput::Open(silentBecause);
  if (!silentBecause.empty()) std::cout << "sound is silent: " << silentBecause << '\n';
  render::AudioPresenter audio(*speaker);

  // Time from one loop turn to the next, pacing included.
  render::FrameStats stats;
  // The frame's own work, without the wait for the next frame; and the process's CPU time,
  // which counts the software renderer's threads too.
  render::FrameStats work;
  const std::clock_t cpuAtStart = std::clock();
  // The main thread's own CPU time, and its part spent gathering and submitting the picture.
  render::FrameStats drawing;
  const double mainCpuAtStart = render::ThreadCpuMilliseconds();
  std::optional<int> swapInterval;
  auto last = Clock::now();
  // The clock's epoch stands for "no deadline yet".
  Clock::time_point nextFrame{};
  std::optional<long long> readyAt;
  bool running = true;
  long long frame = 0;
  Result result = Result::kOk;
  // What the interface showed in the screenshot: the screen canvases read, top first.
  std::string interfaceSeen;
  while (running) {
    SDL_Event event;
    // The queue is emptied before the step, so one frame sees all the input that has arrived. A
    // quit event does not cut the draining short; the check after it leaves before another frame
    // is played.
    while (SDL_PollEvent(&event) != 0) {
      if (event.type == SDL_QUIT) running = false;
      if (event.type == SDL_WINDOWEVENT && (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                                            event.window.event == SDL_WINDOWEVENT_RESIZED)) {
        SyncScreen(*window, world.GetScreen(), feed);
      }
      // Key repeats are ignored, so holding F1 toggles the overlay once.
      if (event.type == SDL_KEYDOWN && event.key.repeat == 0 && event.key.keysym.sym == SDLK_F1) {
        overlay.Toggle();
      }
      // A hidden overlay needs no input: its queue would only grow.
      const bool overlayWants =
          imgui.Ok() && (overlay.Visible() || notice.Visible()) && imgui.Handle(event);
      if (overlayWants && IsMouseEvent(event)) continue;
      feed.Handle(event);
    }
    if (!running) break;

    const engine::EngineSettings& settings = world.Settings();
    const int wantedInterval = settings.vSyncCount > 0 ? 1 : 0;
    // An empty optional never equals a number, so the first turn sets the interval; later turns do
    // so only when the setting changes. A vSyncCount of 2 still gives an interval of 1.
    if (swapInterval != wantedInterval) {
      window->SetSwapInterval(wantedInterval);
      swapInterval = wantedInterval;
    }

    const auto now = Clock::now();
    // This stays uncapped for the statistics, while the session gets at most kMaxFrameSeconds: a 2
    // s stall is recorded as 2000 ms but moves the game by 0.25 s.
    const double seconds = std::chrono::duration<double>(now - last).count();
    last = now;
    // On the first turn the time since `last` is not a frame period, so it is left out.
    if (frame > 0) stats.Add(seconds * 1000.0);
    // Once readyAt is set the manager is no longer asked, and the line is printed once.
    if (!readyAt && VenueReady()) {
      readyAt = frame;
      std::cout << "venue ready at frame " << frame << '\n';
    }
    // The bot, once the venue is ready, plays through the same pointer events as a
    // person's hands.
    if (!session.Frame(static_cast<float>(std::min(seconds, static_cast<double>(kMaxFrameSeconds))),
                       errors)) {
      // The failed frame is neither drawn nor swapped, but the summaries and the report below
      // still come out.
      result = Result::kFailed;
      break;
    }
    ++frame;
    audio.Update(world);

    const engine::Vec2 drawable = window->DrawableSize();
    const double drawStart = render::ThreadCpuMilliseconds();
    presenter.Draw(world, drawable);
    // `frame` has already been raised, so this leaves out just the first frame, as `work` does
    // below: 600 completed frames give 599 samples.
    if (frame > 1) drawing.Add(render::ThreadCpuMilliseconds() - drawStart);
    // An overlay frame costs the main thread even when it shows nothing.
    if (imgui.Ok() && (overlay.Visible() || notice.Visible())) {
      imgui.NewFrame();
      overlay.Draw(seconds * 1000.0);
      notice.Draw();
      imgui.Render();
    }

    // `frame` counts the current frame here, so a limit of 600 ends the run with the 600th
    // picture. Without a limit there is no last frame and no screenshot is written.
    const bool lastFrame = options_.frames && frame >= *options_.frames;
    if (lastFrame && !options_.screenshotFile.empty()) {
      interfaceSeen = render::InterfaceCheck::Of(world).Summary();
      // Comes before Swap, because the contents of a GL back buffer are undefined after it. The
      // picture includes the overlay if that was drawn.
      if (!render::WriteScreenshot(options_.screenshotFile, static_cast<int>(drawable.x),
                                   static_cast<int>(drawable.y), error)) {
        errors.push_back(error);
        result = Result::kFailed;
      }
    }
    window->Swap();
    // Runs from `now`, taken after the events were polled, to the end of Swap; the sleep below is
    // not part of it.
    if (frame > 1) work.Add(std::chrono::duration<double, std::milli>(Clock::now() - now).count());
    if (lastFrame) running = false;

    // Without vertical sync the target frame rate paces the loop. Deadlines follow one
    // another at the exact period, so the sleeps' overshoot does not add up; a loop that
    // fell behind by more than a frame starts a fresh schedule.
    if (wantedInterval == 0 && settings.targetFrameRate > 0) {
      const auto period = std::chrono::duration_cast<Clock::duration>(
          std::chrono::duration<double>(1.0 / settings.targetFrameRate));
      const auto after = Clock::now();
      // With a period of 16.7 ms and a last deadline at 100 ms, a frame done at 110 gets the
      // deadline 116.7. If it is done at 120, more than a period late, the deadline is its own
      // start plus 16.7. A deadline already past makes sleep_until return at once.
      nextFrame = (nextFrame == Clock::time_point{} || after - nextFrame > period)
                      ? now + period
                      : nextFrame + period;
      std::this_thread::sleep_until(nextFrame);
    }
  }
  if (result == Result::kOk && !options_.screenshotFile.empty()) {
    if (const auto share = render::ScreenShare::MeasureFile(options_.screenshotFile)) {
      std::printf("picture: bare floor %.1f %%, sky %.1f %%\n", 100.0 * share->bareFloor,
                  100.0 * share->sky);
    }
    std::cout << "interface: " << interfaceSeen << '\n';
  }
  std::cout << "frame times: " << stats.Summary() << '\n';
  // Divided by the full frame count, so unlike the sampled figures it includes the first frame. A
  // run that quits before any frame prints 0.
  const double cpuMs = 1000.0 * static_cast<double>(std::clock() - cpuAtStart) / CLOCKS_PER_SEC;
  std::cout << "frame work: " << work.Summary() << ", cpu per frame "
            << (frame > 0 ? cpuMs / static_cast<double>(frame) : 0.0) << " ms\n";
  const double mainCpuMs = render::ThreadCpuMilliseconds() - mainCpuAtStart;
  std::cout << "main thread: cpu per frame "
            << (frame > 0 ? mainCpuMs / static_cast<double>(frame) : 0.0)
            << " ms; drawing the venue and canvases, cpu: " << drawing.Summary() << '\n';
  std::cout << "sound: " << speaker->QueuedFrames() << " frames queued (" << speaker->Name()
            << ")\n";
  // Reached after a failed frame too; the early returns above leave report_ as it was.
  session.Report(report_);
  return result;
}

}  // namespace bistro::app
