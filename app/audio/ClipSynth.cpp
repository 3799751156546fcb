/*
 * Computes each clip as mono float samples by adding decaying tones and smoothed noise into one
 * buffer. Make() looks the name up in the Recipes() table; the recipe creates a Buffer at the
 * requested rate, layers Tone() and Noise() on it and finishes with Done(), which limits the level
 * and fades the end. A name outside the table gets a blip with a pitch hashed from its letters.
 * Nothing is random, so the same name and rate give the same samples.
 */
#include "app/audio/ClipSynth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>

namespace app {
namespace {

constexpr float kTau = 6.2831853f;

// Tone() and Noise() add to what is already there, so layers overlap freely, and whatever runs
// past the end of the buffer is dropped. Done() moves the samples out, so it has to be the last
// call.
struct Buffer {
  int rate;
  std::vector<float> samples;

  Buffer(int r, float seconds)
      : rate(r), samples(static_cast<std::size_t>(seconds * static_cast<float>(r)), 0.0f) {}
  float Time(std::size_t i) const { return static_cast<float>(i) / static_cast<float>(rate); }

  // A tone starting at `at` whose frequency slides from f0 to f1, with a quick attack and
  // an exponential fall.
  void Tone(float at, float length, float f0, float f1, float gain, float decay, int harmonics = 1) {
    const auto begin = static_cast<std::size_t>(at * static_cast<float>(rate));
    const auto count = static_cast<std::size_t>(length * static_cast<float>(rate));
    float phase = 0.0f;
    for (std::size_t i = 0; i < count && begin + i < samples.size(); ++i) {
      const float t = Time(i);
      const float f = f0 + (f1 - f0) * (t / length);
      // The phase is summed sample by sample because the frequency moves. Computing sin(kTau * f *
      // t) directly would slide twice as far: a tone from 500 to 900 Hz would end near 1300.
      phase += kTau * f / static_cast<float>(rate);
      float v = 0.0f;
      // Harmonic h is added at 1/h² strength: 1, 1/4, 1/9 and so on. The sum can exceed 1 before
      // the gain, which Done() evens out.
      for (int h = 1; h <= harmonics; ++h)
        v += std::sin(phase * static_cast<float>(h)) / static_cast<float>(h * h);
      // The 4 ms rise from zero avoids a click at the start. A decay of 45 brings the tone down to
      // about a third after 22 ms.
      const float attack = std::min(1.0f, t / 0.004f);
      samples[begin + i] += v * gain * attack * std::exp(-t * decay);
    }
  }

  // Noise from a fixed seed, smoothed by `smooth` (0 bright .. 0.95 dull).
  void Noise(float at, float length, float gain, float decay, float smooth, std::uint32_t seed = 12345) {
    const auto begin = static_cast<std::size_t>(at * static_cast<float>(rate));
    const auto count = static_cast<std::size_t>(length * static_cast<float>(rate));
    float last = 0.0f;
    for (std::size_t i = 0; i < count && begin + i < samples.size(); ++i) {
      // Unsigned overflow wraps by definition, which this generator relies on. The shift drops the
      // weaker low bits and leaves 24, which a float holds exactly, so white lies in -1 up to just
      // under 1.
      seed = seed * 1664525u + 1013904223u;
      const float white = static_cast<float>(seed >> 8) / static_cast<float>(1u << 24) * 2.0f - 1.0f;
      // Each value keeps a share of the one before: 0 passes the noise unchanged, while higher
      // values dull it and also make it quieter.
      last = last * smooth + white * (1.0f - smooth);
      samples[begin + i] += last * gain * std::exp(-Time(i) * decay);
    }
  }

  std::vector<float> Done(bool loop = false) {
    float peak = 0.0f;
    for (const float s : samples) peak = std::max(peak, std::abs(s));
    // Only turns down: a peak of 1.8 is halved to 0.9, while a quieter clip keeps the level its
    // recipe chose.
    const float scale = peak > 0.9f ? 0.9f / peak : 1.0f;
    for (float& s : samples) s *= scale;
    // A loop skips the fade, which would be heard as a gap at every repeat. Otherwise the last 5
    // ms (220 samples at 44100 Hz) run down to exactly zero.
    if (!loop) {
      // A few milliseconds of fade so a clip never ends on a click.
      const std::size_t fade = std::min<std::size_t>(samples.size(), static_cast<std::size_t>(rate / 200));
      for (std::size_t i = 0; i < fade; ++i)
        samples[samples.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(fade);
    }
    return std::move(samples);
  }
};

using Recipe = std::function<std::vector<float>(int)>;

// The ids are string literals, so the views that KnownClips() hands out stay valid for the whole
// run.
struct Entry {
  std::string_view id;
  Recipe make;
};

// Two falling tones an octave apart, both scaled by pitch: 1.6 makes the lower one slide from 512
// to 304 Hz.
std::vector<float> Ouch(int rate, float pitch, float length) {
  Buffer b(rate, length);
  b.Tone(0.0f, length, 320.0f * pitch, 190.0f * pitch, 0.5f, 5.0f, 4);
  b.Tone(0.0f, length, 640.0f * pitch, 380.0f * pitch, 0.15f, 7.0f, 2);
  return b.Done();
}

// Built on the first call and shared afterwards. An entry added here also shows up in
// KnownClips(), and so is made at start-up.
const std::vector<Entry>& Recipes() {
  static const std::vector<Entry> recipes = {
      {"button",
       [](int r) {
         Buffer b(r, 0.09f);
         b.Noise(0, 0.004f, 0.5f, 0, 0.2f);
         b.Tone(0, 0.09f, 1300, 1100, 0.45f, 45);
         return b.Done();
       }},
      {"win",
       [](int r) {
         Buffer b(r, 1.0f);
         // Notes start 0.11 s apart and last 0.6 s, so they overlap; the last ends at 0.93 s,
         // inside the buffer.
         const float notes[] = {523.25f, 659.25f, 783.99f, 1046.5f};
         for (int i = 0; i < 4; ++i)
           b.Tone(0.11f * static_cast<float>(i), 0.6f, notes[i], notes[i], 0.3f, 5, 3);
         return b.Done();
       }},
      {"lose",
       [](int r) {
         Buffer b(r, 1.0f);
         const float notes[] = {392.0f, 329.63f, 261.63f};
         for (int i = 0; i < 3; ++i)
           b.Tone(0.18f * static_cast<float>(i), 0.5f, notes[i], notes[i] * 0.97f, 0.3f, 4, 3);
         return b.Done();
       }},
      {"card_pickup",
       [](int r) {
         Buffer b(r, 0.12f);
         b.Noise(0, 0.12f, 0.6f, 30, 0.6f);
         b.Tone(0, 0.1f, 500, 900, 0.15f, 30);
         return b.Done();
       }},
      {"card_take",
       [](int r) {
         Buffer b(r, 0.08f);
         b.Noise(0, 0.03f, 0.6f, 80, 0.4f);
         b.Tone(0, 0.08f, 700, 500, 0.3f, 50);
         return b.Done();
       }},
      {"card_give",
       [](int r) {
         Buffer b(r, 0.08f);
         b.Noise(0, 0.02f, 0.5f, 90, 0.3f);
         b.Tone(0, 0.08f, 900, 1200, 0.3f, 50);
         return b.Done();
       }},
      {"card_lay",
       [](int r) {
         Buffer b(r, 0.16f);
         b.Tone(0, 0.16f, 150, 90, 0.7f, 28);
         b.Noise(0, 0.05f, 0.3f, 60, 0.7f);
         return b.Done();
       }},
      {"cash",
       [](int r) {
         Buffer b(r, 0.5f);
         // Four beats of 0.125 s fill the 0.5 s exactly, so the rhythm stays even when the clip
         // loops.
         for (int i = 0; i < 4; ++i) b.Tone(0.125f * static_cast<float>(i), 0.1f, 2200, 2200, 0.25f, 40, 2);
         return b.Done(true);
       }},
      {"cash_money_room",
       [](int r) {
         Buffer b(r, 0.6f);
         for (int i = 0; i < 5; ++i)
           b.Tone(0.12f * static_cast<float>(i), 0.12f, i % 2 == 0 ? 2600.0f : 3100.0f, 2600, 0.2f, 35, 2);
         return b.Done(true);
       }},
      {"rps_reveal",
       [](int r) {
         Buffer b(r, 0.5f);
         b.Tone(0, 0.5f, 880, 880, 0.35f, 7, 2);
         b.Tone(0.06f, 0.44f, 1318.5f, 1318.5f, 0.25f, 8);
         return b.Done();
       }},
      {"money_take",
       [](int r) {
         Buffer b(r, 0.35f);
         b.Tone(0, 0.35f, 2093, 2093, 0.3f, 12);
         b.Tone(0.05f, 0.3f, 3136, 3136, 0.2f, 14);
         return b.Done();
       }},
      {"slap",
       [](int r) {
         Buffer b(r, 0.12f);
         b.Noise(0, 0.12f, 1.0f, 45, 0.1f);
         b.Tone(0, 0.05f, 220, 120, 0.4f, 60);
         return b.Done();
       }},
      {"drum",
       [](int r) {
         Buffer b(r, 0.3f);
         b.Tone(0, 0.3f, 110, 55, 0.9f, 14);
         b.Noise(0, 0.04f, 0.25f, 60, 0.5f);
         return b.Done();
       }},
      {"after_slap_1", [](int r) { return Ouch(r, 1.0f, 0.3f); }},
      {"after_slap_2", [](int r) { return Ouch(r, 0.9f, 0.35f); }},
      {"after_slap_2_female", [](int r) { return Ouch(r, 1.6f, 0.35f); }},
      {"after_slap_3", [](int r) { return Ouch(r, 0.8f, 0.45f); }},
      {"after_slap_3_female", [](int r) { return Ouch(r, 1.5f, 0.45f); }},
      {"after_slap_4", [](int r) { return Ouch(r, 1.1f, 0.25f); }},
      {"start_line",
       [](int r) {
         Buffer b(r, 0.14f);
         b.Tone(0, 0.14f, 420, 820, 0.35f, 14, 2);
         return b.Done();
       }},
      {"end_line",
       [](int r) {
         Buffer b(r, 0.16f);
         b.Tone(0, 0.16f, 820, 520, 0.35f, 16, 2);
         b.Noise(0, 0.01f, 0.3f, 0, 0.3f);
         return b.Done();
       }},
      {"ambient",
       [](int r) {
         // Four seconds of a soft chord with a slow swell, seamless as a loop.
         Buffer b(r, 4.0f);
         const float chord[] = {130.81f, 196.0f, 261.63f, 329.63f};
         for (std::size_t i = 0; i < b.samples.size(); ++i) {
           const float t = b.Time(i);
           float v = 0.0f;
           // Rounding to quarter hertz gives each note whole cycles in four seconds, so the end
           // meets the start: 130.81 becomes 130.75, which is 523 cycles.
           for (const float f : chord) v += std::sin(kTau * std::round(f * 4.0f) / 4.0f * t);
           // The swell takes one full cycle in the four seconds and moves between 0.5 and 1. The
           // four notes reach at most 0.24, so Done() does not rescale them.
           b.samples[i] = v * 0.06f * (0.75f + 0.25f * std::sin(kTau * 0.25f * t));
         }
         return b.Done(true);
       }},
  };
  return recipes;
}

}  // namespace

std::vector<float> ClipSynth::Make(std::string_view clipId, int sampleRate) {
  for (const Entry& entry : Recipes()) {
    if (entry.id == clipId) return entry.make(sampleRate);
  }
  // Any other name: a short blip whose pitch comes from the name, so each sounds its own.
  std::uint32_t hash = 2166136261u;
  // The cast keeps the hash the same whether char is signed or not.
  for (const char c : clipId) hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
  Buffer b(sampleRate, 0.15f);
  // Gives a start between 500 and 1199 Hz; different names can land on the same one.
  const float f = 500.0f + static_cast<float>(hash % 700u);
  b.Tone(0, 0.15f, f, f * 1.1f, 0.35f, 20, 2);
  return b.Done();
}

const std::vector<std::string_view>& ClipSynth::KnownClips() {
  static const std::vector<std::string_view> names = [] {
    std::vector<std::string_view> out;
    for (const Entry& entry : Recipes()) out.push_back(entry.id);
    return out;
  }();
  return names;
}

}  // namespace app
