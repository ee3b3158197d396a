/*
 * Passes the label list and the derived panel's ValueTexts to the shared writer.
 */
#include "screens/dev/UITuningPanelBase.h"

#include "screens/dev/TuningPanelParts.h"

void UITuningPanelBase::WriteValueText() {
    tuning_panel::WriteTexts(kValueTexts, ValueTexts());
}

void UITuningPanelBase::OnEnable() {
    WriteValueText();
}
