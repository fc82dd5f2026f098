#pragma once

#include "game/Board.h"
#include "game/ShapeTable.h"

// Every tile is drawn tilePixels square; res/tile.png is drawn at that size, so it maps 1:1.
constexpr int tilePixels = 25;

// The well is centred in the window: its top-left corner lies half its size in pixels left of
// and above the window's centre.
constexpr int wellHalfWidthPixels = boardColumns * tilePixels / 2;
constexpr int wellHalfHeightPixels = boardRows * tilePixels / 2;

// The tile instances: the well's cells, then the held and the next piece previews, each as
// large as a shape's picture.
constexpr int previewTiles = pictureSide * pictureSide;
constexpr int wellTiles = boardCells;
constexpr int heldPreviewFirst = wellTiles; // first instance of the held-piece preview
constexpr int nextPreviewFirst = heldPreviewFirst + previewTiles; // first of the next-piece one
constexpr int tileCount = nextPreviewFirst + previewTiles;

// The previews' left columns in tile units from the well's column 0, both level with its top
// row: the held piece two tiles clear of the left wall, the next piece one tile clear of the
// right wall.
constexpr int heldPreviewColumn = -(pictureSide + 2);
constexpr int nextPreviewColumn = boardColumns + 1;
