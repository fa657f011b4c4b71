#include "ui/UISelectableHolder.h"

#include <algorithm>

namespace KelmGames::UI
{

std::vector<KSelectable*>& UISelectableHolder::kSelectables()
{
    static std::vector<KSelectable*> list;
    return list;
}

void UISelectableHolder::AddToHolder(KSelectable* control)
{
    auto& list = kSelectables();
    if (control && std::find(list.begin(), list.end(), control) == list.end())
        list.push_back(control);
}

void UISelectableHolder::RemoveFromHolder(KSelectable* control)
{
    auto& list = kSelectables();
    if (auto it = std::find(list.begin(), list.end(), control); it != list.end())
        list.erase(it);
}

} // namespace KelmGames::UI
