// Writing the generated files: PNG and JPEG pictures and the folders they go in.
#pragma once
#include <string>
#include <vector>

#include "image.h"

// The folder every file is written under (set once by main).
void SetOutputRoot(const std::string& root);
// Full path of a file relative to the output folder; creates the folders on the way.
std::string OutputPath(const std::string& relative);
// RGBA PNG (alpha channel always written, so black pixels stay black in the game).
void SavePng(const std::string& relative, const Image& im);
// RGB JPEG; alpha is ignored.
void SaveJpeg(const std::string& relative, const Image& im, int quality);
// Raw bytes.
void SaveBytes(const std::string& relative, const std::vector<unsigned char>& bytes);
// Stops the program with a message (the generator has no way to go on after a failed write).
[[noreturn]] void Fail(const std::string& what);
