#include <gtest/gtest.h>

#include <algorithm>
#include <exception>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "app/Tumblox.h"
#include "game/Actions.h"
#include "gl/GlNameRegistry.h"
#include "gl/ProgramTextureTable.h"
#include "support/FramePixels.h"
#include "support/GameRun.h"
#include "support/GlDeletedNames.h"
#include "support/GlObjectCensus.h"
#include "support/ScriptedClock.h"
#include "support/TextLines.h"
#include "support/WellPicture.h"

namespace {

// Builds the game with its standard output captured; on failure the test fails with the reason.
template <typename Game = Tumblox> std::unique_ptr<Game> startCapturing(std::string& output) {
    testing::internal::CaptureStdout();
    std::unique_ptr<Game> game;
    std::string failure;
    // The exception is held back so that the capture is ended on failure too; left open, it would
    // swallow later output and make the next capture abort.
    try {
        game = std::make_unique<Game>();
    } catch (const std::exception& e) {
        failure = e.what();
    }
    output = testing::internal::GetCapturedStdout();
    // An ASSERT cannot be used in a function that returns a value, so callers must check for null
    // themselves before using the game.
    EXPECT_TRUE(game) << "the game did not start: " << failure;
    return game;
}

// Reads the colours back from GL, so it shows what was uploaded and not what the game meant to
// upload. The well's tiles are taken from the start of the buffer. The buffer stays bound to
// GL_ARRAY_BUFFER afterwards.
std::vector<std::string> colourBufferShown(const GpuBuffer& colours) {
    std::vector<Vec3> data(static_cast<std::size_t>(colours.count));
    glBindBuffer(GL_ARRAY_BUFFER, colours.name);
    glGetBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(data.size() * sizeof(Vec3)),
                       data.data());
    return pictureOf(boardColumns, boardRows, data, 0, 1e-6f);
}

} // namespace

TEST(TumbloxLifecycleTest, ConstructionPrintsItsReportsInOrderAndEndsWithTheFirstPieceIn) {
    ScriptedClock clock;
    // Drawn for currentPiece, heldPiece and nextPiece, then by the first piece's entry.
    clock.queueShapes({5, 9, 3, 13});
    std::string output;
    const std::unique_ptr<Tumblox> started = startCapturing(output);
    ASSERT_TRUE(started);
    const Tumblox& game = *started;

    const std::vector<std::string> printed = lines(output);
    ASSERT_FALSE(printed.empty());
    EXPECT_EQ(printed.front(), reinterpret_cast<const char*>(glGetString(GL_VERSION)));
    EXPECT_EQ(reportLines(output), startUpReports);

    EXPECT_EQ(ScriptedClock::draws(), 4);
    EXPECT_EQ(game.currentPiece, Piece(3, 0)) << "the first piece to fall is the third drawn";
    EXPECT_EQ(game.heldPiece, Piece(9, 0));
    EXPECT_EQ(game.nextPiece, Piece(13, 0));
    EXPECT_EQ(game.pieceColumn, 3);
    EXPECT_EQ(game.pieceRow, spawnRows[3]);
    EXPECT_EQ(game.board, Board{});
    EXPECT_EQ(game.score, 0);
    EXPECT_EQ(game.losses, 0);
    EXPECT_EQ(game.dropInterval, 60);
    EXPECT_EQ(game.dropCountdown, 60);
    EXPECT_TRUE(game.waiting.empty());
    EXPECT_FALSE(game.lastMoveSucceeded || game.holdUsed);
    EXPECT_TRUE(game.running);

    // The scene already shows it, so the first frame can be drawn at once.
    EXPECT_EQ(game.tileColorBuffer.count, 232);
    EXPECT_EQ(colourBufferShown(game.tileColorBuffer),
              wellPicture({{0, "....555..."}, {18, "....1....."}, {19, "....111..."}}));
    EXPECT_EQ(game.scoreLabel.text, "Score - 0");
    EXPECT_EQ(game.lossesLabel.text, "Losses - 0");
    EXPECT_EQ(game.lossesLabel.x, 597.0f);

    // The tile picture is smoothed, the glyphs are kept sharp.
    const std::pair<const Texture*, GLint> filters[] = {{&game.tileTexture, GL_LINEAR},
                                                        {&game.fontTexture, GL_NEAREST}};
    for (const auto& [texture, filter] : filters) {
        glBindTexture(GL_TEXTURE_2D, texture->name);
        for (const GLenum parameter : {GL_TEXTURE_MAG_FILTER, GL_TEXTURE_MIN_FILTER}) {
            GLint value = 0;
            glGetTexParameteriv(GL_TEXTURE_2D, parameter, &value);
            EXPECT_EQ(value, filter) << "texture " << texture->name << ", parameter " << parameter;
        }
    }
    glBindTexture(GL_TEXTURE_2D, currentTexture);
}

TEST(TumbloxLifecycleTest, EveryGlObjectAndTheWindowGoWithIt) {
    {
        std::string output;
        std::unique_ptr<Tumblox> game = startCapturing(output);
        ASSERT_TRUE(game);
        EXPECT_EQ(bufferRegistry.size(), 9u) << "five for the tiles, two for each label";
        EXPECT_EQ(programRegistry.size(), 2u);
        EXPECT_EQ(textureRegistry.size(), 2u);
        EXPECT_EQ(shaderRegistry.size(), 0u) << "the shaders go once the programs are linked";
        EXPECT_EQ(programTextureTable.size(), 2u);
        EXPECT_EQ(windowRegistry.size(), 1u);

        // Vertex arrays are counted by no registry: the game deletes its three itself.
        const std::vector<GLuint> vertexArrays = {game->lossesLabel.vertexArray.name,
                                                  game->scoreLabel.vertexArray.name,
                                                  game->vertexArray.name};
        // Made after construction and before reset(), so that the deletions it sees are those of
        // the game's destruction.
        const GlDeletedNames<&glDeleteVertexArrays> deletedArrays;
        game.reset();
        EXPECT_EQ(deletedArrays.names(), vertexArrays);
    }
    // The GL context went with the window, so from here on only the registries are asked and no GL
    // call is made.
    EXPECT_EQ(bufferRegistry.size(), 0u);
    EXPECT_EQ(programRegistry.size(), 0u);
    EXPECT_EQ(textureRegistry.size(), 0u);
    EXPECT_EQ(shaderRegistry.size(), 0u);
    EXPECT_TRUE(programTextureTable.empty());
    EXPECT_EQ(windowRegistry.size(), 0u);
}

TEST(TumbloxLifecycleTest, TenThousandRebuildsHoldNoMoreGlObjectsThanOne) {
    std::string output;
    const std::unique_ptr<Tumblox> game = startCapturing(output);
    ASSERT_TRUE(game);
    HighestNames highest;
    highest.note(*game);
    const GlObjectCensus afterFirst = takeGlObjectCensus(highest);

    // The count is high so that even a rare leak shows: one object kept in every thousand rebuilds
    // would leave ten too many.
    for (int i = 0; i < 10000; ++i) {
        game->rebuildScene();
    }

    // Noted again because the rebuilds may have given the game higher names than the first census
    // was told of.
    highest.note(*game);
    EXPECT_EQ(takeGlObjectCensus(highest), afterFirst);
}

TEST(TumbloxLifecycleTest, AFrameWithALossIsNotDrawnAndTheNextShowsTheEmptiedWell) {
    const ScriptedClock clock;
    std::string output;
    const std::unique_ptr<Tumblox> game = startCapturing(output);
    ASSERT_TRUE(game);
    // A full well and a piece wholly above it: the hard drop cannot move it and locks it there.
    game->board.fill(2);
    game->currentPiece = Piece(0, 1);
    game->pieceRow = -4;
    game->nextPiece = Piece(3, 0);
    game->score = 7;
    game->rebuildScene();
    // A colour nothing in the game uses, so any drawing shows.
    glClearColor(1.0f, 0.0f, 1.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glClearColor(0.2f, 0.2f, 0.2f, 1.0f);

    game->window.presses.press(Action::hardDrop, ControlSource::keys);
    game->Rules::update(0.0, game->window.presses.take(), game->running);

    ASSERT_EQ(game->losses, 1);
    EXPECT_EQ(game->score, 0);
    EXPECT_EQ(game->board, Board{});
    const FramePixels lossFrame(game->window.width, game->window.height);
    int drawn = 0;
    for (int y = 0; y < lossFrame.height; ++y) {
        for (int x = 0; x < lossFrame.width; ++x) {
            drawn += sameColour(lossFrame.at(x, y), {1.0f, 0.0f, 1.0f}) ? 0 : 1;
        }
    }
    EXPECT_EQ(drawn, 0) << "pixels drawn in the frame of the loss";

    game->Rules::update(0.0, Controls{}, game->running);

    const FramePixels next(game->window.width, game->window.height);
    EXPECT_TRUE(next.isBackground(5, 595));
    EXPECT_EQ(tilesShown(next, wellLeft, wellTop, boardColumns, boardRows),
              wellPicture({{0, "....555..."}, {18, "....1....."}, {19, "....111..."}}));
    EXPECT_EQ(game->lossesLabel.text, "Losses - 1");
    EXPECT_EQ(game->scoreLabel.text, "Score - 0");
}
