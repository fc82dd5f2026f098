/*
 * Draws chosen states of play in the game's own window and checks the pixels that come out. Each
 * test describes a Scene; the fixture's draw copies it into the one shared Tumblox, rebuilds and
 * draws it, and returns the frame. Helpers read that frame as tile characters, ink columns or
 * single pixels. As the game outlives each test, draw sets every field of Scene afresh, and a test
 * that changes anything else must put it back.
 */
#include <gtest/gtest.h>

#include <exception>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/Tumblox.h"
#include "support/FramePixels.h"
#include "support/PictureFile.h"
#include "support/SceneBoxes.h"
#include "support/ScriptedRules.h"
#include "support/TemporaryDirectory.h"
#include "support/WellPicture.h"

#include <FreeImage.h>

namespace {

// What a state of play shows, the falling piece at (column, row).
struct Scene {
    BoardRows board;
    Piece current;
    // Column and row place the top-left corner of the piece's four-by-four grid, so the row is
    // negative while a piece is entering: at row -3 only the grid's last row is inside the well.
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
                // Columns come in rising order, so first is set once and last moves along. Both
                // stay -1 when there is no ink.
                span.first = span.first < 0 ? x : span.first;
                span.last = x;
                break;
            }
        }
    }
    return span;
}

// The frame pixel at the centre of a well tile.
Vec3 wellTileCentre(const FramePixels& frame, int column, int row) {
    // A tile is 25 pixels wide, so offset 12 is its middle pixel: column 8 starts 200 pixels into
    // the well and is read at 212.
    return frame.at(wellBox.left + 25 * column + 12, wellBox.top + 25 * row + 12);
}

std::string rgbText(const Vec3& c) {
    return "(" + std::to_string(c.x) + ", " + std::to_string(c.y) + ", " + std::to_string(c.z) +
           ")";
}

// The grey of each pixel of res/tile.png as the picture shows it, top row first.
std::vector<std::vector<float>> tilePictureGreys() {
    FIBITMAP* loaded = FreeImage_Load(FreeImage_GetFileType("res/tile.png", 0), "res/tile.png", 0);
    // The conversion gives four bytes a pixel, which the indexing by 4 * x relies on, and makes a
    // new bitmap, so the loaded one can go at once.
    FIBITMAP* picture = loaded != nullptr ? FreeImage_ConvertTo32Bits(loaded) : nullptr;
    FreeImage_Unload(loaded);
    std::vector<std::vector<float>> greys;
    if (picture == nullptr) {
        // An empty list means the picture could not be loaded; the caller's check for 25 rows then
        // fails.
        return greys;
    }
    const int height = static_cast<int>(FreeImage_GetHeight(picture));
    for (int y = 0; y < height; ++y) {
        const BYTE* line = FreeImage_GetScanLine(picture, height - 1 - y);
        std::vector<float> row;
        for (unsigned x = 0; x < FreeImage_GetWidth(picture); ++x) {
            row.push_back(static_cast<float>(line[4 * x + FI_RGBA_GREEN]) / 255.0f);
        }
        greys.push_back(row);
    }
    FreeImage_Unload(picture);
    return greys;
}

} // namespace

// One game object for the whole binary: it opens its own window, which stays current.
class SceneDrawTest : public testing::Test {
  public:
    static void SetUpTestSuite() {
        try {
            game = std::make_unique<Tumblox>();
        } catch (const std::exception& failure) {
            // Kept as text so that SetUp can fail each test with the reason; that fatal failure
            // also keeps the test body from using a null game.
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
        // The scene is built from the state set above, so the rebuild has to follow the
        // assignments and come before the drawing.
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

    // Grid rows 2 and 3 fall in well rows -1 and 0, so only the foot shows. The ghost, drawn in
    // 1s, rests whole in rows 18 and 19.
    EXPECT_EQ(tilesIn(frame, wellBox),
              wellPicture({{0, "....555..."}, {18, "....1....."}, {19, "....111..."}}));
    EXPECT_EQ(tilesIn(frame, heldBox), (std::vector<std::string>{"....", "....", "5...", "5.55"}));
    EXPECT_EQ(tilesIn(frame, nextBox), (std::vector<std::string>{"....", "....", ".7.7", ".7.7"}));
}

TEST_F(SceneDrawTest, GreyBackgroundFramesTheWellAndPreviewsExactly) {
    const FramePixels frame = draw({{}, Piece(3, 0), 3, -3});

    for (const Box& box : {wellBox, heldBox, nextBox}) {
        SCOPED_TRACE("box at x " + std::to_string(box.left) + ", y " + std::to_string(box.top));
        // Right and bottom are the first pixels outside a box, so each edge is checked from both
        // sides, and a box one pixel too large or too small fails. The J's upright cell, at row
        // -1, would show just above the well if it were not cut off.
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

    // Letters are dimmed values, a for 1 up to g for 7. The piece fills rows 15 to 18 and its
    // ghost rows 16 to 19, so the ghost shows only in row 19, as a. Row 17 would still have gaps
    // after the drop and keeps its plain digits.
    EXPECT_EQ(tilesIn(frame, wellBox), wellPicture({{15, "......2..."},
                                                    {16, "......2..."},
                                                    {17, "33....2..."},
                                                    {18, "bcdefg2bcd"},
                                                    {19, "bcdefgabcd"}}));
}

TEST_F(SceneDrawTest, AboveTheWellOnlyTheTwoHudLinesShow) {
    // The upright straight piece with three of its four cells above the well, between the lines.
    const FramePixels frame = draw({{}, Piece(0, 1), 3, -3});

    // Without these flags a strip with no ink at all would pass the loop.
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
    // The baseline has no losses, so one digit. The two checks after it also catch a strip without
    // ink, where both ends are -1.
    const InkSpan one = inkColumns(draw({{}, Piece(3, 0), 3, -3}), 400, 800);
    ASSERT_GE(one.first, lossesBox.left);
    ASSERT_LT(one.last, lossesBox.right);

    // These counts all end in 0 like the baseline, so the last digit's own ink is the same and the
    // right end can be compared exactly.
    const std::pair<int, int> digitCounts[] = {{10, 2}, {100, 3}, {1000, 4}};
    for (const auto& [losses, digits] : digitCounts) {
        Scene scene{{}, Piece(3, 0), 3, -3};
        scene.losses = losses;
        const InkSpan span = inkColumns(draw(scene), 400, 800);
        // A glyph takes 20 pixels: 1000 has three digits more than 0, so its line begins 60 pixels
        // further left.
        EXPECT_EQ(span.first, one.first - 20 * (digits - 1)) << losses << " losses";
        EXPECT_EQ(span.last, one.last) << losses << " losses";
    }
}

TEST_F(SceneDrawTest, EveryCellValueShowsItsOwnColour) {
    // Locked cells of colours 2 to 8 side by side, the ghost of an upright straight piece in
    // column 8, white elsewhere.
    const FramePixels frame = draw({{{10, "2345678..."}}, Piece(0, 1), 5, -4});

    const Vec3 designColours[9] = {{1.0f, 1.0f, 1.0f}, {0.7f, 0.7f, 0.7f}, {0.3f, 1.0f, 1.0f},
                                   {0.3f, 1.0f, 0.3f}, {1.0f, 0.3f, 0.3f}, {0.3f, 0.3f, 1.0f},
                                   {1.0f, 0.6f, 0.3f}, {1.0f, 1.0f, 0.3f}, {0.6f, 0.3f, 0.6f}};
    struct Tile {
        int column;
        int row;
        int value;
    };
    // The ghost rests in rows 16 to 19 of column 8 and is read at its lowest cell. At row -4 the
    // piece itself is wholly above the well and hides none of these tiles.
    const Tile tiles[] = {{9, 10, 0}, {8, 19, 1}, {0, 10, 2}, {1, 10, 3}, {2, 10, 4},
                          {3, 10, 5}, {4, 10, 6}, {5, 10, 7}, {6, 10, 8}};
    for (const Tile& tile : tiles) {
        const Vec3 shown = wellTileCentre(frame, tile.column, tile.row);
        EXPECT_TRUE(sameColour(shown, designColours[tile.value]))
            << "cell value " << tile.value << " shows " << rgbText(shown);
    }
}

TEST_F(SceneDrawTest, TilesShowTheTilePictureUpright) {
    const std::vector<std::vector<float>> greys = tilePictureGreys();
    // The loop below indexes 25 rows, so a picture that failed to load must stop the test here.
    ASSERT_EQ(greys.size(), 25u) << "res/tile.png is drawn one picture pixel a screen pixel";
    const FramePixels frame = draw({{}, Piece(0, 1), 3, -4});

    // The empty tile in the top-left corner of the well is white, so it shows the picture.
    int wrong = 0;
    for (int y = 0; y < 25; ++y) {
        for (int x = 0; x < 25; ++x) {
            const float grey = greys[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)];
            const Vec3 shown = frame.at(wellBox.left + x, wellBox.top + y);
            // Counts every mismatch but describes only the first five; the increment must stay
            // behind the && so that matching pixels are not counted.
            if (!sameColour(shown, {grey, grey, grey}) && ++wrong <= 5) {
                ADD_FAILURE() << "tile pixel (" << x << ", " << y << ") shows " << rgbText(shown)
                              << ", the picture " << grey;
            }
        }
    }
    EXPECT_EQ(wrong, 0);
}

TEST_F(SceneDrawTest, LabelsBlendTheAtlasOverTheBackgroundByItsAlpha) {
    // An atlas of one translucent red: every glyph is a box half red, half the background.
    const TemporaryDirectory files;
    const std::string path = files.pathOf("translucent.png");
    writePictureFile(path, 168, 30, std::vector<std::uint32_t>(std::size_t{168} * 30, 0xFF000080));
    game->textProgram.uniform("tex") = Texture(path, GL_NEAREST, GL_NEAREST);
    const FramePixels frame = draw({{}, Piece(3, 0), 3, -3});
    // Put back straight after the drawing, as the same game serves the other tests.
    game->textProgram.uniform("tex") = game->fontTexture;

    const float alpha = 128.0f / 255.0f;
    // Red is alpha times 1 plus the background's share; green and blue have only that share, as
    // the atlas has none of either. Alpha is about 0.502, so a little under half the background
    // remains.
    const Vec3 blended{alpha + backgroundGrey.x * (1 - alpha), backgroundGrey.y * (1 - alpha),
                       backgroundGrey.z * (1 - alpha)};
    // Pixel centres inside the glyph boxes: y 3 to 36.33, so rows 3 to 35.
    for (const Box& box : {scoreBox, lossesBox}) {
        int wrong = 0;
        // Row 36 has its centre at 36.5, past the glyphs' lower edge, so the loop ends before it.
        // Gaps between letters must match too, for the atlas is the same everywhere.
        for (int y = box.top; y < 36; ++y) {
            for (int x = box.left; x < box.right; ++x) {
                wrong += sameColour(frame.at(x, y), blended) ? 0 : 1;
            }
        }
        EXPECT_EQ(wrong, 0) << "unblended pixels in the label at x " << box.left << ", which shows "
                            << rgbText(frame.at(box.left + 10, 20)) << " at y 20";
        // The label must end with its box: the pixels just outside it to the left and right, and
        // one below the glyphs, stay background.
        EXPECT_TRUE(frame.isBackground(box.left - 1, 20));
        EXPECT_TRUE(frame.isBackground(box.right, 20));
        EXPECT_TRUE(frame.isBackground(box.left + 10, 37));
    }
}
