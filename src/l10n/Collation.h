// Collation: alphabetical order by a language's own rules (ICU), and the search key that lets the
// player find a text without minding case or accents.
#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace game
{

class Collation
{
public:
    // The order of a language by its key ("de" puts "Österreich" with the O's, "tr" keeps Ç after
    // C and ı before i); an unknown key orders by the common Unicode rules.
    explicit Collation(const std::string& languageKey);
    ~Collation();
    Collation(const Collation&) = delete;
    Collation& operator=(const Collation&) = delete;

    // Negative when a sorts before b, 0 when they are equal, positive after.
    int Compare(std::string_view a, std::string_view b) const;
    bool Less(std::string_view a, std::string_view b) const { return Compare(a, b) < 0; }

private:
    struct Impl;
    std::unique_ptr<Impl> impl;
};

// The text folded for searching: lower case, no accents or other marks, Turkish dotted and dotless
// i both as "i", and only letters and digits ("Côte d'Ivoire" → "cotedivoire", "İZMİR" → "izmir").
std::string SearchKey(std::string_view utf8);

} // namespace game
