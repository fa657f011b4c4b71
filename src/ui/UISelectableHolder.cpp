#include "ui/UISelectableHolder.h"

#include <algorithm>

namespace KelmGames::UI
{

std::vector<KSelectable*>& UISelectableHolder::kSelectables()
{
    // Never destroyed: controls of scenes still loaded when the program exits leave the list from
    // their destructors after the function-local statics have gone.
    static auto* list = new std::vector<KSelectable*>();
    return *list;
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
