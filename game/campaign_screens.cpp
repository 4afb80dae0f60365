// The campaign's screens of its own: the card that says it has opened (once,
// after the three levels are first cleared), the card that says its maps
// cannot be played, and the choice of the world a game starts at.
#include "game/campaign_screens.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "base/conversions.h"
#include "core/assets.h"
#include "core/constants.h"
#include "core/devices.h"
#include "core/font_writer.h"
#include "core/input_state.h"
#include "core/menu_background.h"
#include "core/screen_flags.h"
#include "game/campaign.h"
#include "game/level_table.h"
#include "platform/key_codes.h"
#include "platform/rect.h"

CampaignScreensState CampaignScreens;

namespace {

// Large cells across the screen, and the row at its middle.
constexpr int ColumnsAcross = ScreenWidth / LargeCellWidth;
constexpr int MiddleRow = ScreenHeight / (2 * LargeCellHeight);

void WriteCentredAt(const std::string& text, int row)
{
    TextCursor.Column = ColumnsAcross / 2 - static_cast<int>(text.size()) / 2;
    TextCursor.Row = row;
    WriteText(text);
}

// What confirms: the pad's A and Start are Enter on these screens.
std::string ConfirmWord()
{
    return Input.LastInputFromPad ? "A" : "ENTER";
}

std::vector<std::string> OpenedLines()
{
    return {
        "THE CAMPAIGN IS OPEN !",
        "",
        "FIFTY LEVELS IN FIVE WORLDS:",
        "FLORA, WATER, METAL, STONE AND FIRE.",
        "EACH NEW WORLD BRINGS A SNAKE MORE.",
        "",
        "NEW GAME NOW PLAYS THE CAMPAIGN,",
        "WITH A HIGH-SCORE TABLE OF ITS OWN.",
        "",
        "THE CAMPAIGN ROW OF THE OPTIONS",
        "SWITCHES IT OFF FOR THE THREE LEVELS.",
        "",
        "",
        "PRESS " + ConfirmWord(),
    };
}

std::vector<std::string> MapsBrokenLines()
{
    const int level = BrokenMapLevel(Campaign.MapError);
    return {
        "THE CAMPAIGN CANNOT BE PLAYED:",
        "",
        level > 0 ? "THE MAP OF LEVEL " + IntToStr(level) + " CANNOT BE READ." : "ITS MAPS CANNOT BE READ.",
        "STANDARD ERROR SAYS WHAT IS WRONG.",
        "",
        "THE THREE LEVELS ARE PLAYED INSTEAD.",
        "",
        "",
        "PRESS " + ConfirmWord(),
    };
}

// The rows of the world choice: the title, then a world every other row.
constexpr int ChoiceTitleRow = 5;
constexpr int FirstWorldRow = 9;
constexpr int WorldRowStep = 2;
constexpr int WorldColumn = 12;
// The pointer picks a row over the middle of the screen, a cell above and
// below the text.
constexpr int ChoiceLeft = 100;
constexpr int ChoiceRight = ScreenWidth - 100;

int WorldRow(int world)
{
    return FirstWorldRow + (world - 1) * WorldRowStep;
}

Rect WorldRowArea(int world)
{
    const int top = WorldRow(world) * LargeCellHeight;
    return {ChoiceLeft, top - LargeCellHeight / 2, ChoiceRight, top + LargeCellHeight + LargeCellHeight / 2};
}

std::string WorldChoiceLine(int world)
{
    const int level = FirstLevelOfWorld(world);
    std::string line = WorldNames[world - 1] + " WORLD - LEVEL " + IntToStr(level);
    if (level > 1)
        line += " - PRACTICE";
    return line;
}

} // namespace

int BrokenMapLevel(const std::string& mapError)
{
    // "levels/17.txt:31:1: ...": the digits before the first ".txt".
    const size_t end = mapError.find(".txt");
    if (end == std::string::npos)
        return 0;
    size_t start = end;
    while (start > 0 && std::isdigit(static_cast<unsigned char>(mapError[start - 1])))
        --start;
    if (start == end || end - start > 3)
        return 0;
    return std::stoi(mapError.substr(start, end - start));
}

void CampaignCardStep(bool covered)
{
    // Under the message, which draws the whole screen itself.
    if (covered)
        return;
    DrawMenuBackground();
    const std::vector<std::string> lines =
        CampaignScreens.Card == CampaignCardKind::Opened ? OpenedLines() : MapsBrokenLines();
    const int first = MiddleRow - static_cast<int>(lines.size()) / 2;
    for (size_t k = 0; k < lines.size(); ++k)
        WriteCentredAt(lines[k], first + static_cast<int>(k));

    // Read at leisure: only a fresh Enter, Space, click or Escape goes on.
    if (LeavePressedOn(&ScreenFlagSet::CampaignCardScreen) ||
        KeyPressedOn(KeyEscape, &ScreenFlagSet::CampaignCardScreen))
        AskForHandOver(HandOver::CardLeft);
}

void OpenWorldChoice()
{
    CampaignScreens.WorldChoice = 1;
    CampaignScreens.PointerX = Input.MouseX;
    CampaignScreens.PointerY = Input.MouseY;
}

int WorldChoiceRowAt(double x, double y)
{
    for (int world = 1; world <= WorldsToStartFrom(); ++world) {
        const Rect area = WorldRowArea(world);
        if (x >= area.Left && x < area.Right && y >= area.Top && y < area.Bottom)
            return world;
    }
    return 0;
}

void WorldChoiceStep()
{
    constexpr bool ScreenFlagSet::*shown = &ScreenFlagSet::WorldChoiceScreen;
    const int worlds = WorldsToStartFrom();
    int& chosen = CampaignScreens.WorldChoice;
    const int chosenBefore = chosen;

    // The pointer chooses the row it moves over; the keys (and the pad's
    // d-pad) step through the rows, round at the ends as the menus do.
    const bool pointerMoved = Input.MouseX != CampaignScreens.PointerX || Input.MouseY != CampaignScreens.PointerY;
    CampaignScreens.PointerX = Input.MouseX;
    CampaignScreens.PointerY = Input.MouseY;
    if (const int under = WorldChoiceRowAt(Input.MouseX, Input.MouseY); pointerMoved && under > 0)
        chosen = under;
    if (KeyPressedOn(KeyArrowDown, shown))
        chosen = chosen % worlds + 1;
    if (KeyPressedOn(KeyArrowUp, shown))
        chosen = (chosen + worlds - 2) % worlds + 1;
    chosen = std::clamp(chosen, 1, worlds);
    // The menus' click as the choice moves.
    if (chosen != chosenBefore)
        PlaySound(Assets.MenuSelect);

    DrawMenuBackground();
    WriteCentredAt("WHERE DOES THE GAME START:", ChoiceTitleRow);
    for (int world = 1; world <= worlds; ++world) {
        const std::string line = WorldChoiceLine(world);
        TextCursor.Column = WorldColumn;
        TextCursor.Row = WorldRow(world);
        WriteText(line);
        // The rows not chosen are dimmed; a snake's head points at the one
        // that is.
        const int top = WorldRow(world) * LargeCellHeight + TextMargin;
        if (world != chosen)
            DisplayDev->Back.Dim({WorldColumn * LargeCellWidth + TextMargin, top,
                                  (WorldColumn + static_cast<int>(line.size())) * LargeCellWidth + TextMargin,
                                  top + LargeCellHeight});
        else
            DisplayDev->Back.Copy(Assets.SnakeSprites, WorldColumn * LargeCellWidth - 2 * SnakeCellSize,
                                  WorldRow(world) * LargeCellHeight, Rect{0, 0, SnakeCellSize, SnakeCellSize});
    }
    TextCursor.Column = 8;
    TextCursor.Row = 34;
    WriteSmallText("ONLY A GAME FROM LEVEL 1 ENTERS THE HIGH-SCORE TABLE.");
    TextCursor.Column = 8;
    TextCursor.Row = 36;
    WriteSmallText(Input.LastInputFromPad ? "UP AND DOWN CHOOSE, A STARTS, B GOES BACK."
                                          : "UP AND DOWN CHOOSE, ENTER STARTS, ESCAPE GOES BACK.");

    // The game's own pointer, as on the menus.
    DisplayDev->Back.Copy(Assets.Cursor, static_cast<int>(Input.MouseX), static_cast<int>(Input.MouseY),
                          Rect{0, 0, CursorSize, CursorSize});

    const bool clickedRow = Input.LeftButtonPressed && Input.ScreensAtPoll.*shown &&
                            WorldChoiceRowAt(Input.PressX, Input.PressY) > 0;
    if (clickedRow)
        chosen = WorldChoiceRowAt(Input.PressX, Input.PressY);
    if (KeyPressedOn(KeyEscape, shown))
        AskForHandOver(HandOver::ToMainMenu);
    else if (clickedRow || KeyPressedOn(KeyEnter, shown) || KeyPressedOn(KeyPadEnter, shown) ||
             KeyPressedOn(KeySpace, shown)) {
        Campaign.StartLevel = FirstLevelOfWorld(chosen);
        AskForHandOver(HandOver::WorldChosen);
    }
}
