#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace render {

// Where mixed sound goes: stereo 16-bit frames at the bank's sample rate, queued ahead of
// the speaker. Counts what it was given, so that a run can tell whether anything sounded.
class AudioOutput {
 public:
  virtual ~AudioOutput() = default;
  AudioOutput() = default;
  AudioOutput(const AudioOutput&) = delete;
  AudioOutput& operator=(const AudioOutput&) = delete;

  // Hands `frames` interleaved stereo frames to the device.
  void Queue(const std::int16_t* samples, std::size_t frames);
  // Frames given and not yet played.
  virtual std::size_t Pending() const = 0;
  // Frames given since the start.
  std::uint64_t QueuedFrames() const { return queued_; }
  virtual std::string Name() const = 0;

  // The speaker through SDL, or a silent device when there is none (or BISTRO_AUDIO=silent):
  // `why` then says why it is silent.
  static std::unique_ptr<AudioOutput> Open(std::string& why);

 protected:
  virtual void Write(const std::int16_t* samples, std::size_t frames) = 0;

 private:
  std::uint64_t queued_ = 0;
};

// Plays nothing: it takes what it is given as a speaker would, at the pace of real time, so
// the game queues the same amount with or without one.
class SilentAudioOutput final : public AudioOutput {
 public:
  SilentAudioOutput();
  std::size_t Pending() const override;
  std::string Name() const override { return "silent"; }

 protected:
  void Write(const std::int16_t* samples, std::size_t frames) override;

 private:
  double Now() const;
  double startedAt_;
  mutable double playedUntil_ = 0.0;  // seconds of sound the silence has used up
  mutable std::uint64_t pending_ = 0;
};

}  // namespace render
