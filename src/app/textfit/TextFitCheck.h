// TextFitCheck: lays out every text the screens show, in every language, and reports each one that
// does not fit its box, runs past the card or button it sits on, or is drawn over another text of
// that card. The screen-script command "check-text-fit" runs it; "check-text-fit panels" also
// opens every closed popup of the scene in turn.
#pragma once

#include "platform/Component.h"

#include <string>
#include <vector>

namespace platform
{
class Text;
class GameObject;
} // namespace platform

namespace app
{

// On a scroll view's viewport whose items always rest whole (a list paged by whole columns): the
// check also fails on an item, or a text, that the viewport's edge cuts.
class WholeItemsView : public platform::Component
{
};

struct TextFitProblem
{
    std::string language;
    std::string path;
    std::string text;
    std::string what;
};

class TextFitCheck
{
public:
    // The problems of the texts shown now, in the active language (layouts rebuilt first).
    static std::vector<TextFitProblem> CheckShown(const std::string& language);
    // Every language in turn (the active one again afterwards); with openPanels, every popup that is
    // closed is opened, checked and closed again in each language.
    static std::vector<TextFitProblem> CheckEveryLanguage(bool openPanels);
    // Shows the game in a language (the screen script's "language"); false when there is no such one.
    static bool SelectLanguage(const std::string& key);
    // The script command: "" when everything fits, else one line per problem.
    static std::string RunScriptCommand(const std::vector<std::string>& args);
};

} // namespace app
