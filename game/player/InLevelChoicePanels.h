// What the main character asks of the in-level screens: whether a choice panel (a weapon or skill offer,
// or the story pad) is opening or open, so that the character stands still meanwhile, and whether a
// weapon or skill offer is open, which keeps fever time from starting. The screens layer
// implements it and installs it through UpwardLink; with nothing installed no panel is open.
#pragma once

class InLevelChoicePanels {
public:
    virtual ~InLevelChoicePanels() = default;
    virtual bool ChoicePanelOpeningOrOpen() const = 0;
    virtual bool GamingRogueUIOpen() const = 0;
};
