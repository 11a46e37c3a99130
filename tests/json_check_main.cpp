// mapdecode_json_check: reads JSON Lines from stdin (or one JSON text with
// --whole) and checks each with the strict reader of json_check.h. Prints the
// number of values; exit status 1 at the first invalid one, naming it.
#include <cstdio>
#include <cstring>
#include <iostream>
#include <iterator>
#include <string>

#include "json_check.h"

int main(int argc, char** argv) {
  const bool whole = argc > 1 && std::strcmp(argv[1], "--whole") == 0;
  if (whole) {
    const std::string text((std::istreambuf_iterator<char>(std::cin)), std::istreambuf_iterator<char>());
    const std::string why = mdtest::json::Check(text);
    if (!why.empty()) {
      std::fprintf(stderr, "invalid JSON: %s\n", why.c_str());
      return 1;
    }
    std::printf("1\n");
    return 0;
  }
  std::string line;
  unsigned long n = 0;
  while (std::getline(std::cin, line)) {
    ++n;
    const std::string why = mdtest::json::Check(line);
    if (!why.empty()) {
      std::fprintf(stderr, "line %lu: invalid JSON: %s\n", n, why.c_str());
      return 1;
    }
  }
  std::printf("%lu\n", n);
  return 0;
}
