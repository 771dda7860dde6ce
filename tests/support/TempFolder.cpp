/*
 * Scoped helpers for tests that touch the disk: a uniquely named folder and a cap on file size,
 * each set up by a constructor and undone by its destructor, plus a reader returning a file's
 * bytes, or an empty string when it cannot be opened.
 */
#include "tests/support/TempFolder.h"

#include <csignal>
#include <fstream>
#include <random>
#include <sstream>
#include <sys/resource.h>

namespace tests {

TempFolder::TempFolder() {
    std::random_device seed;
    m_path = std::filesystem::temp_directory_path() / ("fishing-test-" + std::to_string(seed()));
    std::filesystem::create_directories(m_path);
}

TempFolder::~TempFolder() {
    // The error_code overload reports a failed removal here instead of throwing out of a
    // destructor.
    std::error_code ignored;
    std::filesystem::remove_all(m_path, ignored);
}

FileSizeLimit::FileSizeLimit(long bytes) {
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    m_previousSoft = static_cast<long>(limit.rlim_cur);
    // Only the soft limit drops; the hard one stays, so the destructor may raise it again without
    // privileges.
    limit.rlim_cur = static_cast<rlim_t>(bytes);
    setrlimit(RLIMIT_FSIZE, &limit);
    // Past the limit the kernel would kill the process; ignored, the write just comes up short.
    m_previousHandler = std::signal(SIGXFSZ, SIG_IGN);
}

FileSizeLimit::~FileSizeLimit() {
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = static_cast<rlim_t>(m_previousSoft);
    setrlimit(RLIMIT_FSIZE, &limit);
    std::signal(SIGXFSZ, m_previousHandler);
}

std::string ReadFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

}  // namespace tests
