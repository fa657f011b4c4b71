// VersionTextUpdater: shows "v" and the application's version on its localized text.
#pragma once

#include "platform/Component.h"

namespace game
{

class VersionTextUpdater : public platform::Component
{
public:
    void Start() override;
};

} // namespace game
