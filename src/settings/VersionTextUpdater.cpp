/*
 * Puts the prefixed application version on the text component of the same object once at start, if
 * there is one.
 */
#include "settings/VersionTextUpdater.h"

#include "l10n/KText.h"
#include "platform/Application.h"
#include "platform/GameObject.h"
#include "platform/core/Utilities.h"

namespace game
{

void VersionTextUpdater::Start()
{
    if (auto* text = gameObject()->GetComponent<KText>())
        text->SetTextWithKey(platform::Utilities::Prefixed("v", platform::Application::version()));
}

} // namespace game
