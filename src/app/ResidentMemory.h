#pragma once
// What the process holds in memory, as the kernel counts it (Linux's /proc/self/status), for
// the memory benchmark: the peak, and where the pages are at the time of asking.
#include <string>

struct ResidentMemory {
  double peak_mb = 0.0;  // the most ever resident at once
  double now_mb = 0.0;
  double anon_mb = 0.0;    // heap, thread stacks, the GL driver's buffers and textures
  double file_mb = 0.0;    // mapped code and data of the program and its libraries
  double shared_mb = 0.0;  // shared with the display server
};

// False where the kernel does not say.
bool ReadResidentMemory(ResidentMemory* out);
// "memory: peak resident N MB; now N MB (N anon, N in mapped files, N shared)".
std::string DescribeResidentMemory(const ResidentMemory& m);

// The heap is kept in one arena for every thread. The game's workers (the station loader,
// the sound makers, the driver's rasteriser threads) would each get an arena of their own
// otherwise, and each keeps the pages its short burst of work touched for the rest of the run.
void KeepOneHeapArena();
