// gen_sounds: writes the game's 21 sound clips (content/sounds/*.wav) and the slot table
// (content/sounds/README.md). Every clip is synthesised with integer arithmetic only (phase
// accumulators, a polynomial sine, a fixed-seed noise generator, fixed-point envelopes), so
// each run writes the same bytes on every machine.
//
//   gen_sounds [output folder]      (default: content/sounds)
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

constexpr int kRate = 22050;  // samples per second, mono, 16 bit

/// Samples for a time in milliseconds.
constexpr int Ms(int ms) { return int(int64_t(ms) * kRate / 1000); }

/// A clip being built: 32-bit samples at full scale ±32767, mixed by addition. A looping clip
/// wraps whatever rings past its end back to its start, so the loop has no seam.
struct Buffer {
  std::vector<int32_t> s;
  bool wrap = false;
  explicit Buffer(int samples, bool loop = false) : s(size_t(samples), 0), wrap(loop) {}
  void Add(int64_t index, int32_t value) {
    const int64_t n = int64_t(s.size());
    if (wrap) index %= n;
    if (index >= 0 && index < n) s[size_t(index)] += value;
  }
};

// --- integer oscillators -----------------------------------------------------------------

/// sin(2π · phase / 2^32) in Q15 (Bhaskara's approximation, within 0.2 %).
int32_t Sine(uint32_t phase) {
  const int64_t t = (phase >> 17) & 0x7FFF;  // position in the half wave, 0..32767 ↔ 0..π
  const int64_t p = t * (32768 - t);         // θ(π − θ) scaled by 2^30 / π²
  const int64_t v = (p << 19) / (int64_t(5) * (int64_t(1) << 30) - 4 * p);
  return int32_t((phase & 0x80000000u) ? -v : v);
}
int32_t Square(uint32_t phase, uint32_t duty = 0x80000000u) { return phase < duty ? 26000 : -26000; }
int32_t Saw(uint32_t phase) { return int32_t(int64_t(phase >> 16) - 32768) * 3 / 4; }
int32_t Triangle(uint32_t phase) {
  const int32_t x = int32_t(phase >> 16);  // 0..65535
  return (x < 32768 ? x * 2 - 32768 : (65535 - x) * 2 - 32768) * 3 / 4;
}

/// Fixed-seed noise generator (xorshift32).
struct Noise {
  uint32_t state;
  explicit Noise(uint32_t seed) : state(seed ? seed : 0x9E3779B9u) {}
  int32_t Next() {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return int32_t(state >> 16) - 32768;
  }
};

/// Frequency in millihertz of a MIDI note (69 = A4 = 440 Hz), equal temperament.
int64_t NoteMilliHz(int note) {
  static constexpr std::array<int64_t, 12> kSemitoneQ16{65536, 69433, 73562,  77936,  82570,  87480,
                                                        92682, 98193, 104032, 110218, 116772, 123715};
  const int rel = note - 69;
  const int octave = rel >= 0 ? rel / 12 : -((11 - rel) / 12);
  const int semi = rel - octave * 12;
  int64_t f = 440000 * kSemitoneQ16[size_t(semi)] >> 16;
  return octave >= 0 ? f << octave : f >> -octave;
}

/// Phase step per sample for a frequency in millihertz.
uint32_t Step(int64_t milliHz) {
  return uint32_t((uint64_t(std::max<int64_t>(milliHz, 0)) << 32) / (uint64_t(kRate) * 1000));
}

// --- tones ---------------------------------------------------------------------------------

enum class Wave { Sine, Square, Pulse, Saw, Triangle, Bell, Organ };

int32_t Oscillate(Wave w, uint32_t phase) {
  switch (w) {
    case Wave::Sine:
      return Sine(phase);
    case Wave::Square:
      return Square(phase);
    case Wave::Pulse:
      return phase < 0x40000000u ? 39000 : -13000;  // a quarter high, no offset
    case Wave::Saw:
      return Saw(phase);
    case Wave::Triangle:
      return Triangle(phase);
    case Wave::Organ:
      return (Sine(phase) * 6 + Sine(phase * 2) * 3 + Sine(phase * 3) * 2) / 11;
    case Wave::Bell:
      return Sine(phase);  // partials added by Tone
  }
  return 0;
}

/// One note: a start and a length (samples), a pitch glide (millihertz), an envelope (attack in
/// samples, then a decay with time constant `decay` samples; 0: none), a level (Q8, 256 = 1),
/// an optional vibrato (depth in thousandths of the pitch, rate in millihertz).
struct Tone {
  int start = 0, length = 0;
  int64_t fromMilliHz = 440000, toMilliHz = 440000;
  Wave wave = Wave::Sine;
  int attack = 40, decay = 0;
  int level = 256;
  int vibratoDepth = 0;
  int64_t vibratoMilliHz = 5000;
};

void Render(Buffer& b, const Tone& t) {
  uint32_t phase = 0, partial = 0, lfo = 0;
  int64_t env = 0;  // Q16
  const int64_t k = t.decay > 0 ? 65536 - std::max<int64_t>(1, 65536 / t.decay) : 65536;
  const int release = std::min(t.length / 4, Ms(15));  // a short fade at the end, no click
  for (int i = 0; i < t.length; ++i) {
    int64_t f = t.fromMilliHz + (t.toMilliHz - t.fromMilliHz) * i / std::max(1, t.length);
    if (t.vibratoDepth) {
      f += f * t.vibratoDepth * Sine(lfo) / (1000 * 32768);
      lfo += Step(t.vibratoMilliHz);
    }
    // Envelope: linear attack to 1, then the decay factor per sample, then the release.
    if (i < t.attack)
      env = int64_t(65536) * (i + 1) / t.attack;
    else if (i == t.attack)
      env = 65536;
    else
      env = env * k >> 16;
    int64_t e = env;
    if (i >= t.length - release && release > 0) e = e * (t.length - i) / release;
    int64_t v = Oscillate(t.wave, phase);
    if (t.wave == Wave::Bell) {
      v = (v * 3 + int64_t(Sine(partial)) * 2) / 5;  // an inharmonic partial at 2.76 × the pitch
      partial += Step(f * 276 / 100);
    }
    phase += Step(f);
    b.Add(t.start + i, int32_t(v * e >> 16) * t.level / 256);
  }
}

/// Noise through a one-pole low-pass whose cut-off glides (coefficients Q16, larger = brighter);
/// `highPass` keeps only what the low-pass removes.
struct NoiseBurst {
  int start = 0, length = 0;
  int fromCoeff = 20000, toCoeff = 20000;
  bool highPass = false;
  int attack = 20, decay = 0;
  int level = 256;
  uint32_t seed = 1;
};

void Render(Buffer& b, const NoiseBurst& n) {
  Noise gen(n.seed);
  int64_t low = 0, env = 0;
  const int64_t k = n.decay > 0 ? 65536 - std::max<int64_t>(1, 65536 / n.decay) : 65536;
  const int release = std::min(n.length / 4, Ms(20));
  for (int i = 0; i < n.length; ++i) {
    const int64_t a = n.fromCoeff + int64_t(n.toCoeff - n.fromCoeff) * i / std::max(1, n.length);
    const int64_t x = gen.Next();
    low += (x - low) * a >> 16;
    const int64_t v = n.highPass ? x - low : low;
    if (i < n.attack)
      env = int64_t(65536) * (i + 1) / n.attack;
    else if (i == n.attack)
      env = 65536;
    else
      env = env * k >> 16;
    int64_t e = env;
    if (i >= n.length - release && release > 0) e = e * (n.length - i) / release;
    b.Add(n.start + i, int32_t(v * e >> 16) * n.level / 256);
  }
}

/// A kick drum: a sine falling from 150 Hz to 45 Hz.
void Kick(Buffer& b, int start, int level = 256) {
  Render(b, Tone{start, Ms(180), 150000, 45000, Wave::Sine, 20, Ms(60), level});
}
void Snare(Buffer& b, int start, uint32_t seed, int level = 160) {
  Render(b, NoiseBurst{start, Ms(160), 30000, 20000, true, 10, Ms(45), level, seed});
  Render(b, Tone{start, Ms(90), 200000, 170000, Wave::Triangle, 10, Ms(30), level / 2});
}
void Hat(Buffer& b, int start, uint32_t seed, int level = 70) {
  Render(b, NoiseBurst{start, Ms(50), 50000, 50000, true, 5, Ms(12), level, seed});
}

/// Scales the mix so its loudest sample sits at `peak` and converts to 16 bit.
std::vector<int16_t> Finish(const Buffer& b, int32_t peak = 26000) {
  int64_t loudest = 1;
  for (int32_t v : b.s) loudest = std::max<int64_t>(loudest, v < 0 ? -int64_t(v) : v);
  std::vector<int16_t> out(b.s.size());
  for (size_t i = 0; i < b.s.size(); ++i)
    out[i] = int16_t(std::clamp<int64_t>(int64_t(b.s[i]) * peak / loudest, -32767, 32767));
  return out;
}

// --- the clips -------------------------------------------------------------------------------

constexpr int kBeat = kRate / 2;  // 120 beats per minute
constexpr int kEighth = kBeat / 2;

/// Background music: an 8 s loop of four bars, C – Am – F – G, bass on the eighths, a plucked
/// arpeggio, kick, snare and hats.
std::vector<int16_t> BackgroundMusic() {
  Buffer b(kBeat * 16, true);
  const std::array<std::array<int, 3>, 4> chords{{{60, 64, 67}, {57, 60, 64}, {53, 57, 60}, {55, 59, 62}}};
  uint32_t seed = 11;
  for (int bar = 0; bar < 4; ++bar) {
    const auto& c = chords[size_t(bar)];
    const int barStart = bar * kBeat * 4;
    for (int e = 0; e < 8; ++e) {
      const int at = barStart + e * kEighth;
      const int root = c[0] - 24 + ((e % 4 == 3) ? 7 : 0);
      Render(b, Tone{at, kEighth - Ms(20), NoteMilliHz(root), NoteMilliHz(root), Wave::Pulse, 60, Ms(160), 70});
      const int arp[8] = {0, 1, 2, 1, 0, 2, 1, 2};
      const int note = c[size_t(arp[e])] + 12;
      Render(b, Tone{at, kEighth * 2, NoteMilliHz(note), NoteMilliHz(note), Wave::Organ, 80, Ms(140), 90});
      Hat(b, at, seed++, e % 2 ? 45 : 70);
    }
    for (int beat = 0; beat < 4; ++beat) {
      const int at = barStart + beat * kBeat;
      if (beat % 2 == 0)
        Kick(b, at, 300);
      else
        Snare(b, at, seed++);
    }
    // A held pad of the chord, quietly.
    for (int n : c)
      Render(b, Tone{barStart, kBeat * 4, NoteMilliHz(n), NoteMilliHz(n), Wave::Triangle, Ms(300), 0, 22});
  }
  return Finish(b, 24000);
}

/// End music: an 8 s bright loop, F – G – Em – Am under a bell melody.
std::vector<int16_t> EndMusic() {
  Buffer b(kBeat * 16, true);
  const std::array<std::array<int, 3>, 4> chords{{{65, 69, 72}, {67, 71, 74}, {64, 67, 71}, {69, 72, 76}}};
  const std::array<int, 16> melody{84, 81, 79, 81, 86, 83, 79, 83, 83, 79, 76, 79, 84, 81, 76, 81};
  uint32_t seed = 71;
  for (int bar = 0; bar < 4; ++bar) {
    const auto& c = chords[size_t(bar)];
    const int barStart = bar * kBeat * 4;
    for (int beat = 0; beat < 4; ++beat) {
      const int at = barStart + beat * kBeat;
      const int m = melody[size_t(bar * 4 + beat)];
      Render(b, Tone{at, kBeat + kEighth, NoteMilliHz(m), NoteMilliHz(m), Wave::Bell, 30, Ms(220), 80});
      Render(b, Tone{at, kBeat, NoteMilliHz(c[0] - 24), NoteMilliHz(c[0] - 24), Wave::Triangle, 60, Ms(300), 120});
      Kick(b, at, beat == 0 ? 260 : 180);
      Hat(b, at + kEighth, seed++, 60);
    }
    for (int n : c) Render(b, Tone{barStart, kBeat * 4, NoteMilliHz(n), NoteMilliHz(n), Wave::Organ, Ms(200), 0, 26});
  }
  return Finish(b, 24000);
}

/// A rising run of bell notes; with `count` 1..3 the finish chimes grow with the stars.
std::vector<int16_t> Chime(const std::vector<int>& notes, int spacingMs, int ringMs) {
  const int total = spacingMs * int(notes.size() - 1) + ringMs;
  Buffer b(Ms(total));
  for (size_t i = 0; i < notes.size(); ++i) {
    const int at = Ms(spacingMs * int(i));
    Render(b, Tone{at, Ms(ringMs), NoteMilliHz(notes[i]), NoteMilliHz(notes[i]), Wave::Bell, 40, Ms(ringMs / 3), 256});
    Render(b, Tone{at, Ms(ringMs), NoteMilliHz(notes[i] + 12), NoteMilliHz(notes[i] + 12), Wave::Sine, 40,
                   Ms(ringMs / 5), 60});
  }
  return Finish(b);
}

std::vector<int16_t> Button() {
  Buffer b(Ms(90));
  Render(b, Tone{0, Ms(90), 880000, 1320000, Wave::Square, 20, Ms(25), 150});
  Render(b, Tone{0, Ms(90), 1760000, 1760000, Wave::Sine, 10, Ms(15), 100});
  return Finish(b, 20000);
}

std::vector<int16_t> Boost() {
  Buffer b(Ms(650));
  Render(b, NoiseBurst{0, Ms(650), 3000, 40000, false, Ms(120), Ms(350), 256, 5});
  Render(b, Tone{0, Ms(650), 180000, 900000, Wave::Saw, Ms(100), Ms(300), 60});
  return Finish(b);
}

std::vector<int16_t> Smash() {
  Buffer b(Ms(550));
  Render(b, NoiseBurst{0, Ms(550), 40000, 6000, false, 5, Ms(110), 256, 7});
  Render(b, Tone{0, Ms(250), 120000, 50000, Wave::Sine, 5, Ms(80), 220});
  Render(b, NoiseBurst{Ms(40), Ms(200), 45000, 45000, true, 5, Ms(40), 120, 8});
  return Finish(b);
}

std::vector<int16_t> Slide() {
  Buffer b(Ms(500));
  Render(b, NoiseBurst{0, Ms(500), 30000, 5000, false, Ms(60), Ms(220), 256, 9});
  return Finish(b, 22000);
}

std::vector<int16_t> Jump() {
  Buffer b(Ms(260));
  Render(b, Tone{0, Ms(260), 300000, 760000, Wave::Triangle, 30, Ms(120), 256});
  return Finish(b, 22000);
}

std::vector<int16_t> Join() {
  Buffer b(Ms(130));
  Render(b, Tone{0, Ms(130), 1100000, 500000, Wave::Sine, 10, Ms(45), 256});
  return Finish(b, 22000);
}

std::vector<int16_t> Bomb() {
  Buffer b(Ms(1300));
  Render(b, NoiseBurst{0, Ms(1300), 25000, 1500, false, 10, Ms(380), 256, 13});
  Render(b, Tone{0, Ms(900), 90000, 32000, Wave::Sine, 10, Ms(300), 256});
  Render(b, NoiseBurst{0, Ms(300), 50000, 50000, true, 5, Ms(60), 90, 14});
  return Finish(b);
}

std::vector<int16_t> Complete() {
  // A short fanfare: C E G, then a held high C chord.
  Buffer b(Ms(1300));
  const int notes[3] = {72, 76, 79};
  for (int i = 0; i < 3; ++i)
    Render(b, Tone{Ms(110 * i), Ms(180), NoteMilliHz(notes[i]), NoteMilliHz(notes[i]), Wave::Square, 30, Ms(120), 90});
  for (int n : {72, 76, 79, 84})
    Render(b, Tone{Ms(330), Ms(950), NoteMilliHz(n), NoteMilliHz(n), Wave::Organ, Ms(20), Ms(400), 110});
  return Finish(b);
}

std::vector<int16_t> Star(int step) {
  // A sparkle: two quick bell notes, higher for each further star.
  const int base = 84 + 2 * step;
  Buffer b(Ms(700));
  Render(b, Tone{0, Ms(500), NoteMilliHz(base), NoteMilliHz(base), Wave::Bell, 20, Ms(160), 256});
  Render(b, Tone{Ms(90), Ms(600), NoteMilliHz(base + 7), NoteMilliHz(base + 7), Wave::Bell, 20, Ms(180), 220});
  Render(b, NoiseBurst{0, Ms(300), 60000, 60000, true, 5, Ms(60), 40, uint32_t(21 + step)});
  return Finish(b, 22000);
}

std::vector<int16_t> Fail() {
  // Four falling notes with a wobble, the last one held: the level is lost.
  Buffer b(Ms(1450));
  const int notes[4] = {67, 66, 65, 64};
  const int starts[4] = {0, 260, 520, 780};
  for (int i = 0; i < 4; ++i) {
    const int len = i == 3 ? Ms(650) : Ms(250);
    const int64_t f = NoteMilliHz(notes[i] - 12);
    Render(b, Tone{Ms(starts[i]), len, f, i == 3 ? f * 94 / 100 : f, Wave::Saw, Ms(25), i == 3 ? Ms(500) : Ms(200), 200,
                   i == 3 ? 18 : 6, 6000});
  }
  return Finish(b);
}

std::vector<int16_t> Coin() {
  // The classic two-step coin: B5 then E6.
  Buffer b(Ms(330));
  Render(b, Tone{0, Ms(70), NoteMilliHz(83), NoteMilliHz(83), Wave::Square, 10, 0, 140});
  Render(b, Tone{Ms(70), Ms(260), NoteMilliHz(88), NoteMilliHz(88), Wave::Square, 10, Ms(90), 140});
  return Finish(b, 20000);
}

std::vector<int16_t> MagicBox() {
  // A shimmering run up two octaves of a major chord, over a soft swell.
  Buffer b(Ms(1400));
  const int run[8] = {72, 76, 79, 84, 88, 91, 96, 100};
  for (int i = 0; i < 8; ++i)
    Render(b, Tone{Ms(70 * i), Ms(700), NoteMilliHz(run[i]), NoteMilliHz(run[i]), Wave::Bell, 20, Ms(200), 150});
  Render(b, NoiseBurst{0, Ms(1400), 2000, 30000, true, Ms(500), Ms(500), 50, 31});
  for (int n : {60, 64, 67})
    Render(b, Tone{0, Ms(1400), NoteMilliHz(n), NoteMilliHz(n), Wave::Triangle, Ms(500), Ms(600), 60});
  return Finish(b);
}

std::vector<int16_t> Unlock() {
  Buffer b(Ms(850));
  const int notes[4] = {67, 71, 74, 79};
  for (int i = 0; i < 4; ++i)
    Render(b, Tone{Ms(90 * i), Ms(560), NoteMilliHz(notes[i]), NoteMilliHz(notes[i]), Wave::Organ, 20, Ms(200), 200});
  Render(b, Tone{0, Ms(60), 2000000, 1200000, Wave::Square, 5, Ms(20), 60});  // the lock's click
  return Finish(b);
}

std::vector<int16_t> Buy() {
  // A till: a bell ding over a rattle of coins.
  Buffer b(Ms(600));
  Render(b, NoiseBurst{0, Ms(180), 55000, 55000, true, 5, Ms(50), 120, 41});
  Render(b, Tone{Ms(60), Ms(540), NoteMilliHz(93), NoteMilliHz(93), Wave::Bell, 15, Ms(180), 256});
  Render(b, Tone{Ms(60), Ms(540), NoteMilliHz(100), NoteMilliHz(100), Wave::Sine, 15, Ms(120), 90});
  return Finish(b);
}

// --- files -----------------------------------------------------------------------------------

void Put32(std::string& s, uint32_t v) {
  for (int i = 0; i < 4; ++i) s += char((v >> (8 * i)) & 0xFF);
}
void Put16(std::string& s, uint16_t v) {
  s += char(v & 0xFF);
  s += char(v >> 8);
}

/// A 16-bit mono PCM WAV; a loop adds a 'smpl' chunk marking the whole clip as one loop.
std::string Wav(const std::vector<int16_t>& samples, bool loop) {
  std::string data;
  for (int16_t v : samples) Put16(data, uint16_t(v));
  std::string body = "WAVE";
  body += "fmt ";
  Put32(body, 16);
  Put16(body, 1);  // PCM
  Put16(body, 1);  // mono
  Put32(body, kRate);
  Put32(body, kRate * 2);
  Put16(body, 2);
  Put16(body, 16);
  if (loop) {
    body += "smpl";
    Put32(body, 36 + 24);
    for (uint32_t v : {0u, 0u, uint32_t(1000000000u / kRate), 60u, 0u, 0u, 0u, 1u, 0u}) Put32(body, v);
    for (uint32_t v : {0u, 0u, 0u, uint32_t(samples.size() - 1), 0u, 0u}) Put32(body, v);
  }
  body += "data";
  Put32(body, uint32_t(data.size()));
  body += data;
  std::string file = "RIFF";
  Put32(file, uint32_t(body.size()));
  return file + body;
}

struct Clip {
  int slot;
  const char* file;
  const char* sound;
  bool loop;
  std::function<std::vector<int16_t>()> make;
};

}  // namespace

int main(int argc, char** argv) {
  const std::filesystem::path out = argc > 1 ? argv[1] : "content/sounds";
  const std::vector<Clip> clips{
      {0, "bg_music", "background music (8 s loop)", true, BackgroundMusic},
      {1, "button", "button press", false, Button},
      {2, "boost", "boost whoosh", false, Boost},
      {3, "smash", "smash", false, Smash},
      {4, "slide", "slide", false, Slide},
      {5, "jump", "jump over", false, Jump},
      {6, "join", "runner joins (pop)", false, Join},
      {7, "bomb", "bomb", false, Bomb},
      {8, "finish_1star", "finish with 1 star", false,
       [] {
         return Chime({72, 79}, 140, 700);
       }},
      {9, "finish_2stars", "finish with 2 stars", false,
       [] {
         return Chime({72, 76, 79}, 130, 750);
       }},
      {10, "finish_3stars", "finish with 3 stars", false,
       [] {
         return Chime({72, 76, 79, 84}, 120, 800);
       }},
      {11, "end_music", "end music (8 s loop)", true, EndMusic},
      {12, "complete", "complete page opens", false, Complete},
      {13, "star", "star", false, [] { return Star(0); }},
      {14, "star2", "second star", false, [] { return Star(1); }},
      {15, "star3", "third star", false, [] { return Star(2); }},
      {16, "fail", "fail jingle", false, Fail},
      {17, "coin", "coin", false, Coin},
      {18, "magic_box", "magic box bonus", false, MagicBox},
      {19, "unlock", "character unlocked by video", false, Unlock},
      {20, "buy", "character bought with coins", false, Buy},
  };
  std::error_code ec;
  std::filesystem::create_directories(out, ec);
  std::string readme =
      "# Sounds\n\n"
      "Generated by `tools/gen_sounds.cpp` (target `gen_sounds`): 16-bit mono 22050 Hz WAV files,\n"
      "synthesised with integer arithmetic so every run writes the same bytes. Do not edit them by\n"
      "hand; change the generator and run `gen_sounds content/sounds`.\n\n"
      "An `AudioSource` names its clip without \".wav\" (`\"clip\": \"coin\"`). The sound manager's\n"
      "21 slots use these clips; the two music loops carry a loop mark, so they play looping.\n\n"
      "| Slot | Clip | Sound | Seconds |\n|---|---|---|---|\n";
  for (const Clip& c : clips) {
    const auto samples = c.make();
    const std::string bytes = Wav(samples, c.loop);
    const auto path = out / (std::string(c.file) + ".wav");
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    f.write(bytes.data(), std::streamsize(bytes.size()));
    if (!f) {
      std::fprintf(stderr, "gen_sounds: cannot write %s\n", path.c_str());
      return 1;
    }
    const int64_t ms = int64_t(samples.size()) * 1000 / kRate;
    char secs[32];
    std::snprintf(secs, sizeof secs, "%d.%02d", int(ms / 1000), int(ms % 1000 / 10));
    readme += "| " + std::to_string(c.slot) + " | `" + c.file + "` | " + c.sound + " | " + secs + " |\n";
    std::printf("%-16s %6zu samples\n", c.file, samples.size());
  }
  std::ofstream(out / "README.md", std::ios::trunc) << readme;
  return 0;
}
