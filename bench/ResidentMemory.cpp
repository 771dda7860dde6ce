/*
 * Multiplies the resident page count from /proc/self/statm by the system's page size: 256 pages of
 * 4096 bytes make 1 megabyte.
 */
#include "ResidentMemory.h"

#include <fstream>
#include <unistd.h>

namespace bench {

std::size_t ResidentMemory::Bytes() {
    // statm: total and resident size, in pages.
    std::ifstream statm("/proc/self/statm");
    std::size_t total = 0;
    std::size_t resident = 0;
    if (!(statm >> total >> resident)) return 0;
    return resident * static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
}

double ResidentMemory::Megabytes() {
    return static_cast<double>(Bytes()) / (1024.0 * 1024.0);
}

}  // namespace bench
