// Temp folders for tests.
#include "support/temp_dir.hpp"

#include <cstdlib>
#include <stdexcept>
#include <string>
#include <system_error>

namespace lh::test {

// Makes a uniquely named folder, then deletes it whole on destruction.
TempDir::TempDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "longhaul-test-XXXXXX").string();
  // mkdtemp fills in the X's in place, so path_ is set afterwards.
  if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot create a temp folder");
  path_ = pattern;
}

TempDir::~TempDir() {
  // A failed removal is ignored; throwing from a destructor would terminate.
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

}  // namespace lh::test
