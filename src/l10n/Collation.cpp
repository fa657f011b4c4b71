/*
 * Orders texts by a language's rules through an ICU collator and builds the folded keys used for
 * searching. When the collator cannot be created, or a comparison fails, Compare falls back on the
 * search keys, so callers get an order either way. The collator sits in Impl, which keeps the ICU
 * headers out of Collation.h.
 */
#include "l10n/Collation.h"

#include "platform/Log.h"

#include <unicode/coll.h>
#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

namespace game
{

struct Collation::Impl
{
    std::unique_ptr<icu::Collator> collator;
};

Collation::Collation(const std::string& languageKey) : impl(std::make_unique<Impl>())
{
    // ICU reports errors through this value and its functions do nothing when it already holds a
    // failure, so it must start at zero.
    UErrorCode status = U_ZERO_ERROR;
    impl->collator.reset(icu::Collator::createInstance(icu::Locale(languageKey.c_str()), status));
    if (U_FAILURE(status))
    {
        platform::Log::Warning(
            "Collation: no order for \"{}\" ({}); the texts are compared by their search keys", languageKey,
            u_errorName(status));
        // Compare takes an empty collator as the sign to use the search keys.
        impl->collator.reset();
    }
}

// Defined here because unique_ptr can delete Impl only where the type is complete.
Collation::~Collation() = default;

int Collation::Compare(std::string_view a, std::string_view b) const
{
    if (impl->collator)
    {
        UErrorCode status = U_ZERO_ERROR;
        UCollationResult r =
            impl->collator->compareUTF8(icu::StringPiece(a.data(), static_cast<int32_t>(a.size())),
                                        icu::StringPiece(b.data(), static_cast<int32_t>(b.size())), status);
        if (U_SUCCESS(status))
            return r == UCOL_LESS ? -1 : r == UCOL_GREATER ? 1 : 0;
    }
    // Compares the bytes of the keys, so texts that differ only in case, accents or punctuation
    // count as equal: "Côte" and "cote" give 0.
    return SearchKey(a).compare(SearchKey(b));
}

std::string SearchKey(std::string_view utf8)
{
    icu::UnicodeString text =
        icu::UnicodeString::fromUTF8(icu::StringPiece(utf8.data(), static_cast<int32_t>(utf8.size())));
    // Folded first ("İ" becomes "i" with a combining dot, "ß" "ss"), then split into letters and marks.
    text.foldCase(U_FOLD_CASE_DEFAULT);
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* nfd = icu::Normalizer2::getNFDInstance(status);
    // If splitting fails, the text stays folded but whole, and its accented letters remain in the
    // key.
    if (U_SUCCESS(status))
    {
        icu::UnicodeString split = nfd->normalize(text, status);
        if (U_SUCCESS(status))
            text = split;
    }
    icu::UnicodeString key;
    // Steps by code point, which takes one or two UTF-16 units. The index moves on before the skip
    // below, so a dropped character cannot stall the loop.
    for (int32_t i = 0; i < text.length();)
    {
        UChar32 c = text.char32At(i);
        i += U16_LENGTH(c);
        // Splitting does not change this letter, as it has no mark to separate, so it is mapped by
        // hand.
        if (c == 0x0131) // the dotless ı of Turkish
            c = 'i';
        // "ö" arrives as "o" and a combining mark; the mark is dropped here. A text of punctuation
        // alone ends as an empty key.
        if (u_charType(c) == U_NON_SPACING_MARK || !u_isalnum(c))
            continue;
        key.append(c);
    }
    std::string out;
    key.toUTF8String(out);
    return out;
}

} // namespace game
