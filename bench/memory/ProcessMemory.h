#pragma once

// The process's own memory figures, as the kernel counts them.

#include <fstream>
#include <string>

namespace bench {

/// "VmRSS" or "VmHWM" of this process in bytes; 0 when unknown.
inline double StatusBytes(const std::string& field) {
  std::ifstream in("/proc/self/status");
  std::string line;
  while (std::getline(in, line))
    if (line.rfind(field + ":", 0) == 0) return std::stod(line.substr(field.size() + 1)) * 1024;
  return 0;
}

/// Starts the peak (VmHWM) afresh from the size now.
inline void ResetPeak() { std::ofstream("/proc/self/clear_refs") << "5"; }

}  // namespace bench
