#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "SlowFramesPath.h"
#include "game/Board.h"
#include "game/Piece.h"
#include "game/ShapeTable.h"
#include "support/GameRun.h"
#include "support/TemporaryDirectory.h"

// xdotool key sends each press and its release back to back, far quicker than a frame. Each
// frame here takes 100 ms longer, as on a slow software rasteriser, so every tap falls between
// two frames.

namespace {

constexpr const char* slowFrame = "0.1";

// The game with slowed frames and, if holdSeconds is set, a pause once its window shows.
class SlowGame {
  public:
    explicit SlowGame(const std::string& holdSeconds = "0")
        : process({exe}, sourceDir,
                  {{"LD_PRELOAD", slowFrames},
                   {"SKEWBLOX_SLOW_DIR", folder.path.string()},
                   {"SKEWBLOX_FRAME_SECONDS", slowFrame},
                   {"SKEWBLOX_HOLD_SECONDS", holdSeconds}}) {}

    bool held(double timeoutSeconds) const {
        for (double waited = 0; waited < timeoutSeconds; waited += 0.01) {
            if (std::filesystem::exists(folder.pathOf("held"))) {
                return true;
            }
            sleepSeconds(0.01);
        }
        return false;
    }

    long frames() const { return count("frames"); }
    long presents() const { return count("presents"); }

    long count(const std::string& what) const {
        std::ifstream in(folder.pathOf(what));
        long number = -1;
        in >> number;
        return number;
    }

    TemporaryDirectory folder; // first: it must exist when the game starts
    ChildProcess process;
};

// Each key pressed and released 6 ms apart (xdotool's default), and two frames run before the
// next (or the game ended; 30 s only guard against a hang): two taps between the same two
// frames would read as one, the keys being polled once a frame, however slow a sanitized game
// on a busy machine is.
void tap(SlowGame& game, const std::string& window, const std::vector<std::string>& keys) {
    for (const std::string& key : keys) {
        const long before = game.frames();
        shellOutput("xdotool windowfocus --sync " + window + " key " + key + " 2>/dev/null");
        for (int waited = 0; waited < 3000 && game.frames() < before + 2 && game.process.running();
             ++waited) {
            sleepSeconds(0.01);
        }
    }
}

// The cells moved so that their top row and left column are 0: a shape's outline, wherever it is.
Cells outline(const Cells& cells) {
    int top = INT_MAX;
    int left = INT_MAX;
    for (const auto& [row, column] : cells) {
        top = std::min(top, row);
        left = std::min(left, column);
    }
    return shifted(cells, -top, -left);
}

Cells outline(Piece piece) {
    Cells cells;
    for (int y = 0; y < pictureSide; ++y) {
        for (int x = 0; x < pictureSide; ++x) {
            if (piece.cell(y, x) != 0) {
                cells.emplace(y, x);
            }
        }
    }
    return outline(cells);
}

// The ghost once two shots a tenth of a second apart agree: the last frames may still be on
// their way, and the fall of the piece does not move its ghost.
Cells settledGhost(const std::string& window) {
    Cells ghost = shootGameWindow(window).cellsWith(1);
    for (int shot = 0; shot < 30; ++shot) {
        sleepSeconds(0.1);
        const Cells again = shootGameWindow(window).cellsWith(1);
        if (again == ghost) {
            break;
        }
        ghost = again;
    }
    return ghost;
}

// Whether some shape and rotation with the ghost's outline turns, by quarter turns clockwise,
// to the outline of after.
bool turnedBy(const Cells& before, const Cells& after, int quarterTurns) {
    for (int shape = 0; shape < shapeCount; ++shape) {
        for (int rotation = 0; rotation < 4; ++rotation) {
            if (outline(Piece(shape, rotation)) == outline(before) &&
                outline(Piece(shape, (rotation + quarterTurns) % 4)) == outline(after)) {
                return true;
            }
        }
    }
    return false;
}

// Whether every shape and rotation with the ghost's outline looks one way turned clockwise and
// another turned counter-clockwise, so that the two turns can be told apart.
bool turnsTellApart(const Cells& ghost) {
    bool found = false;
    for (int shape = 0; shape < shapeCount; ++shape) {
        for (int rotation = 0; rotation < 4; ++rotation) {
            if (outline(Piece(shape, rotation)) != outline(ghost)) {
                continue;
            }
            found = true;
            const Cells clockwise = outline(Piece(shape, (rotation + 1) % 4));
            const Cells counterClockwise = outline(Piece(shape, (rotation + 3) % 4));
            if (clockwise == counterClockwise || clockwise == outline(ghost)) {
                return false;
            }
        }
    }
    return found;
}

// Keys sent in one call, each pressed and released 12 ms after the one before (xdotool's default
// gap), so that all come between the same two frames; then frames enough for each to act.
void tapTogether(SlowGame& game, const std::string& window, const std::string& keys, int presses) {
    const long before = game.presents();
    shellOutput("xdotool windowfocus --sync " + window + " key " + keys + " 2>/dev/null");
    for (int waited = 0;
         waited < 3000 && game.presents() < before + presses + 1 && game.process.running();
         ++waited) {
        sleepSeconds(0.01);
    }
}

// The ghost on the floor of an empty well after the piece that casts ghost has turned by quarter
// turns clockwise and moved by columns: one outline for each shape and rotation the ghost may
// be of.
std::set<Cells> ghostsAfter(const Cells& ghost, int quarterTurns, int columns) {
    const auto leftColumnOf = [&](const Cells& cells) {
        int left = INT_MAX;
        for (const auto& cell : cells) {
            left = std::min(left, cell.second);
        }
        return left;
    };
    std::set<Cells> ghosts;
    for (int shape = 0; shape < shapeCount; ++shape) {
        for (int rotation = 0; rotation < 4; ++rotation) {
            const Piece piece(shape, rotation);
            if (outline(piece) != outline(ghost)) {
                continue;
            }
            Cells picture;
            Cells turned;
            const Piece turnedPiece(shape, (rotation + quarterTurns) % 4);
            for (int y = 0; y < pictureSide; ++y) {
                for (int x = 0; x < pictureSide; ++x) {
                    if (piece.cell(y, x) != 0) {
                        picture.emplace(y, x);
                    }
                    if (turnedPiece.cell(y, x) != 0) {
                        turned.emplace(y, x);
                    }
                }
            }
            // The picture's column 0 stands where the ghost's outline puts the picture's cells.
            const int pictureColumn = leftColumnOf(ghost) - leftColumnOf(picture);
            const Cells placed = outline(turned);
            const int bottom = placed.rbegin()->first;
            ghosts.insert(shifted(placed, boardRows - 1 - bottom,
                                  pictureColumn + leftColumnOf(turned) + columns));
        }
    }
    return ghosts;
}

} // namespace

// Keys pressed together, or one key tapped twice, between two frames: every press acts, one
// move or turn a frame, in the order pressed.
TEST(ExecutableTapTest, KeysPressedWithinOneFrameAllAct) {
    ASSERT_TRUE(privateDisplay().started()) << privateDisplay().failure();
    SlowGame game;
    const std::string window = findGameWindow(game.process.pid(), 20);
    ASSERT_FALSE(window.empty()) << "no window appeared: " << game.process.outputSoFar();
    ASSERT_TRUE(firstDrawnShot(window, 20).valid) << "the game did not draw its well";

    const Cells entered = settledGhost(window);
    tapTogether(game, window, "Left Left", 2);
    const Cells twice = settledGhost(window);
    EXPECT_EQ(twice, shifted(entered, 0, -2)) << "a double tap of Left moves two columns";

    // A turned piece can lie wider than the room on its left; two columns back make room.
    tapTogether(game, window, "Right Right", 2);
    ASSERT_EQ(settledGhost(window), entered) << "a double tap of Right moves two columns";
    tapTogether(game, window, "Left Up", 2);
    const std::set<Cells> expected = ghostsAfter(entered, 1, -1);
    EXPECT_EQ(expected.count(settledGhost(window)), 1U) << "Left and Up together both act";

    tap(game, window, {"Escape"});
    EXPECT_TRUE(game.process.wait(10).exited);
}

TEST(ExecutableTapTest, ThreeTapsOfLeftMoveThePieceThreeColumns) {
    ASSERT_TRUE(privateDisplay().started()) << privateDisplay().failure();
    SlowGame game;
    const std::string window = findGameWindow(game.process.pid(), 20);
    ASSERT_FALSE(window.empty()) << "no window appeared: " << game.process.outputSoFar();
    const GameWindowShot before = firstDrawnShot(window, 20);
    ASSERT_TRUE(before.valid) << "the game did not draw its well";

    tap(game, window, {"Left", "Left", "Left"});
    // The piece enters at column 3, so three columns left always fit in the empty well; its
    // ghost, on the floor, moves with it whatever the piece did meanwhile. The last frames
    // may still be on their way.
    const auto expected = shifted(before.cellsWith(1), 0, -3);
    std::set<std::pair<int, int>> ghost;
    for (int shot = 0; shot < 30 && ghost != expected; ++shot) {
        sleepSeconds(0.1);
        ghost = shootGameWindow(window).cellsWith(1);
    }
    EXPECT_EQ(ghost, expected);

    tap(game, window, {"Escape"});
    EXPECT_TRUE(game.process.wait(10).exited);
}

TEST(ExecutableTapTest, ATapOfSpaceDropsThePieceWhereItsGhostWas) {
    ASSERT_TRUE(privateDisplay().started()) << privateDisplay().failure();
    SlowGame game;
    const std::string window = findGameWindow(game.process.pid(), 20);
    ASSERT_FALSE(window.empty()) << "no window appeared: " << game.process.outputSoFar();
    const GameWindowShot before = firstDrawnShot(window, 20);
    ASSERT_TRUE(before.valid) << "the game did not draw its well";
    const auto ghost = before.cellsWith(1);
    const auto falling = before.pieceCells();
    ASSERT_FALSE(falling.empty());
    const int colour = before.cells[falling.begin()->first][falling.begin()->second];

    tap(game, window, {"space"});
    const auto locked = [&](const GameWindowShot& shot) {
        return std::all_of(ghost.begin(), ghost.end(), [&](const std::pair<int, int>& cell) {
            return shot.cells[cell.first][cell.second] == colour;
        });
    };
    bool dropped = false;
    for (int shot = 0; shot < 30 && !dropped; ++shot) {
        sleepSeconds(0.1);
        dropped = locked(shootGameWindow(window));
    }
    EXPECT_TRUE(dropped) << "the piece did not lock where its ghost was";

    tap(game, window, {"Escape"});
    EXPECT_TRUE(game.process.wait(10).exited);
}

TEST(ExecutableTapTest, OneTapOfEscapeEndsTheGameEveryTime) {
    ASSERT_TRUE(privateDisplay().started()) << privateDisplay().failure();
    for (int run = 1; run <= 10; ++run) {
        SlowGame game;
        const std::string window = findGameWindow(game.process.pid(), 20);
        ASSERT_FALSE(window.empty()) << "run " << run << ": no window appeared";
        ASSERT_TRUE(firstDrawnShot(window, 20).valid) << "run " << run << ": no drawn well";
        tap(game, window, {"Escape"});
        const auto result = game.process.wait(5);
        ASSERT_TRUE(result.exited) << "run " << run << ": the tap of Escape did not end the game";
        EXPECT_EQ(result.status, 0) << "run " << run;
    }
}

TEST(ExecutableTapTest, ATapBeforeTheFirstFrameActsInTheFirstFrame) {
    ASSERT_TRUE(privateDisplay().started()) << privateDisplay().failure();
    SlowGame game("1");
    ASSERT_TRUE(game.held(20)) << "the game did not reach its window: "
                               << game.process.outputSoFar();
    const std::string window = findGameWindow(game.process.pid(), 5);
    ASSERT_FALSE(window.empty()) << "no window while the start-up was held";
    tap(game, window, {"Escape"});
    const auto result = game.process.wait(10);
    ASSERT_TRUE(result.exited) << "the tap of Escape during the start-up did not end the game";
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(game.presents(), 1) << "Escape must end the game in its first frame";
}

// Right Shift by its X key code: xdotool types the keysym Shift_R with left Shift held.
constexpr const char* rightShift = "62";

// The keys of the README's table that the tests above do not press, each judged from the frames:
// the ghost, on the floor, follows moves, turns and the hold but not the fall.
TEST(ExecutableTapTest, EveryKeyActsAsItsRowOfTheTableSays) {
    ASSERT_TRUE(privateDisplay().started()) << privateDisplay().failure();
    SlowGame game;
    const std::string window = findGameWindow(game.process.pid(), 20);
    ASSERT_FALSE(window.empty()) << "no window appeared: " << game.process.outputSoFar();
    ASSERT_TRUE(firstDrawnShot(window, 20).valid) << "the game did not draw its well";

    const Cells entered = settledGhost(window);
    tap(game, window, {"Right"});
    EXPECT_EQ(settledGhost(window), shifted(entered, 0, 1)) << "Right moves one column right";
    tap(game, window, {"Left"});
    EXPECT_EQ(settledGhost(window), entered) << "Left moves one column left";
    tap(game, window, {rightShift});
    EXPECT_EQ(settledGhost(window), entered) << "right Shift does nothing";

    // The fall steps a row a second; four taps take well under a second. The piece's lowest row
    // is in the well from its entry on, its others may still be above.
    const auto lowestRow = [&window] {
        const Cells cells = shootGameWindow(window).pieceCells();
        return cells.empty() ? -1 : cells.rbegin()->first;
    };
    const int entryRow = lowestRow();
    tap(game, window, {"Down", "Down", "Down", "Down"});
    const int steppedRow = lowestRow();
    EXPECT_TRUE(steppedRow >= entryRow + 4 && steppedRow <= entryRow + 8)
        << "four taps of Down step the piece four rows: from row " << entryRow << " to "
        << steppedRow;

    // A turn clockwise, undone by the key right of L, which then turns the other way. The piece
    // must look different each way; space brings the next one in until one does.
    Cells ghost = settledGhost(window);
    for (int piece = 0; piece < 20 && !turnsTellApart(ghost); ++piece) {
        tap(game, window, {"space"});
        ghost = settledGhost(window);
    }
    ASSERT_TRUE(turnsTellApart(ghost)) << "no piece of 20 whose two turns look different";
    tap(game, window, {"Up"});
    const Cells clockwise = settledGhost(window);
    EXPECT_TRUE(turnedBy(ghost, clockwise, 1)) << "Up turns clockwise";
    tap(game, window, {"semicolon"});
    EXPECT_EQ(settledGhost(window), ghost) << "the key right of L turns counter-clockwise";
    tap(game, window, {"semicolon"});
    EXPECT_TRUE(turnedBy(ghost, settledGhost(window), 3))
        << "the key right of L turns counter-clockwise";

    // Away from the entry, so that whatever piece comes out of the hold shows elsewhere.
    tap(game, window, {"Left", "Left"});
    const Cells moved = settledGhost(window);
    tap(game, window, {rightShift});
    EXPECT_EQ(settledGhost(window), moved) << "right Shift does nothing";
    tap(game, window, {"Shift_L"});
    EXPECT_NE(settledGhost(window), moved) << "left Shift brings the held piece in at the entry";

    tap(game, window, {"Escape"});
    EXPECT_TRUE(game.process.wait(10).exited);
}
