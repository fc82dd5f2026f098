/*
 * Checks which full rows clearFullRows removes, by comparing the count it returns and the rows it
 * leaves. Boards are written as text rows keyed by row number: boardWithRows turns them into a
 * Board and filledRows reads a Board back in the same form, so a row that is not named is empty.
 * clearFullRows changes its board in place, so both tests build a new one for each case.
 */
#include <gtest/gtest.h>

#include "game/Board.h"
#include "support/ScriptedRules.h"

TEST(BoardTest, ClearsFullRowsFromTheGivenRowUpToRowOne) {
    struct Case {
        const char* what;
        BoardRows before;
        int lowestRow;
        int cleared;
        BoardRows after;
    };
    const std::string full = "5555555555";
    // In the first case, clearing row 19 brings the gapped row down to 19 and the full row from 17
    // to 18. Row 19 now stays, row 18 is cleared, and the 3 from row 16 ends two rows lower, in
    // 18.
    const Case cases[] = {
        {"a row that moves down is examined again",
         {{16, "3........."}, {17, full}, {18, "55555.5555"}, {19, full}},
         19,
         2,
         {{18, "3........."}, {19, "55555.5555"}}},
        {"four rows at once",
         {{15, "2........."}, {16, full}, {17, full}, {18, full}, {19, full}},
         19,
         4,
         {{19, "2........."}}},
        {"a row 0 that is not full stays and is copied into row 1",
         {{0, "3.......3."}, {19, full}},
         19,
         1,
         {{0, "3.......3."}, {1, "3.......3."}}},
        {"a full row 0 is cleared once, after a row below it",
         {{0, full}, {18, "2........."}, {19, full}},
         19,
         2,
         {{19, "2........."}}},
        {"a full row 0 alone is never examined",
         {{0, full}, {19, "2........."}},
         19,
         0,
         {{0, full}, {19, "2........."}}},
        {"rows above the start are examined too",
         {{3, full}, {4, "..4......."}},
         4,
         1,
         {{4, "..4......."}}},
        {"rows below the start are not",
         {{12, "..4......."}, {19, full}},
         12,
         0,
         {{12, "..4......."}, {19, full}}},
        {"a start below the well begins at row 19",
         {{18, "..4......."}, {19, full}},
         22,
         1,
         {{19, "..4......."}}},
    };
    for (const Case& c : cases) {
        Board board = boardWithRows(c.before);
        EXPECT_EQ(clearFullRows(board, c.lowestRow), c.cleared) << c.what;
        EXPECT_EQ(filledRows(board), c.after) << c.what;
    }
}

TEST(BoardTest, ARowMissingOneCellStaysWhicheverCellItLacks) {
    const std::string full = "5555555555";
    for (int missing = 0; missing < 10; ++missing) {
        std::string gap = full;
        gap[static_cast<std::size_t>(missing)] = '.';
        // Above and below a full row: one moves down a row over it, the other stays put.
        Board board = boardWithRows({{1, gap}, {2, full}, {18, gap}, {19, full}});
        // Row 19 goes first, which takes the lower gap from 18 to 19 and the upper two rows from 1
        // and 2 to 2 and 3. Clearing row 3 then drops the upper gap to 3.
        EXPECT_EQ(clearFullRows(board, 19), 2) << "gap in column " << missing;
        EXPECT_EQ(filledRows(board), (BoardRows{{3, gap}, {19, gap}}))
            << "gap in column " << missing;
    }
}
