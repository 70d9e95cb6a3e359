#include "render/sound_bank.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <initializer_list>
#include <numbers>

namespace render {

namespace {

constexpr float kTau = 2.0f * std::numbers::pi_v<float>;
constexpr float kRate = static_cast<float>(SoundBank::kSampleRate);

// The frequency of a note, in semitones from the A below middle C (220 Hz).
float Note(int semitones) {
  return 220.0f * std::pow(2.0f, static_cast<float>(semitones) / 12.0f);
}

std::vector<float> Silence(float seconds) {
  return std::vector<float>(static_cast<std::size_t>(seconds * kRate), 0.0f);
}

// Adds a tone with a quick attack and an exponential decay: a struck or plucked note.
// `overtone` adds the octave for brightness.
void Strike(std::vector<float>& out, float at, float frequency, float length, float loudness,
            float overtone = 0.3f) {
  const auto first = static_cast<std::size_t>(at * kRate);
  const auto count = static_cast<std::size_t>(length * kRate);
  for (std::size_t i = 0; i < count && first + i < out.size(); ++i) {
    const float t = static_cast<float>(i) / kRate;
    const float attack = std::min(1.0f, t / 0.004f);
    const float decay = std::exp(-5.0f * t / length);
    const float tone =
        std::sin(kTau * frequency * t) + overtone * std::sin(kTau * 2.0f * frequency * t);
    out[first + i] += loudness * attack * decay * tone;
  }
}

// Adds a held note that swells and fades: the music's chords.
void Pad(std::vector<float>& out, float at, float frequency, float length, float loudness) {
  const auto first = static_cast<std::size_t>(at * kRate);
  const auto count = static_cast<std::size_t>(length * kRate);
  for (std::size_t i = 0; i < count && first + i < out.size(); ++i) {
    const float t = static_cast<float>(i) / kRate;
    const float envelope = std::sin(std::numbers::pi_v<float> * t / length);
    const float tone =
        std::sin(kTau * frequency * t) + 0.2f * std::sin(kTau * 3.0f * frequency * t);
    out[first + i] += loudness * envelope * tone;
  }
}

// Keeps the loudest sample at `peak`.
void Normalise(std::vector<float>& samples, float peak) {
  float loudest = 0.0f;
  for (const float s : samples) loudest = std::max(loudest, std::abs(s));
  if (loudest <= 0.0f) return;
  for (float& s : samples) s *= peak / loudest;
}

SoundClip Coin() {
  std::vector<float> s = Silence(0.25f);
  Strike(s, 0.0f, Note(27), 0.12f, 0.6f);  // C6
  Strike(s, 0.05f, Note(32), 0.2f, 0.6f);  // F6
  Normalise(s, 0.7f);
  return {std::move(s)};
}

SoundClip Purchase() {
  std::vector<float> s = Silence(0.5f);
  for (int i = 0; i < 3; ++i) {
    Strike(s, 0.07f * static_cast<float>(i), Note(15 + 4 * i), 0.35f, 0.5f);  // C E G#
  }
  Strike(s, 0.2f, Note(27), 0.3f, 0.4f, 0.6f);
  Normalise(s, 0.75f);
  return {std::move(s)};
}

SoundClip Fanfare() {
  std::vector<float> s = Silence(1.6f);
  const int rise[] = {3, 7, 10, 15};  // C E G C
  for (int i = 0; i < 4; ++i) {
    Strike(s, 0.12f * static_cast<float>(i), Note(rise[i] + 12), 0.3f, 0.45f, 0.5f);
  }
  for (const int n : {15, 19, 22, 27}) Strike(s, 0.5f, Note(n + 12), 1.1f, 0.3f, 0.5f);
  Normalise(s, 0.8f);
  return {std::move(s)};
}

SoundClip Serve() {
  std::vector<float> s = Silence(0.6f);
  Strike(s, 0.0f, Note(34), 0.5f, 0.5f, 0.15f);
  Strike(s, 0.0f, Note(34) * 2.76f, 0.2f, 0.15f, 0.0f);  // a bell's inharmonic ring
  Normalise(s, 0.6f);
  return {std::move(s)};
}

SoundClip Click() {
  std::vector<float> s = Silence(0.04f);
  Strike(s, 0.0f, 1800.0f, 0.03f, 0.5f, 0.0f);
  Normalise(s, 0.5f);
  return {std::move(s)};
}

// Eight bars of a calm loop: chords, a walking bass and a light arpeggio, ending where it
// begins so that it repeats without a seam.
SoundClip Music() {
  constexpr float kBeat = 0.5f;  // 120 beats a minute
  std::vector<float> s = Silence(32.0f * kBeat);
  // C, A minor, F, G, twice; semitones from A220.
  const int roots[] = {3, 0, -4, -2};
  const int chords[4][3] = {{3, 7, 10}, {0, 3, 7}, {-4, 0, 3}, {-2, 2, 5}};
  for (int bar = 0; bar < 8; ++bar) {
    const int c = bar % 4;
    const float start = static_cast<float>(bar) * 4.0f * kBeat;
    for (const int n : chords[c]) Pad(s, start, Note(n), 4.0f * kBeat, 0.12f);
    for (int beat = 0; beat < 4; ++beat) {
      const float at = start + static_cast<float>(beat) * kBeat;
      Strike(s, at, Note(roots[c] - 12), 0.45f, 0.35f, 0.2f);
      Strike(s, at + kBeat * 0.5f, Note(chords[c][(beat + bar) % 3] + 12), 0.25f, 0.12f);
    }
  }
  Normalise(s, 0.5f);
  return {std::move(s)};
}

bool Has(const std::string& name, std::initializer_list<const char*> words) {
  return std::any_of(words.begin(), words.end(),
                     [&](const char* w) { return name.find(w) != std::string::npos; });
}

}  // namespace

float SoundClip::Seconds() const {
  return static_cast<float>(samples.size()) / static_cast<float>(SoundBank::kSampleRate);
}

SoundBank::SoundBank() {
  clips_[Sound::kCoin] = Coin();
  clips_[Sound::kPurchase] = Purchase();
  clips_[Sound::kFanfare] = Fanfare();
  clips_[Sound::kServe] = Serve();
  clips_[Sound::kClick] = Click();
  clips_[Sound::kMusic] = Music();
}

SoundBank::Sound SoundBank::SoundFor(std::string_view clipName) {
  std::string name(clipName);
  std::transform(name.begin(), name.end(), name.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (Has(name, {"music", "theme", "song", "ambient", "loop"})) return Sound::kMusic;
  if (Has(name, {"level", "fanfare", "celebrat", "win", "reward"})) return Sound::kFanfare;
  if (Has(name, {"coin", "money", "cash", "pickup", "collect"})) return Sound::kCoin;
  if (Has(name, {"buy", "purchase", "upgrade", "unlock", "build", "pad"})) return Sound::kPurchase;
  if (Has(name, {"serve", "order", "pay", "bell", "ding", "deliver"})) return Sound::kServe;
  return Sound::kClick;
}

const SoundClip& SoundBank::Find(std::string_view clipName) const {
  return Get(SoundFor(clipName));
}

}  // namespace render
