// Stands in for libFuzzer in the ordinary build: runs the target once on every
// file of the folders (or on the files) named on the command line. A seed that
// breaks a property aborts the run; an argument that names nothing, or folders
// without a file, fail it too, so a corpus that went missing cannot pass.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace fs = std::filesystem;

int main(int argc, char** argv) {
  std::vector<fs::path> seeds;
  for (int i = 1; i < argc; ++i) {
    const fs::path arg(argv[i]);
    std::error_code ec;
    if (fs::is_directory(arg, ec)) {
      for (const fs::directory_entry& e : fs::directory_iterator(arg, ec))
        if (e.is_regular_file()) seeds.push_back(e.path());
    } else if (fs::is_regular_file(arg, ec)) {
      seeds.push_back(arg);
    } else {
      std::fprintf(stderr, "no such file or folder: %s\n", argv[i]);
      return 2;
    }
  }
  if (seeds.empty()) {
    std::fprintf(stderr, "no seed to run\n");
    return 2;
  }
  std::sort(seeds.begin(), seeds.end());
  for (const fs::path& p : seeds) {
    std::ifstream in(p, std::ios::binary);
    const std::vector<char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad()) {
      std::fprintf(stderr, "cannot read %s\n", p.c_str());
      return 2;
    }
    // Named before the run, so the seed that aborts is the last one shown.
    std::printf("%s (%zu bytes)\n", p.c_str(), bytes.size());
    std::fflush(stdout);
    LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
  }
  std::printf("%zu seeds run\n", seeds.size());
  return 0;
}
