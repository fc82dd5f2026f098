#include <gtest/gtest.h>

#include <exception>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "FramePixels.h"
#include "ScriptedRules.h"
#include "WellPicture.h"
#include "app/Tumblox.h"

namespace {

// A box of pixels, right and bottom edges excluded.
struct Box {
    int left;
    int top;
    int right;
    int bottom;
};

constexpr Box wellBox{275, 50, 525, 550};
constexpr Box heldBox{125, 50, 225, 150};
constexpr Box nextBox{550, 50, 650, 150};
// The HUD lines with both counts 0: nine and ten glyphs of 20 x 33.33 pixels, 3 pixels in.
constexpr Box scoreBox{3, 3, 183, 37};
constexpr Box lossesBox{597, 3, 797, 37};

// What a state of play shows, the falling piece at (column, row).
struct Scene {
    BoardRows board;
    Piece current;
    int column;
    int row;
    Piece held{9, 0};  // "....", "....", "5...", "5.55"
    Piece next{13, 0}; // "....", "....", ".7.7", ".7.7"
    int score = 0;
    int losses = 0;
};

std::vector<std::string> tilesIn(const FramePixels& frame, const Box& box) {
    return tilesShown(frame, box.left, box.top, (box.right - box.left) / 25,
                      (box.bottom - box.top) / 25);
}

// Columns of the frame's top strip, above the well, that hold any ink.
struct InkSpan {
    int first = -1;
    int last = -1;
};

InkSpan inkColumns(const FramePixels& frame, int fromX, int toX) {
    InkSpan span;
    for (int x = fromX; x < toX; ++x) {
        for (int y = 0; y < wellBox.top; ++y) {
            if (frame.hasInk(x, y)) {
                span.first = span.first < 0 ? x : span.first;
                span.last = x;
                break;
            }
        }
    }
    return span;
}

} // namespace

// One game object for the whole binary: it opens its own window, which stays current.
class SceneDrawTest : public testing::Test {
  public:
    static void SetUpTestSuite() {
        try {
            game = std::make_unique<Tumblox>();
        } catch (const std::exception& failure) {
            startFailure = failure.what();
        }
    }
    static void TearDownTestSuite() { game.reset(); }

  protected:
    void SetUp() override { ASSERT_TRUE(game) << "the game did not start: " << startFailure; }

    static FramePixels draw(const Scene& scene) {
        game->board = boardWithRows(scene.board);
        game->currentPiece = scene.current;
        game->pieceColumn = scene.column;
        game->pieceRow = scene.row;
        game->heldPiece = scene.held;
        game->nextPiece = scene.next;
        game->score = scene.score;
        game->losses = scene.losses;
        game->rebuildScene();
        game->drawScene();
        return FramePixels(game->window.width, game->window.height);
    }

    static std::unique_ptr<Tumblox> game;
    static std::string startFailure;
};

std::unique_ptr<Tumblox> SceneDrawTest::game;
std::string SceneDrawTest::startFailure;

TEST_F(SceneDrawTest, TileCentresShowTheWellAndBothPreviews) {
    // The J just entered: its upright cell lies above the well, its foot in row 0.
    const FramePixels frame = draw({{}, Piece(3, 0), 3, -3});

    EXPECT_EQ(tilesIn(frame, wellBox),
              wellPicture({{0, "....555..."}, {18, "....1....."}, {19, "....111..."}}));
    EXPECT_EQ(tilesIn(frame, heldBox), (std::vector<std::string>{"....", "....", "5...", "5.55"}));
    EXPECT_EQ(tilesIn(frame, nextBox), (std::vector<std::string>{"....", "....", ".7.7", ".7.7"}));
}

TEST_F(SceneDrawTest, GreyBackgroundFramesTheWellAndPreviewsExactly) {
    const FramePixels frame = draw({{}, Piece(3, 0), 3, -3});

    for (const Box& box : {wellBox, heldBox, nextBox}) {
        SCOPED_TRACE("box at x " + std::to_string(box.left) + ", y " + std::to_string(box.top));
        for (int x = box.left; x < box.right; ++x) {
            EXPECT_TRUE(frame.hasInk(x, box.top)) << "x " << x;
            EXPECT_TRUE(frame.hasInk(x, box.bottom - 1)) << "x " << x;
            EXPECT_TRUE(frame.isBackground(x, box.top - 1)) << "x " << x;
            EXPECT_TRUE(frame.isBackground(x, box.bottom)) << "x " << x;
        }
        for (int y = box.top; y < box.bottom; ++y) {
            EXPECT_TRUE(frame.hasInk(box.left, y)) << "y " << y;
            EXPECT_TRUE(frame.hasInk(box.right - 1, y)) << "y " << y;
            EXPECT_TRUE(frame.isBackground(box.left - 1, y)) << "y " << y;
            EXPECT_TRUE(frame.isBackground(box.right, y)) << "y " << y;
        }
    }
    // The gaps between the boxes, below the previews and below the well.
    const std::pair<int, int> gaps[] = {{250, 100}, {537, 100}, {175, 300}, {700, 300},
                                        {400, 575}, {5, 595},   {795, 595}};
    for (const auto& [x, y] : gaps) {
        EXPECT_TRUE(sameColour(frame.at(x, y), backgroundGrey)) << "(" << x << ", " << y << ")";
    }
}

TEST_F(SceneDrawTest, RowsTheDropWouldCompleteAreDimmedExceptTheFallingPiece) {
    // A straight piece upright in column 6, one row above where it would land: rows 18 and 19
    // lack only column 6, so dropping it would clear both.
    const FramePixels frame =
        draw({{{17, "33........"}, {18, "234567.234"}, {19, "234567.234"}}, Piece(0, 1), 3, 15});

    EXPECT_EQ(tilesIn(frame, wellBox), wellPicture({{15, "......2..."},
                                                    {16, "......2..."},
                                                    {17, "33....2..."},
                                                    {18, "bcdefg2bcd"},
                                                    {19, "bcdefgabcd"}}));
}

TEST_F(SceneDrawTest, AboveTheWellOnlyTheTwoHudLinesShow) {
    // The upright straight piece with three of its four cells above the well, between the lines.
    const FramePixels frame = draw({{}, Piece(0, 1), 3, -3});

    bool scoreInk = false;
    bool lossesInk = false;
    for (int y = 0; y < wellBox.top; ++y) {
        for (int x = 0; x < frame.width; ++x) {
            if (!frame.hasInk(x, y)) {
                continue;
            }
            const bool inScore = x >= scoreBox.left && x < scoreBox.right && y >= scoreBox.top &&
                                 y < scoreBox.bottom;
            const bool inLosses = x >= lossesBox.left && x < lossesBox.right &&
                                  y >= lossesBox.top && y < lossesBox.bottom;
            EXPECT_TRUE(inScore || inLosses) << "ink at (" << x << ", " << y << ")";
            scoreInk = scoreInk || inScore;
            lossesInk = lossesInk || inLosses;
        }
    }
    EXPECT_TRUE(scoreInk);
    EXPECT_TRUE(lossesInk);
    EXPECT_EQ(tilesIn(frame, wellBox), wellPicture({{0, "......2..."},
                                                    {16, "......1..."},
                                                    {17, "......1..."},
                                                    {18, "......1..."},
                                                    {19, "......1..."}}));
}

TEST_F(SceneDrawTest, LossesLineGrowsLeftwardOneGlyphPerDigit) {
    const InkSpan one = inkColumns(draw({{}, Piece(3, 0), 3, -3}), 400, 800);
    ASSERT_GE(one.first, lossesBox.left);
    ASSERT_LT(one.last, lossesBox.right);

    const std::pair<int, int> digitCounts[] = {{10, 2}, {100, 3}, {1000, 4}};
    for (const auto& [losses, digits] : digitCounts) {
        Scene scene{{}, Piece(3, 0), 3, -3};
        scene.losses = losses;
        const InkSpan span = inkColumns(draw(scene), 400, 800);
        EXPECT_EQ(span.first, one.first - 20 * (digits - 1)) << losses << " losses";
        EXPECT_EQ(span.last, one.last) << losses << " losses";
    }
}
