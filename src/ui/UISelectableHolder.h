// UISelectableHolder: the process-wide list of the KSelectable controls that are shown.
#pragma once

#include <vector>

namespace KelmGames::UI
{

class KSelectable;

class UISelectableHolder
{
public:
    static std::vector<KSelectable*>& kSelectables();
    // Adds the control when it is not listed yet.
    static void AddToHolder(KSelectable* control);
    // Removes the control when it is listed.
    static void RemoveFromHolder(KSelectable* control);
};

} // namespace KelmGames::UI
