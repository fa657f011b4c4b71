/*
 * On a back key press, hides the help card if one is open, and otherwise closes the difficulty
 * panel if that is open.
 */
#include "app/menu/MainMenuKeys.h"

#include "app/ui/HelpCard.h"
#include "platform/input/Input.h"
#include "screens/menu/SelectDifficultyManager.h"

namespace app
{

void MainMenuBackKey::Update()
{
    if (!platform::Input::backKeyDown())
        return;
    if (HideHelpCard())
        return;
    auto* difficulty = game::SelectDifficultyManager::Instance();
    if (difficulty && difficulty->panel && difficulty->panel->isOpen())
        difficulty->Close();
}

} // namespace app
