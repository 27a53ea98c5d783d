#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace engine::text {

// One character of laid-out text with its style; '\n' is a hard line break.
struct StyledChar {
    char32_t cp;
    bool bold;
};

// The little markup text fields understand: <b>, </b>, <br> (also <br/>), and the entities
// &amp; &lt; &gt; &quot; &apos; &#N; &#xN;. Anything else is shown as written.
class TextMarkup {
  public:
    // `markup` false takes the text literally (text inputs).
    static std::vector<StyledChar> parse(std::string_view text, bool markup, bool bold);
    // The text as a reader sees it: tags removed, entities decoded, <br> as "\n".
    static std::string plainText(std::string_view text, bool markup);
};

}  // namespace engine::text
