/*
 * Accepts mixed frames and holds them until they are played, either in SDL's queue or in a counter
 * that drains with the clock. Open picks one of the two and falls back to silence with a reason
 * instead of failing. Queue counts the frames and passes them to the chosen Write, while Pending
 * reports what is left.
 */
#include "render/audio_output.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string_view>

#include "render/sound_bank.h"

namespace render {

namespace {

constexpr int kChannels = 2;
// Two channels of two bytes make 4 bytes a frame.
constexpr std::size_t kFrameBytes = kChannels * sizeof(std::int16_t);

// SDL's audio device with a queue instead of a callback: the game's thread mixes, SDL's
// plays.
class SdlAudioOutput final : public AudioOutput {
 public:
  explicit SdlAudioOutput(SDL_AudioDeviceID device) : device_(device) {
    // SDL opens a device paused; without this call the queue would fill and never play.
    SDL_PauseAudioDevice(device_, 0);
  }
  ~SdlAudioOutput() override {
    // The device is closed before the subsystem it belongs to; the quit balances the init in Open.
    SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  // SDL counts bytes, so 4096 queued bytes are 1024 frames.
  std::size_t Pending() const override { return SDL_GetQueuedAudioSize(device_) / kFrameBytes; }
  std::string Name() const override {
    const char* driver = SDL_GetCurrentAudioDriver();
    return driver != nullptr ? driver : "sdl";
  }

 protected:
  void Write(const std::int16_t* samples, std::size_t frames) override {
    SDL_QueueAudio(device_, samples, static_cast<Uint32>(frames * kFrameBytes));
  }

 private:
  SDL_AudioDeviceID device_;
};

}  // namespace

void AudioOutput::Queue(const std::int16_t* samples, std::size_t frames) {
  if (frames == 0) return;
  Write(samples, frames);
  queued_ += frames;
}

std::unique_ptr<AudioOutput> AudioOutput::Open(std::string& why) {
  const char* wanted = std::getenv("BISTRO_AUDIO");
  if (wanted != nullptr && std::string_view(wanted) == "silent") {
    why = "BISTRO_AUDIO=silent";
    return std::make_unique<SilentAudioOutput>();
  }
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    why = std::string("no audio: ") + SDL_GetError();
    return std::make_unique<SilentAudioOutput>();
  }
  SDL_AudioSpec want{};
  want.freq = SoundBank::kSampleRate;
  want.format = AUDIO_S16SYS;
  want.channels = kChannels;
  want.samples = 1024;
  want.callback = nullptr;  // queued from the game's thread
  SDL_AudioSpec have{};
  // Allowing no changes (the last 0) makes SDL convert to the hardware's format itself, so the
  // frames can stay as `want` describes them.
  const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (device == 0) {
    why = std::string("no audio device: ") + SDL_GetError();
    // No output object exists yet to balance the init, so it is undone here.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return std::make_unique<SilentAudioOutput>();
  }
  return std::make_unique<SdlAudioOutput>(device);
}

SilentAudioOutput::SilentAudioOutput() : startedAt_(0.0) {
  startedAt_ = Now();
}

double SilentAudioOutput::Now() const {
  using Clock = std::chrono::steady_clock;
  return std::chrono::duration<double>(Clock::now().time_since_epoch()).count();
}

std::size_t SilentAudioOutput::Pending() const {
  // The silence plays what it holds at the speaker's pace.
  const double now = Now() - startedAt_;
  const double played = std::max(0.0, now - playedUntil_);
  // Whole frames only. Below one frame playedUntil_ stays put, so the time of frequent polls adds
  // up instead of rounding to zero each time.
  const auto consumed = static_cast<std::uint64_t>(played * SoundBank::kSampleRate);
  if (consumed > 0) {
    // Bounded because the count is unsigned: 300 frames due with 100 held leaves 0.
    pending_ -= std::min(pending_, consumed);
    playedUntil_ = now;
  }
  return static_cast<std::size_t>(pending_);
}

void SilentAudioOutput::Write(const std::int16_t* /*samples*/, std::size_t frames) {
  // Otherwise idle time would be charged to the new frames: after a second of emptiness, a tenth
  // of a second written now would count as played at the next call.
  Pending();  // bring the clock up to date first
  pending_ += frames;
}

}  // namespace render
