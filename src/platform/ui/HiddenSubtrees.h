// Subtrees that canvas groups leave invisible and let hits through (closed panels): they draw, catch and
// lay out nothing, unless a group inside ignores its parents' groups.
#pragma once

#include "platform/ui/UiParts.h"

#include <vector>

namespace platform
{
class Graphic;

namespace HiddenSubtrees
{
// Applies an object's groups to the alpha and the hit blocking it inherits.
void ApplyGroups(const UiParts& parts, float& alpha, bool& blocks);
// Whether `o`, under groups that combine to `alpha` and `blocks` (its own applied), can be left out: null
// when not, else the graphics in it whose tint is fading (their fades go on while hidden). What a subtree
// holds is looked through again only when the tree changed or a fade began.
const std::vector<Graphic*>* Skippable(const GameObject& o, float alpha, bool blocks);
} // namespace HiddenSubtrees

} // namespace platform
