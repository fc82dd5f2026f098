#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>

#include "game/Actions.h"
#include "support/RulesInvariants.h"
#include "support/ScriptedClock.h"
#include "support/ScriptedRules.h"

// A placement the player aims for: a rotation and a column for the falling piece.
struct Target {
    int rotation = 0;
    int column = 3;
};

// Picks where a tidy player would drop the falling piece: few holes, a low and even stack, full
// rows. Random actions alone bury the well in holes and never clear a row, and the rows cleared
// are much of what the run is meant to check.
static Target tidyTarget(const Rules& rules) {
    Target best;
    double bestValue = -1e18;
    for (int rotation = 0; rotation < 4; ++rotation) {
        const Piece piece(rules.currentPiece.shape, rotation);
        for (int column = -3; column < boardColumns; ++column) {
            if (!rules.fits(piece, column, rules.pieceRow)) {
                continue;
            }
            int row = rules.pieceRow;
            while (rules.fits(piece, column, row + 1)) {
                ++row;
            }
            Board board = rules.board;
            bool aboveTheWell = false;
            for (int y = 0; y < 4; ++y) {
                for (int x = 0; x < 4; ++x) {
                    if (piece.cell(y, x) != 0) {
                        aboveTheWell = aboveTheWell || row + y < 0;
                        if (row + y >= 0) {
                            board[(row + y) * boardColumns + column + x] = piece.cell(y, x);
                        }
                    }
                }
            }
            int fullRows = 0;
            for (int y = 0; y < boardRows; ++y) {
                int filled = 0;
                for (int x = 0; x < boardColumns; ++x) {
                    filled += board[y * boardColumns + x] != 0 ? 1 : 0;
                }
                fullRows += filled == boardColumns ? 1 : 0;
            }
            int heights = 0;
            int holes = 0;
            int bumps = 0;
            int previousHeight = -1;
            for (int x = 0; x < boardColumns; ++x) {
                int height = 0;
                for (int y = 0; y < boardRows; ++y) {
                    if (board[y * boardColumns + x] != 0) {
                        height = std::max(height, boardRows - y);
                    } else if (height > 0) {
                        ++holes;
                    }
                }
                heights += height;
                bumps += previousHeight < 0 ? 0 : std::abs(height - previousHeight);
                previousHeight = height;
            }
            const double value = (aboveTheWell ? -1e6 : 0.0) - 0.51 * heights + 0.76 * fullRows -
                                 0.36 * holes - 0.18 * bumps;
            if (value > bestValue) {
                bestValue = value;
                best = {rotation, column};
            }
        }
    }
    return best;
}

// The one action that brings the falling piece nearer its target, hardDrop once it is there or the
// player has fumbled for too long.
static Action actionTowards(const Rules& rules, const Target& target, int framesSpent) {
    if (framesSpent > 40) {
        return Action::hardDrop;
    }
    if (rules.currentPiece.rotation != target.rotation) {
        return Action::turnClockwise;
    }
    if (rules.pieceColumn < target.column) {
        return Action::moveRight;
    }
    if (rules.pieceColumn > target.column) {
        return Action::moveLeft;
    }
    return Action::hardDrop;
}

static int filledCells(const Board& board) {
    return static_cast<int>(
        std::count_if(board.begin(), board.end(), [](int c) { return c != 0; }));
}

// Checks every lock as it ends: a lock ends when the next piece enters, with the rebuild of its
// entry. Until then the board and the falling piece are those of the last rebuild, since every
// move, turn and hold rebuilds; where the piece locks is the lowest row it can drop to from
// there (a blocked step locks where it stands, a hard drop where it lands). The piece's four
// cells replace what they cover, and each cleared row takes ten cells away. Row 0 is copied
// into row 1 by every clear, so locks that leave cells in row 0 are not counted here.
class CountingRules : public ScriptedRules {
  public:
    void rebuildScene() override {
        ScriptedRules::rebuildScene();
        if (draws_ >= 0 && ScriptedClock::draws() != draws_ && losses == losses_) {
            checkLock();
        }
        board_ = board;
        piece_ = currentPiece;
        column_ = pieceColumn;
        row_ = pieceRow;
        score_ = score;
        losses_ = losses;
        draws_ = ScriptedClock::draws();
    }

    int locksCounted = 0;
    int rowsCounted = 0;
    std::string firstMiscount; // empty while every counted lock adds up

  private:
    bool fitsBefore(int column, int row) const {
        for (int y = 0; y < 4; ++y) {
            for (int x = 0; x < 4; ++x) {
                if (piece_.cell(y, x) == 0) {
                    continue;
                }
                const int boardX = column + x;
                const int boardY = row + y;
                if (boardX < 0 || boardX >= boardColumns || boardY >= boardRows ||
                    (boardY >= 0 && board_[boardY * boardColumns + boardX] != 0)) {
                    return false;
                }
            }
        }
        return true;
    }

    void checkLock() {
        int row = row_;
        while (fitsBefore(column_, row + 1)) {
            ++row;
        }
        Board written = board_;
        for (int y = 0; y < 4; ++y) {
            for (int x = 0; x < 4; ++x) {
                if (piece_.cell(y, x) != 0) {
                    written[(row + y) * boardColumns + column_ + x] = piece_.cell(y, x);
                }
            }
        }
        const bool rowZeroEmpty = std::all_of(written.begin(), written.begin() + boardColumns,
                                              [](int c) { return c == 0; });
        if (!rowZeroEmpty) {
            return;
        }
        const int cleared = score - score_;
        const int expected = filledCells(written) - boardColumns * cleared;
        ++locksCounted;
        rowsCounted += cleared;
        if (filledCells(board) != expected && firstMiscount.empty()) {
            firstMiscount = "lock " + std::to_string(locksCounted) + ": " +
                            std::to_string(filledCells(board)) + " cells, expected " +
                            std::to_string(expected) + " after " + std::to_string(cleared) +
                            " cleared rows";
        }
    }

    Board board_{};
    Piece piece_{0, 0};
    int column_ = 0;
    int row_ = 0;
    int score_ = 0;
    int losses_ = 0;
    int draws_ = -1; // no piece has entered yet
};

// A million frames from a fixed seed, the state checked after every one. Stretches of tidy play,
// which clear rows and speed the fall up, alternate with stretches of random actions held for a
// while each, which stack the well up to a loss again and again.
TEST(RandomPlayTest, AMillionRandomFramesKeepThePlayConsistent) {
    ScriptedClock clock;
    CountingRules rules;
    rules.resetBoard();

    std::mt19937 random(20240601U);
    std::bernoulli_distribution flip(0.15);
    std::uniform_real_distribution<double> shortFrame(0.0, 0.05);
    std::uniform_int_distribution<int> frameKind(0, 99);

    ActionSet held;
    Target target;
    int targetDraw = -1;
    int framesOnTarget = 0;
    int clearedRows = 0;
    int lossFrames = 0;
    int fastestInterval = 60;
    for (int frame = 0; frame < 1'000'000; ++frame) {
        const bool tidy = frame / 20'000 % 2 == 0;
        if (tidy) {
            // A new piece has been drawn for every one that entered.
            if (ScriptedClock::draws() != targetDraw) {
                target = tidyTarget(rules);
                targetDraw = ScriptedClock::draws();
                framesOnTarget = 0;
            }
            const Action action = actionTowards(rules, target, ++framesOnTarget);
            // Release between presses: an action acts only when newly pressed.
            held = held[action] ? ActionSet{} : ActionSet{action};
        } else {
            targetDraw = -1;
            ActionSet flipped;
            for (const Action action : allActions) {
                if (action != Action::quit && held[action] != flip(random)) {
                    flipped.add(action);
                }
            }
            held = flipped;
        }
        const int kind = frameKind(random);
        const double dt = kind < 60 ? 1.0 / 60 : kind < 99 ? shortFrame(random) : 1.5;

        const int scoreBefore = rules.score;
        const int lossesBefore = rules.losses;
        const int drawsBefore = rules.draws;
        rules.frame(held, dt);

        const std::string violation = rulesInvariantViolation(rules);
        ASSERT_EQ(violation, "") << "frame " << frame;
        if (rules.losses != lossesBefore) {
            ASSERT_EQ(rules.losses, lossesBefore + 1) << "frame " << frame;
            ASSERT_EQ(rules.draws, drawsBefore) << "a loss frame was drawn, frame " << frame;
            ASSERT_EQ(rules.score, 0) << "frame " << frame;
            ASSERT_EQ(filledRows(rules.board), BoardRows{}) << "frame " << frame;
            ++lossFrames;
        } else {
            ASSERT_EQ(rules.draws, drawsBefore + 1) << "frame " << frame;
            // At most two locks a frame, each clearing its own four rows and a full row 0.
            ASSERT_GE(rules.score, scoreBefore) << "frame " << frame;
            ASSERT_LE(rules.score, scoreBefore + 10) << "frame " << frame;
            clearedRows += rules.score - scoreBefore;
        }
        fastestInterval = std::min(fastestInterval, rules.dropInterval);
    }
    // The run reached what it is meant to check.
    EXPECT_EQ(rules.losses, lossFrames);
    EXPECT_GT(lossFrames, 100);
    EXPECT_GT(clearedRows, 1000);
    EXPECT_EQ(fastestInterval, 1);
    EXPECT_EQ(rules.firstMiscount, "");
    EXPECT_GT(rules.locksCounted, 10000);
    EXPECT_GT(rules.rowsCounted, 1000);
    RecordProperty("losses", lossFrames);
    RecordProperty("clearedRows", clearedRows);
    RecordProperty("locksCounted", rules.locksCounted);
}
