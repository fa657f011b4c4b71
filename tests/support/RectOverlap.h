// Overlap: whether two window rectangles share any area (touching edges do not count), for tests that
// check that one element covers nothing of another.
#pragma once

#include "platform/ui/RectTransform.h"

namespace testing_support
{

inline bool Overlap(const platform::Rect& a, const platform::Rect& b)
{
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

} // namespace testing_support
