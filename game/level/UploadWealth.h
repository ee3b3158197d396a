// The wealth part of the analytics attributes: gold, VIP cards and stamina from the save, and the
// first locked chapter from the level tables. The character and the lobby add their own strength.
#pragma once

class PublicAttributeForUploadTapTap;

// Sets Coins, VIPCards, Strength and MaxChapter; each stays as it is without the save or the tables.
void FillUploadWealth(PublicAttributeForUploadTapTap& _kAttribute);
