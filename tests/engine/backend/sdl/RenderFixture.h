/*
 * Gives each rendering test its own folder and collects the log lines above Info level, so a test
 * can write input files and then check which problems were reported. A derived fixture that
 * overrides SetUp or TearDown has to call these versions, since the folder and the log sink are
 * set up and removed here.
 */
#pragma once

#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <unistd.h>
#include <vector>

namespace engine::testing_support {

/// A private temporary folder (the data root of the targets under test) and the captured log.
class RenderFixture : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        m_dir = std::filesystem::temp_directory_path() /
                (std::string("render-") + info->test_suite_name() + "-" + info->name() + "-" +
                 std::to_string(::getpid()));  // builds of several presets may test at once
        // Clears what an aborted run with the same process id may have left behind.
        std::filesystem::remove_all(m_dir);
        std::filesystem::create_directories(m_dir);
        Log::Force(true);
        Log::SetSink([this](Log::Level level, std::string_view line) {
            if (level != Log::Level::Info) m_problems.emplace_back(line);
        });
    }
    void TearDown() override {
        // The sink refers to this fixture, so it is removed before the object is destroyed.
        Log::SetSink({});
        Log::ClearForce();
        std::filesystem::remove_all(m_dir);
    }

    std::string Dir() const { return m_dir.string(); }
    std::string Write(const std::string& name, std::string_view content) const {
        const std::filesystem::path path = m_dir / name;
        std::filesystem::create_directories(path.parent_path());
        // The temporary stream closes at the end of the statement, so the file is complete when
        // the path is returned. Binary mode keeps the bytes as given.
        std::ofstream(path, std::ios::binary) << content;
        return path.string();
    }
    // Counts lines, not occurrences: a line naming the word twice counts once.
    std::size_t ProblemsMentioning(std::string_view word) const {
        std::size_t count = 0;
        for (const std::string& line : m_problems)
            if (line.find(word) != std::string::npos) ++count;
        return count;
    }

    std::vector<std::string> m_problems;

private:
    std::filesystem::path m_dir;
};

}  // namespace engine::testing_support
