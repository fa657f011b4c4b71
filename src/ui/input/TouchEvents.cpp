/*
 * Maps a swipe direction to a fixed string; a value cast from outside the four enumerators falls
 * through to "Unknown", never null.
 */
#include "ui/input/TouchEvents.h"

namespace KelmGames::UI
{

const char* DraggedDirectionName(DraggedDirection direction)
{
    switch (direction)
    {
    case DraggedDirection::Up:
        return "Up";
    case DraggedDirection::Down:
        return "Down";
    case DraggedDirection::Right:
        return "Right";
    case DraggedDirection::Left:
        return "Left";
    }
    return "Unknown";
}

} // namespace KelmGames::UI
