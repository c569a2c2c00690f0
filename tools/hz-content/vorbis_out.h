// The Ogg Vorbis writer for what the synthesiser renders.
#pragma once
#include <string>
#include <vector>

// Decoded samples never come closer to full scale than this (-1 dBFS).
constexpr double kDecodedCeiling = 0.891;

// Encodes mono PCM at the synthesiser's rate as an Ogg Vorbis file under the output folder. The
// encoded file is decoded again, and while the codec's overshoot takes a decoded sample above the
// ceiling the sound is encoded once more a little quieter. A `loopStart` of 0 or more is written
// as the file's loop range, from there to the end, in LOOPSTART and LOOPLENGTH tags.
void SaveVorbis(const std::string& relative, std::vector<float> buf, float quality, long loopStart = -1);
