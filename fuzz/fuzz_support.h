// Shared set-up of the file fuzzers: the library without a display, and a private working folder.
#pragma once

#include <allegro.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

// Stops the run with a message when a property does not hold; libFuzzer keeps the input.
#define FUZZ_CHECK(condition)                                                   \
  do {                                                                          \
    if (!(condition)) {                                                         \
      std::fprintf(stderr, "%s:%d: check failed: %s\n", __FILE__, __LINE__, #condition); \
      std::abort();                                                             \
    }                                                                           \
  } while (0)

// Like FUZZ_CHECK, with a text that says more about the failing case (a std::string).
#define FUZZ_CHECK_SAYING(condition, details)                                   \
  do {                                                                          \
    if (!(condition)) {                                                         \
      std::fprintf(stderr, "%s:%d: check failed: %s\n%s\n", __FILE__, __LINE__, #condition, \
                   std::string(details).c_str());                              \
      std::abort();                                                             \
    }                                                                           \
  } while (0)

// The text with line breaks, carriage returns and other control bytes spelled out.
inline std::string fuzz_visible(const std::string& text) {
  std::string out;
  for (unsigned char c : text) {
    char code[8];
    if (c == '\n') out += "\\n\n";
    else if (c < 0x20 || c >= 0x7f) { std::snprintf(code, sizeof code, "\\x%02x", c); out += code; }
    else out += static_cast<char>(c);
  }
  return out;
}

// The library up (no display) and the working folder a fresh one in memory where possible, so
// that the saves' forced writes cost nothing.
inline void fuzz_set_up() {
  static const bool ready = [] {
    set_uformat(U_ASCII);
    install_allegro(SYSTEM_NONE, &errno, atexit);
    const char* base = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
    std::string pattern = std::string(base) + "/morli_fuzz_XXXXXX";
    if (!mkdtemp(pattern.data()) || chdir(pattern.c_str()) != 0) std::abort();
    return true;
  }();
  (void)ready;
}

inline void fuzz_write_file(const char* name, const uint8_t* data, size_t size) {
  FILE* f = std::fopen(name, "wb");
  if (!f) std::abort();
  if (size > 0 && std::fwrite(data, 1, size, f) != size) std::abort();
  std::fclose(f);
}

inline void fuzz_write_file(const char* name, const std::string& text) {
  fuzz_write_file(name, reinterpret_cast<const uint8_t*>(text.data()), text.size());
}
