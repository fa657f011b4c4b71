// KeptGameNotice: the short card that says the stored game cannot be continued, why in plain
// words, and that it is kept until a new game replaces it (the main menu and the country selection).
#pragma once

#include "l10n/KText.h"
#include "platform/GameObject.h"
#include "state/StoredGameCheck.h"

#include <string>

namespace app
{

// The reason's text template and its parameters.
std::string KeptGameReasonTemplate(const game::StoredGameCheck& stored, game::TextParams& params);

// The card under `parent`, laid out by the caller; `tailTemplate` says what replaces the game.
platform::GameObject* MakeKeptGameNotice(platform::GameObject* parent, const std::string& name,
                                         const game::StoredGameCheck& stored,
                                         const std::string& tailTemplate);

} // namespace app
