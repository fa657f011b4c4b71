/*
 * Flips the case palette in the game options on each click and names the current one on the
 * button. The click listener is held from enable to disable, and wired keeps a second enable from
 * adding another.
 */
#include "settings/CasePaletteSwitch.h"

namespace game
{

std::string CasePaletteSwitch::LabelTemplate(CasePalette palette)
{
    return palette == CasePalette::Cividis ? "${Settings_CasePalette_Cividis}"
                                           : "${Settings_CasePalette_Reds}";
}

void CasePaletteSwitch::OnEnable()
{
    if (auto* b = button.get(); b && !wired)
    {
        wired = button;
        clickListener = b->OnClickEvent.Add([this] { Toggle(); });
    }
    ShowLabel();
}

void CasePaletteSwitch::OnDisable()
{
    if (auto* b = wired.get())
        b->OnClickEvent.Remove(clickListener);
    wired = {};
}

void CasePaletteSwitch::Toggle()
{
    auto* manager = GameOptionsManager::Instance();
    if (!manager)
        return;
    // One member of a full copy is changed, so the other options are stored back as they were.
    GameOptions options = manager->Options();
    options.casePalette =
        options.casePalette == CasePalette::Cividis ? CasePalette::Reds : CasePalette::Cividis;
    manager->SetOptions(options);
    ShowLabel();
}

void CasePaletteSwitch::ShowLabel()
{
    auto* b = button.get();
    if (!b)
        return;
    // Read from the current options, so the label follows what was stored.
    b->ComponentText = LabelTemplate(GameOptionsManager::Current().casePalette);
    b->SetGraphic();
}

} // namespace game
