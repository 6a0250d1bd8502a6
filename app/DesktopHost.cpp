#include "DesktopHost.h"

#include <CLI/CLI.hpp>
#include <chrono>
#include <cstdio>
#include <thread>

#include "ContentLocation.h"
#include "FrameCapture.h"
#include "HostSetup.h"
#include "PlayerFiles.h"
#include "WindowPresenter.h"
#include "level/ControllerFocus.h"
#include "level/UIManager.h"
#include "platform/audio/DeferredAudioBackend.h"
#include "platform/audio/SdlMixerAudioBackend.h"
#include "platform/content/ContentPaths.h"
#include "platform/content/SceneManager.h"
#include "platform/core/ContentError.h"
#include "platform/core/Engine.h"
#include "platform/core/FramePacer.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/input/InputSystem.h"
#include "platform/prefs/MemoryPrefsBackend.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/render/GlRenderBackend.h"
#include "platform/render/RenderTypes.h"
#include "platform/render/Renderer.h"
#include "platform/render/Screenshot.h"
#include "platform/render/Window.h"
#include "platform/services/Application.h"
#include "platform/services/TestAdNetwork.h"
#include "play/LevelRunner.h"
#include "play/RegisterGameTypes.h"
#include "progress/StaticVariables.h"

namespace fr {
namespace {

using Clock = std::chrono::steady_clock;

/// Plays levels `host.level` to `host.lastLevel` in the window through the level runner (the
/// autopilot, an input script, or both), each level in a fresh engine drawing into it, as the
/// headless range does (one result line per level). Frames follow the wall clock (FramePacer),
/// and the pictures asked for (--frames DIR, --screenshot, --frames N) are taken as it plays.
int WatchLevels(const HostOptions& host, const DesktopOptions& desktop, Window& window,
                const std::filesystem::path& dataDir) {
  LevelRunner::Options run;
  if (!LevelRunOptions(host, run)) return 2;
  CaptureState capture;
  capture.folder = desktop.framesDir;
  capture.every = desktop.every;
  capture.screenshot = desktop.screenshotPath;
  capture.after = desktop.screenshotAfter;
  capture.frameLimit = desktop.frameLimit;
  capture.fixedStep = desktop.fixedStep;
  capture.start = std::chrono::duration<double>(Clock::now().time_since_epoch()).count();
  FramePacer pacer;
  if (desktop.fixedStep)
    run.frameSeconds = [] { return 1.0f / 60.0f; };
  else
    run.frameSeconds = [&pacer] { return pacer.Next(); };
  // A picture asked of one level may be of its end page: the run stays there until it is taken.
  run.stayOnEndPage = !desktop.screenshotPath.empty() || desktop.frameLimit > 0;
  run.onEngine = [&window, &capture, &dataDir](Engine& engine) {
    InputSystem& input = InputSystem::Install(engine);
    input.AddSource(window.CreateInputSource());
    input.SetScreenSize(window.pixelWidth(), window.pixelHeight());
    auto gl = std::make_unique<GlRenderBackend>(window);
    if (!gl->ok()) Log::Error("desktop: the GL programs did not build; the window stays black");
    Renderer& renderer = Renderer::Install(engine, std::move(gl));
    ControllerFocus::Install(engine);
    engine.AddSystem(std::make_unique<FrameCapture>(capture, renderer.backend(), &renderer));
    engine.AddSystem(std::make_unique<WindowPresenter>(window, input, dataDir));
  };
  run.stop = [&window, &capture] { return capture.done || window.quitRequested() || Application::quitRequested(); };
  const int first = host.level, last = std::max(host.level, host.lastLevel);
  const LevelRunner::RangeResult range = LevelRunner::PlayRange(first, last, run, [](const LevelRunResult& r) {
    std::printf("%s\n", r.Line().c_str());
    std::fflush(stdout);
  });
  if (!range.error.empty()) return TellRunError(range.error);
  if (capture.failed) return 1;
  if (host.lastLevel > 0)  // a range, even of one level, ends with its summary
    std::printf("%s\n", range.summary.Line().c_str());
  return 0;
}

}  // namespace

void AddDesktopOptions(CLI::App& app, DesktopOptions& o) {
  app.add_option("--screenshot", o.screenshotPath, "Window: write one PNG to PATH after --after seconds and quit");
  app.add_option("--after", o.screenshotAfter,
                 "With --screenshot: seconds of real time first (default 1; game time with --fixed-step)")
      ->check(CLI::NonNegativeNumber);
  app.add_flag("--fixed-step", o.fixedStep,
               "Window: every frame is 1/60 s of game time however long it takes to draw, and --after counts "
               "those seconds, so the same run draws the same pictures");
  app.add_flag_callback(
      "--fullscreen", [&o] { o.fullscreen = o.fullscreenGiven = true; },
      "Window: start full screen (F11 or Alt+Return toggles; default: as it was left)");
  app.add_option_function<int>(
         "--width", [&o](const int& w) { o.width = w, o.sizeGiven = true; },
         "Window width in points (default 540, or as it was left)")
      ->check(CLI::PositiveNumber);
  app.add_option_function<int>(
         "--height", [&o](const int& h) { o.height = h, o.sizeGiven = true; },
         "Window height in points (default 960, or as it was left)")
      ->check(CLI::PositiveNumber);
}

int RunDesktop(const HostOptions& host, const DesktopOptions& desktop) {
  std::string why;
  if (!Window::DisplayAvailable(&why)) {
    std::fprintf(stderr, "flockrun: no display (%s); running headless\n", why.c_str());
    return kDesktopNoDisplay;
  }
  Log::SetEcho(!host.quiet);
  if (!UseContentFolder(host.contentDir, &why)) {
    std::fprintf(stderr, "flockrun: %s\n", why.c_str());
    return 2;
  }
  const std::filesystem::path dataDir =
      host.dataDir.empty() ? PlayerPrefs::DefaultDataDir() : std::filesystem::path(host.dataDir);
  // A player's run opens the window as it was left; scripted picture runs keep to their options.
  const bool playerRun = desktop.framesDir.empty() && desktop.screenshotPath.empty();
  Window window;
  WindowOptions wo;
  wo.width = desktop.width;
  wo.height = desktop.height;
  wo.fullscreen = desktop.fullscreen;
  wo.iconFile = (ContentPaths::Root() / "icons" / "flockrun-128.png").string();
  if (playerRun)
    if (const auto saved = LoadWindowPlacement(dataDir)) {
      if (!desktop.sizeGiven) wo.width = saved->width, wo.height = saved->height, wo.x = saved->x, wo.y = saved->y;
      if (!desktop.fullscreenGiven) wo.fullscreen = saved->fullscreen;
    }
  if (!window.Open(wo, &why)) {
    std::fprintf(stderr, "flockrun: no window (%s); running headless\n", why.c_str());
    return kDesktopNoDisplay;
  }
  // The sound device is probed on a worker thread (SDL's video is up) while GL and the first
  // scene get ready; what plays before it opens is handed over to it (DeferredAudioBackend).
  auto audio = std::make_unique<DeferredAudioBackend>([](std::string* reason) -> std::unique_ptr<AudioBackend> {
    return SdlMixerAudioBackend::OpenOnSdlThread(reason);
  });
  DeferredAudioBackend& sound = *audio;
  AudioBackend::Set(std::move(audio));

  RegisterGameTypes();
  RegisterRenderTypes();
  Random::InitState(host.seed);
  if (host.level > 0 && host.dataDir.empty()) {
    // Watching one level must not move the player's own progress.
    PlayerPrefs::SetBackend(std::make_unique<MemoryPrefsBackend>());
  } else {
    PlayerPrefs::UseDataDir(dataDir, [](const std::string& message) { Log::Error(message); });
  }
  ApplyNetworkOptions(host, dataDir);
  ApplyNotificationOptions(host);
  TestAdSystem::SetInteractive(true);  // the player closes the test ads
  if (host.level > 0) {
    StaticVariables::_iUnlockedLevel = host.level;
    StaticVariables::_iSelectedLevel = host.level;
  }

  int result = 0;
  // The autopilot, an input script or a range of levels plays through the level runner, drawn
  // as it goes, with the pictures asked for; a person playing one level keeps the frame loop.
  const bool watch = host.level > 0 && (host.autopilot > 0 || host.lastLevel > 0 || !host.inputFile.empty());
  if (watch) {
    result = WatchLevels(host, desktop, window, dataDir);
  } else {
    Engine engine;
    InputSystem& input = InputSystem::Install(engine);
    input.AddSource(window.CreateInputSource());
    auto gl = std::make_unique<GlRenderBackend>(window);
    if (!gl->ok()) Log::Error("desktop: the GL programs did not build; the window stays black");
    Renderer& renderer = Renderer::Install(engine, std::move(gl));
    ControllerFocus::Install(engine);

    const std::string scene = host.level > 0 ? "InGameFinal" : host.scene.empty() ? "0" : host.scene;
    // With --level the run presses continue and start itself, as the headless runner does.
    bool continued = host.level == 0, started = host.level == 0;
    try {
      SceneManager::LoadSceneNow(scene);
    } catch (const ContentError& e) {
      result = TellRunError(e.what());
    }

    // A player at the desktop gets links in the browser; scripted picture runs never open one.
    Application::SetUseSystemOpener(desktop.framesDir.empty() && desktop.screenshotPath.empty());
    Application::ResetQuit();
    const auto start = Clock::now();
    auto last = start;
    int frame = 0;
    while (result == 0 && !window.quitRequested() && !Application::quitRequested()) {
      const auto now = Clock::now();
      const float dt =
          frame == 0 || desktop.fixedStep ? 1.0f / 60.0f : std::chrono::duration<float>(now - last).count();
      last = now;
      input.SetScreenSize(window.pixelWidth(), window.pixelHeight());
      engine.Frame(dt);
      ++frame;
      if (UIManager* ui = UIManager::Instance.Get()) {
        // Pressed at the level runner's times (a level's game time starts at 0 with its load).
        if (!continued && Time::time >= LevelRunner::kContinueAfter) {
          continued = true;
          ui->MoveTargetPop();
        } else if (continued && !started && Time::time >= LevelRunner::kContinueAfter + LevelRunner::kStartAfter) {
          started = true;
          ui->StartGamePressed();
        }
      }

      sound.Poll();
      if (window.TakeScreenshotRequest()) WriteScreenshot(renderer.backend(), dataDir);
      std::string error;
      if (!desktop.framesDir.empty() && frame % std::max(1, desktop.every) == 0 &&
          !Screenshot::Capture(renderer.backend(),
                               std::filesystem::path(desktop.framesDir) / FrameCapture::FrameFile(frame), &error)) {
        Log::Error("desktop: frame " + std::to_string(frame) + ": " + error);
        result = 1;
      }
      const float elapsed =
          desktop.fixedStep ? float(frame) / 60.0f : std::chrono::duration<float>(Clock::now() - start).count();
      if (!desktop.screenshotPath.empty() && elapsed >= desktop.screenshotAfter) {
        if (Screenshot::Capture(renderer.backend(), desktop.screenshotPath, &error)) {
          Log::Info("desktop: wrote " + desktop.screenshotPath + " after " + std::to_string(frame) + " frames");
        } else {
          Log::Error("desktop: screenshot: " + error);
          result = 1;
        }
        break;
      }
      window.SwapBuffers();
      if (desktop.frameLimit > 0 && frame >= desktop.frameLimit) break;
      // Without vsync (a private X server, a driver that ignores it) keep to about 60 frames a second.
      const auto spent = Clock::now() - now;
      const auto target = std::chrono::microseconds(16667);
      if (spent < target && !desktop.fixedStep) std::this_thread::sleep_for(target - spent);
    }
    Log::Info("desktop: ran " + std::to_string(frame) + " frames of '" + SceneManager::ActiveSceneName() + "'");
  }
  if (playerRun) SaveWindowPlacement(dataDir, window.placement());
  AudioBackend::Set(nullptr);
  window.Close();
  return result;
}

}  // namespace fr
