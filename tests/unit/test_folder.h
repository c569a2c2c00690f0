// A fresh folder of one test's own, under the temporary directory GoogleTest names.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cerrno>
#include <string>
#include <system_error>

// Makes an empty folder that no other test or run shares, under $TEST_TMPDIR or $TMPDIR (else
// /tmp), named after `name`; throws when it cannot. The test removes it when done.
inline std::string MakeTestDir(const std::string& name) {
  std::string path = testing::TempDir() + "hz-" + name + "-XXXXXX";
  if (mkdtemp(path.data()) == nullptr) throw std::system_error(errno, std::generic_category(), "mkdtemp " + path);
  return path;
}
