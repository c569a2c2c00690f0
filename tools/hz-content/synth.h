// A small chiptune synthesiser at 44.1 kHz: band-limited square, triangle and saw voices, sine,
// filtered noise, envelopes and drums, and the level tools every sound is finished with.
#pragma once
#include <vector>

constexpr int kSampleRate = 44100;
// Every music track's RMS level in dB of full scale; the effects are set against it.
constexpr double kMusicRmsDb = -21;

enum class Wave { Square, Triangle, Saw, Sine, Noise };

struct Tone {
  double freq = 440;        // at the start (noise: the upper edge of its band)
  double freqEnd = 0;       // at the end (0: no slide)
  Wave wave = Wave::Square;
  double volume = 0.2;
  double duty = 0.5;        // square only
  double attack = 0.004;    // seconds
  double decay = 0.0;       // exponential decay rate per second (0: held)
  double release = 0.012;   // seconds, ending inside the note (unless `tail`)
  bool tail = false;        // legato: the note holds its whole length and releases after it, under
                            // the next note, so a line never falls silent between its notes
  double vibrato = 0.0;     // depth in semitones (6 Hz)
  double bright = 12000;    // highest partial in Hz: no voice holds anything above it
  double lowCut = 0;        // noise only: the lower edge of its band in Hz (0: none)
};

// Adds one tone at sample `start` lasting `length` samples; it is silent again at its last sample,
// or, with `tail`, `release` seconds after it.
void AddTone(std::vector<float>& buf, long start, long length, const Tone& t);
void AddKick(std::vector<float>& buf, long start, double volume);
void AddSnare(std::vector<float>& buf, long start, double volume);
void AddHat(std::vector<float>& buf, long start, double volume);
double MidiToHz(int note);
long Samples(double seconds);

// Level of a whole track: RMS of every sample, in dB of full scale.
double RmsDb(const std::vector<float>& buf);
// Level of a short sound as heard: the RMS of its loudest 50 ms, in dB of full scale.
double LoudnessDb(const std::vector<float>& buf);
// Scales the buffer by a gain in dB.
void Gain(std::vector<float>& buf, double db);
// Finishes a sound's level: the DC taken out, then scaled so that `measure` gives `db`, but never
// with a peak above -1.5 dBFS, the headroom the encoder's overshoot needs.
void SetLevel(std::vector<float>& buf, double db, double (*measure)(const std::vector<float>&));
