/*
 * Holds the app's long texts to their shape, not their wording: how many paragraphs each has, how
 * long they are, and where markers, numbers and line breaks stand. The tests read the constants of
 * Txt directly and need no stage, settings or order among themselves. Where a paragraph count is
 * asserted, that comes before any access by index, so a missing paragraph ends the test instead of
 * reading past the end.
 */
#include <cctype>
#include <numeric>

#include "tests/app/support/AppFixture.h"
#include "Txt.h"

using app_test::AppFixture;

namespace {

// The start value is a std::size_t because std::accumulate keeps its sum in the type of that
// value; a plain 0 would sum in an int.
std::size_t totalLength(const std::vector<std::string>& paragraphs) {
    return std::accumulate(paragraphs.begin(), paragraphs.end(), std::size_t{0},
                           [](std::size_t n, const std::string& p) { return n + p.size(); });
}

}  // namespace

// The screens lay the paragraphs out by position (one text height each, buttons in place of
// the markers), so the number of paragraphs and their rough lengths are part of the layout.
TEST(TxtTest, LongTextsHaveTheirParagraphsInPlace) {
    // The text is held by reference, so a case looks at the constant itself. Both length limits
    // are inclusive.
    struct Case {
        const char* name;
        const std::vector<std::string>& text;
        std::size_t paragraphs;
        std::size_t shortest, longest;  // characters, of every paragraph but the first
    };
    const std::vector<Case> cases = {
        {"settingsIntroText", Txt::settingsIntroText, 4, 300, 460},
        {"aboutText", Txt::aboutText, 3, 70, 160},
        {"userIntroText", Txt::userIntroText, 4, 105, 165},
        {"paintIntroText", Txt::paintIntroText, 6, 80, 230},
        {"balloonPopIntroText", Txt::balloonPopIntroText, 5, 70, 150},
        {"bubblesPopIntroText", Txt::bubblesPopIntroText, 4, 80, 112},
        {"bubblesPopTopIntroText", Txt::bubblesPopTopIntroText, 4, 90, 112},
        {"bubblesMatchIntroText", Txt::bubblesMatchIntroText, 4, 50, 650},
    };
    for (const auto& c : cases) {
        // Checked first, since front() on an empty list is undefined.
        ASSERT_EQ(c.text.size(), c.paragraphs) << c.name;
        EXPECT_EQ(c.text.front(), "") << c.name << " needs its empty top margin";
        // Starts at 1 to leave out the empty top margin. For aboutText that means three entries,
        // of which the last two must have 70 to 160 characters.
        for (std::size_t i = 1; i < c.text.size(); ++i) {
            EXPECT_GE(c.text[i].size(), c.shortest) << c.name << " " << i;
            EXPECT_LE(c.text[i].size(), c.longest) << c.name << " " << i;
        }
    }
}

TEST(TxtTest, WelcomeTextHasItsMarkersWhereTheButtonsGo) {
    ASSERT_EQ(Txt::welcomText.size(), 8u);
    EXPECT_EQ(Txt::welcomText[2], "CHILDPROOF");
    EXPECT_EQ(Txt::welcomText[6], "WEBSITE");
    // Entries 2 and 6 are the markers and entry 5 is a short one, with its own limits of 61 to 139
    // characters below.
    for (std::size_t i : {0u, 1u, 3u, 4u, 7u}) EXPECT_GT(Txt::welcomText[i].size(), 250u) << i;
    EXPECT_GT(Txt::welcomText[5].size(), 60u);
    EXPECT_LT(Txt::welcomText[5].size(), 140u);
}

TEST(TxtTest, AgreementHasHeadingTenNumberedSectionsNoticeAndQuestion) {
    const auto& eula = Txt::EULA;
    ASSERT_EQ(eula.size(), 14u);
    EXPECT_EQ(eula[0].front(), '\n');
    EXPECT_NE(eula[0].find("Vandrel LLC"), std::string::npos);
    for (int section = 1; section <= 10; ++section) {
        // Section 1 is entry 2 and section 10 is entry 11, which leaves entries 12 and 13 for the
        // notice and the question.
        const std::string& p = eula[static_cast<std::size_t>(section) + 1];
        std::string number = std::to_string(section) + ". ";
        // With a start of 0, rfind looks only at the beginning of the paragraph. The full stop and
        // space in `number` keep "1. " from matching "10. ".
        ASSERT_EQ(p.rfind(number, 0), 0u) << "section " << section;
        // The heading runs in capitals up to its full stop.
        std::string heading = p.substr(number.size(), p.find('.', number.size()) - number.size());
        // The heading was cut by searching after the number's own full stop: "3. TITLE. Text" has
        // its next stop at 8, so substr(3, 5) gives "TITLE". Spaces and commas pass, as only small
        // letters fail. The cast is needed because std::islower is undefined for negative values.
        for (char ch : heading)
            EXPECT_FALSE(std::islower(static_cast<unsigned char>(ch))) << heading;
        EXPECT_GE(p.size(), 300u) << "section " << section;
        EXPECT_LE(p.size(), 1800u) << "section " << section;
    }
    EXPECT_NE(eula[12].find("trademark"), std::string::npos);
    EXPECT_EQ(eula[13].back(), '?');
    std::size_t total = totalLength(eula);
    // Tighter than the limits of the sections, which alone would let ten of them total anything
    // from 3000 to 18000.
    EXPECT_GT(total, 9000u);
    EXPECT_LT(total, 11000u);
}

TEST(TxtTest, SlideOutTipHasThreeParagraphs) {
    std::size_t breaks = 0;
    // Each search resumes after both characters of the break just found, so no newline is counted
    // twice. Two breaks make three paragraphs.
    for (std::size_t at = Txt::slideOutTip.find("\n\n"); at != std::string::npos;
         at = Txt::slideOutTip.find("\n\n", at + 2))
        ++breaks;
    EXPECT_EQ(breaks, 2u);
    EXPECT_NEAR(static_cast<double>(Txt::slideOutTip.size()), 600, 100);
}

TEST(TxtTest, CreditLinesNameWhatThisBuildUses) {
    const std::vector<const std::string*> lines = {
        &Txt::creditsTweening,      &Txt::creditsDisplay,     &Txt::creditsRuntime,
        &Txt::creditsInterstitials, &Txt::creditsAdExtension, &Txt::creditsArt};
    std::string all;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string& line = *lines[i];
        // Goes by position in `lines`: the first and the last line have no break at their end, the
        // four between them do. Reordering the list changes what is expected.
        bool breakAtEnd = i >= 1 && i <= 4;
        EXPECT_EQ(!line.empty() && line.back() == '\n', breakAtEnd) << line;
        auto dash = line.find(" - http");
        // Asserted because the next check adds 3 to the position, which would wrap round if
        // nothing had been found.
        ASSERT_NE(dash, std::string::npos) << line;
        // `dash` is at the space before the dash, so 3 further on is the "h" of the address. No
        // space after it means the address runs to the end of the line.
        EXPECT_EQ(line.find(' ', dash + 3), std::string::npos) << "one address after the dash";
        all += line;
    }
    for (const char* name : {"SDL2", "SDL2_mixer", "OpenGL ES", "Mesa", "FreeType", "HarfBuzz",
                             "pugixml", "SQLite", "stb_image", "GoogleTest", "DejaVu"})
        EXPECT_NE(all.find(name), std::string::npos) << name;
    // ...and under which licence each comes.
    for (const char* licence : {"zlib License", "MIT License", "public domain", "FreeType License",
                                "BSD 3-Clause License", "SIL Open Font License"})
        EXPECT_NE(all.find(licence), std::string::npos) << licence;
}

