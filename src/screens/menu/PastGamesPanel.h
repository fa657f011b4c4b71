// PastGamesPanel: the main menu's "Past games" screen: the best score of each difficulty and every
// finished game, the latest first (country, difficulty, days, outcome, score, peak hospital load,
// deaths). A stored list that does not read is named and kept until the player clears it.
#pragma once

#include "l10n/KText.h"
#include "screens/insight/TextRows.h"
#include "state/PastGames.h"
#include "ui/KButton.h"
#include "ui/Panel.h"

#include <vector>

namespace game
{

class PastGamesPanel : public KelmGames::UI::Panel
{
public:
    platform::Ref<TextRows> bestRows;
    platform::Ref<TextRows> gameRows;
    platform::Ref<KText> emptyText;
    // Shown, with the clear button, when the stored list could not be read.
    platform::Ref<KText> problemText;
    platform::Ref<KelmGames::UI::KButton> clearButton;
    platform::Ref<KelmGames::UI::KButton> closeButton;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    // Reads the stored list and shows it.
    void Refresh();
    // The player's choice: empties the list (an unreadable one too).
    void Clear();

    static std::vector<TextRow> BestRows(const PastGamesBook& book);
    static TextRow GameRow(const PastGameRecord& game);

private:
    PastGamesBook book;
    struct Wire
    {
        platform::Ref<KelmGames::UI::KButton> button;
        platform::ListenerId id = 0;
    };
    std::vector<Wire> wires;
};

} // namespace game
