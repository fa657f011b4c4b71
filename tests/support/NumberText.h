// Invariant: a text with its number tokens written in the invariant format ("${#1890}" → "1,890"), for
// tests that read templates and parameters before a language formats them.
#pragma once

#include "platform/core/NumberFormat.h"

#include <string>

namespace testing_support
{

inline std::string Invariant(const std::string& text)
{
    return platform::NumberFormat::Invariant().FormatTokens(text);
}

} // namespace testing_support
