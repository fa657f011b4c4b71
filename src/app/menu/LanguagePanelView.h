// The first-time language screen (SetLanguagePanel): one card per language with its flag, and the save
// button that stores the choice; the settings manager opens it on the main menu until a language is
// chosen, and the toolkit scene shows it on demand.
#pragma once

#include "platform/GameObject.h"

namespace app
{

void LanguagePanelTemplate(platform::GameObject& root);

} // namespace app
