#include "game/localization/CSVReader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using game::CSVReader;
using Cells = std::vector<std::string>;
using Grid = std::vector<std::vector<std::string>>;

TEST(CSVReaderCellsTest, LineCellsFollowTheTablePattern) {
    struct Case {
        std::string line;
        Cells cells;
    };
    const std::vector<Case> cases = {
        {"key,text", {"key", "text"}},
        {"a,,b", {"a", "", "b"}},                       // two commas: an empty cell between them
        {",a", {"", "a"}},                              // leading comma: an empty first cell
        {"a,", {"a"}},                                  // trailing comma: no cell
        {"a,,", {"a", ""}},                             //  ... only the cell before it
        {"a,b\r", {"a", "b", ""}},                      // carriage return: one more empty cell
        {"\r", {""}},                                   //
        {"", {}},                                       // empty line: no cell
        {"k,\"x, \"\"y\"\"\"", {"k", "x, \"\"y\"\""}},  // comma kept, doubled quotes left doubled
        {"k,\"a\"b,c", {"k", "a", "b", "c"}},           // a quoted cell may end without a comma
        {"k,\"a,b\"\r", {"k", "a,b", ""}},              //
        {"k,\"\",x", {"k", "\"\"", "x"}},               // an empty quoted cell is plain text
        {"k,\"open, x", {"k", "\"open", " x"}},         // no closing quote: plain text up to the comma
        {"k,\"a\"\"", {"k", "a", "\""}},                // the line ends: the doubled quote closes the cell
        {"k,\"a\"\"b\"\"c", {"k", "a\"\"b", "\"c"}},    //  ... the last doubled quote does
        {"k,\"\"\"a\"", {"k", "\"\"a"}},                // a doubled quote may open the text
        {"a\"b,c", {"a\"b", "c"}},                      // a quote inside plain text stays
        {"k,\"line\nfeed\"", {"k", "line\nfeed"}},      // inside quotes a line feed is text
        {"a\nb", {"a", "", "b"}},                       // outside, it ends a cell like a carriage return
    };
    for (const Case& c : cases) EXPECT_EQ(CSVReader::SplitCsvLine(c.line), c.cells) << c.line;
}

TEST(CSVReaderCellsTest, GridIsColumnsByLinesWithOneSpareLineAndReducedQuotes) {
    struct Case {
        const char* name;
        std::string text;
        Grid grid;
    };
    const std::vector<Case> cases = {
        {"plain", "key,text\na,1\nb,2", {{"key", "a", "b", ""}, {"text", "1", "2", ""}}},
        {"ragged lines",
         "h\na,b,c\n\nd,e",
         {{"h", "a", "", "d", ""}, {"", "b", "", "e", ""}, {"", "c", "", "", ""}}},
        {"trailing newline and carriage returns",
         "h,t\r\nk,v\r\n",
         {{"h", "k", "", ""}, {"t", "v", "", ""}, {"", "", "", ""}}},
        {"quotes reduced",
         "k,\"say \"\"hi\"\", friend\"\nq,\"\"",
         {{"k", "q", ""}, {"say \"hi\", friend", "\"", ""}}},
        {"empty text", "", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(CSVReader::SplitCsvGrid(c.text), c.grid) << c.name;
}

TEST(CSVReaderCellsTest, AGridTooLargeToHoldIsRefused) {
    // 2000 cells wide and 2000 lines high: four million cells, mostly empty.
    std::string text(2000, ',');
    text += "x";
    text += std::string(2000, '\n');
    EXPECT_TRUE(CSVReader::SplitCsvGrid(text).empty());
}

}  // namespace
