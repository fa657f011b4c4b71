/*
 * Turns a template with ${key} tokens into the shown text and renews it when the language changes.
 * SetTextWithKey, or the component's own text in Awake, supplies the template, which is kept apart
 * from the rendered result so that it can be rendered again. Render looks each key up in the
 * language system, fills the parameters into the value found, then formats numbers and escapes.
 */
#include "l10n/KText.h"

#include "l10n/LanguageSystem.h"
#include "platform/Log.h"

#include <regex>

namespace game
{

namespace
{
const std::regex& TokenPattern()
{
    // Static, so it is compiled once and outlives the regex iterators, which keep a pointer to it.
    // At least one character is needed between the braces, so "${}" is plain text.
    static const std::regex pattern(R"(\$\{([^}]+)\})", std::regex::icase);
    return pattern;
}

void ReplaceAll(std::string& text, const std::string& from, const std::string& to)
{
    // An empty search text is found at every position, and the loop would not end.
    if (from.empty())
        return;
    // The search goes on behind the inserted text, so a replacement that contains the searched
    // text is not replaced again.
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

// The value with its own ${name} tokens filled from the parameters (missing ones removed).
std::string ExpandParams(std::string value, const TextParams& params)
{
    // The tokens are read from a copy, because changing value would invalidate the iterators
    // running over it.
    const std::string original = value;
    for (auto it = std::sregex_iterator(original.begin(), original.end(), TokenPattern());
         it != std::sregex_iterator(); ++it)
    {
        std::string token = it->str();
        // Cuts off "${" and "}": "${name}" has 7 characters, so 4 are taken from position 2,
        // "name".
        std::string key = token.substr(2, token.size() - 3);
        auto p = params.find(key);
        ReplaceAll(value, token, p != params.end() ? p->second : std::string());
    }
    return value;
}
} // namespace

std::string KText::Render(const std::string& templateText, const std::optional<TextParams>& parameters,
                          LanguageSystem* languages)
{
    // One pass over the template's tokens: inserted values are never scanned for further keys.
    std::string out;
    out.reserve(templateText.size());
    auto last = templateText.cbegin();
    for (auto it = std::sregex_iterator(templateText.begin(), templateText.end(), TokenPattern());
         it != std::sregex_iterator(); ++it)
    {
        const std::smatch& m = *it;
        // Copies the plain text between the previous token and this one, then moves last behind
        // the token.
        out.append(last, m[0].first);
        last = m[0].second;
        std::string token = m.str();
        // Number tokens are formatted below, with those that came in through the parameters.
        if (!languages || platform::IsNumberTokenKey(token.substr(2, token.size() - 3)))
        {
            out += token;
            continue;
        }
        std::string value = languages->GetLanguageValue(token.substr(2, token.size() - 3));
        // Without parameters the tokens inside the value stay visible; with an empty map they are
        // removed.
        if (parameters)
            value = ExpandParams(std::move(value), *parameters);
        out += value;
    }
    out.append(last, templateText.cend());
    out = (languages ? languages->ActiveNumberFormat() : platform::NumberFormat::Current()).FormatTokens(out);
    // Texts may hold a line break or a quote as a backslash and a letter or sign; these two steps
    // make them real characters. They run last, so they also reach inserted values.
    ReplaceAll(out, "\\n", "\n");
    ReplaceAll(out, "\\\"", "\"");
    return out;
}

void KText::Awake()
{
    Text::Awake();
    // A template given by SetTextWithKey before creation (a parent's enabling runs first) is kept.
    if (orjinalData.empty())
        orjinalData = text();
}

void KText::OnEnable()
{
    Text::OnEnable();
    if (auto* ls = LanguageSystem::Instance(); ls && !subscribed)
    {
        // The system subscribed to is remembered, so OnDisable removes the listener from that one
        // and not from whichever is current by then.
        subscribed = ls;
        listener = ls->OnLanguageChange.Add([this] { UpdateTextKeyToLanguage(); });
    }
    // Rendered again on each enabling, since a language change while the component was disabled
    // did not reach it.
    UpdateTextKeyToLanguage();
    FontUpdate();
}

void KText::OnDisable()
{
    if (auto* ls = subscribed.get())
        ls->OnLanguageChange.Remove(listener);
    subscribed = {};
    Text::OnDisable();
}

void KText::SetTextWithKey(const std::string& content, std::optional<TextParams> parameters)
{
    // Stored before rendering, so if that throws, the next language change tries the new template
    // again. The old parameters are replaced too, even by none.
    orjinalData = content;
    param = std::move(parameters);
    try
    {
        UpdateTextKeyToLanguage();
    }
    catch (const std::exception& e)
    {
        platform::Log::Info(std::string("SetTextWithKey error: ") + e.what());
    }
}

void KText::UpdateTextKeyToLanguage()
{
    // An empty template leaves the shown text as it is.
    if (orjinalData.empty())
        return;
    FontUpdate();
    SetText(Render(orjinalData, param, LanguageSystem::Instance()));
}

void KText::FontUpdate()
{
    auto* ls = LanguageSystem::Instance();
    if (!ls)
        return;
    const Language* lang = ls->ActiveLanguage();
    if (!lang || lang->fontStyle.empty())
        return;
    std::string wanted = ls->GetFontForLang(*lang);
    // The font is assigned only when it differs, and a language without a font of its own keeps
    // the current one.
    if (!wanted.empty() && font != wanted)
        font = wanted;
}

} // namespace game
