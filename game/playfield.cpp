// The playfield: the one copy of the level's map that play changes (collected
// items are erased from it until the level is built again).
#include "game/playfield.h"

#include "game/campaign.h"

void BuildPlayfield()
{
    // Start-up builds before any game, with Level still 0; that builds level 1
    // rather than read in front of the table. Levels past the last never get
    // here in play, as reaching one ends the game; they build the last level
    // all the same. A campaign game reads its map files past the third level.
    BuildPlayfield(MapOfLevel(Game.Level));
    // Fire's embers fall afresh on every level.
    ResetEmbers();
}

void BuildPlayfield(const LevelMap& map)
{
    for (int row = 0; row < GridRows; ++row) {
        for (int column = 0; column < GridColumns; ++column) {
            GridCell& cell = Game.Playfield[row * GridColumns + column];
            cell.X = column * GridCellSize + PlayfieldOriginX;
            cell.Y = row * GridCellSize + PlayfieldOriginY;
            cell.Code = map[static_cast<size_t>(MapIndex(column, row))];
        }
    }
}
