#pragma once

// One frame of the options screen: the music and sound switches, and once
// the campaign is open, the choice of New game between the three levels and
// the campaign.
void OptionsStep();

// Whether the row selected last is the campaign's, which lies over the
// menu's CREDITS rather than OPTIONS.
bool CampaignRowSelected();
