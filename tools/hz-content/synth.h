// A small chiptune synthesiser (square, triangle, saw and noise voices with envelopes, drums)
// and the Ogg Vorbis writer for what it renders.
#pragma once
#include <string>
#include <vector>

constexpr int kSampleRate = 22050;

enum class Wave { Square, Triangle, Saw, Noise };

struct Tone {
  double freq = 440;        // at the start
  double freqEnd = 0;       // at the end (0: no slide)
  Wave wave = Wave::Square;
  double volume = 0.2;
  double duty = 0.5;        // square only
  double attack = 0.004;    // seconds
  double decay = 0.0;       // exponential decay rate per second (0: held)
  double release = 0.012;   // seconds, always ending inside the note
  double vibrato = 0.0;     // depth in semitones (6 Hz)
};

// Adds one tone at sample `start` lasting `length` samples. The tone is silent again at its last
// sample, so notes that end on a bar line leave nothing ringing across it.
void AddTone(std::vector<float>& buf, long start, long length, const Tone& t);
void AddKick(std::vector<float>& buf, long start, double volume);
void AddSnare(std::vector<float>& buf, long start, double volume);
void AddHat(std::vector<float>& buf, long start, double volume);
double MidiToHz(int note);
// Gentle one-pole low-pass to take the edge off the square waves.
void Soften(std::vector<float>& buf, double cutoffHz);
// Scales the buffer so that its peak is `peak`.
void Normalise(std::vector<float>& buf, double peak);
// Encodes mono PCM at kSampleRate to an Ogg Vorbis file under the output folder.
void SaveVorbis(const std::string& relative, const std::vector<float>& buf, float quality);
