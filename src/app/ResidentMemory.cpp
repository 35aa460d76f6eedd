/*
 * Reads the kernel's counts of this process's resident memory, formats them as one line for the
 * log, and holds glibc's malloc to a single arena.
 */
#include "app/ResidentMemory.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace {
constexpr double kKbPerMb = 1024.0;
}  // namespace

bool ReadResidentMemory(ResidentMemory* out) {
  std::FILE* f = std::fopen("/proc/self/status", "r");
  if (!f) return false;
  struct Field {
    const char* name;
    double* into;
  };
  const Field fields[] = {{"VmHWM:", &out->peak_mb},    {"VmRSS:", &out->now_mb},
                          {"RssAnon:", &out->anon_mb},  {"RssFile:", &out->file_mb},
                          {"RssShmem:", &out->shared_mb}};
  int found = 0;
  char line[256];
  while (std::fgets(line, sizeof(line), f))
    for (const Field& field : fields)
      if (std::strncmp(line, field.name, std::strlen(field.name)) == 0) {
        *field.into = double(std::atol(line + std::strlen(field.name))) / kKbPerMb;
        ++found;
      }
  std::fclose(f);
  // True needs all five lines; when one is missing the result is false, though the fields already
  // found have been written to out.
  return found == int(sizeof(fields) / sizeof(fields[0]));
}

std::string DescribeResidentMemory(const ResidentMemory& m) {
  char line[160];
  std::snprintf(line, sizeof(line),
                "memory: peak resident %.1f MB; now %.1f MB (%.1f anon, %.1f in mapped files, "
                "%.1f shared)",
                m.peak_mb, m.now_mb, m.anon_mb, m.file_mb, m.shared_mb);
  return line;
}

void KeepOneHeapArena() {
#if defined(__GLIBC__)
  mallopt(M_ARENA_MAX, 1);
#endif
}
