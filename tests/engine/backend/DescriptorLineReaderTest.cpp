/*
 * Feeds DescriptorLineReader through real pipes and checks how Next splits bytes into lines,
 * reports the end of input, refuses lines over the limit and gives up waiting when its callback
 * says so. Writing and reading share one thread, so the text a call needs must be in the pipe
 * before that call.
 */
#include "engine/backend/headless/DescriptorLineReader.h"

#include <gtest/gtest.h>

#include <string>
#include <unistd.h>

namespace {

using Outcome = engine::DescriptorLineReader::Outcome;

/// A pipe whose write end the test fills and closes.
struct Pipe {
    Pipe() { EXPECT_EQ(pipe(ends), 0); }
    ~Pipe() {
        CloseWriter();
        close(ends[0]);
    }
    void Write(const std::string& text) const {
        EXPECT_EQ(write(ends[1], text.data(), text.size()), static_cast<ssize_t>(text.size()));
    }
    void CloseWriter() {
        // The -1 set below marks the end as closed, so the destructor does not close it again
        // after a test already has.
        if (ends[1] >= 0) close(ends[1]);
        ends[1] = -1;
    }
    int ends[2] = {-1, -1};
};

bool Never() {
    return false;
}

TEST(DescriptorLineReaderTest, GivesEveryLineThenTheEnd) {
    Pipe input;
    input.Write("frames 1\nwait 2\r\n\nlast without newline");
    input.CloseWriter();
    engine::DescriptorLineReader reader(input.ends[0], 64);
    std::string line;
    // Only the newline is taken off: the carriage return stays, and an empty line still counts as
    // a line.
    for (const char* expected : {"frames 1", "wait 2\r", "", "last without newline"}) {
        ASSERT_EQ(reader.Next(line, Never), Outcome::Line);
        EXPECT_EQ(line, expected);
    }
    EXPECT_EQ(reader.Next(line, Never), Outcome::End);
}

TEST(DescriptorLineReaderTest, RefusesALineOverTheLimitWithOrWithoutItsEnd) {
    // The write end stays open and Never lets the reader wait on, so the text without a newline
    // must be refused once it passes 8 bytes; waiting for its end would hang the test.
    for (const char* text : {"0123456789\n", "0123456789"}) {
        Pipe input;
        input.Write(text);
        engine::DescriptorLineReader reader(input.ends[0], 8);
        std::string line;
        EXPECT_EQ(reader.Next(line, Never), Outcome::TooLong) << text;
    }
}

TEST(DescriptorLineReaderTest, StopsWaitingWhenAskedWhileNoInputComes) {
    Pipe input;
    engine::DescriptorLineReader reader(input.ends[0], 64);
    int asked = 0;
    std::string line;
    EXPECT_EQ(reader.Next(line, [&asked] { return ++asked == 3; }), Outcome::Stopped);
    EXPECT_EQ(asked, 3) << "asked again after each slice of waiting";
    input.Write("frames 1\n");
    EXPECT_EQ(reader.Next(line, Never), Outcome::Line);
    EXPECT_EQ(line, "frames 1");
}

}  // namespace
