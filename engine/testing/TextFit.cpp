#include "engine/testing/TextFit.h"

#include <cstdio>

#include "engine/display/DisplayObjectContainer.h"
#include "engine/testing/TreeDump.h"
#include "engine/text/TextField.h"

namespace engine::testing {

namespace {
// Layout works in fractions of a unit; less than half a unit over is not a visible fault.
constexpr float kSlack = 0.5f;

std::string where(const DisplayObject& o) {
    std::string path;
    for (const DisplayObject* p = &o; p; p = p->parent()) {
        std::string step = p->typeName();
        if (!p->name().empty()) step += " \"" + p->name() + "\"";
        path = path.empty() ? step : step + " > " + path;
    }
    return path;
}

std::string quoted(const std::string& text) {
    constexpr std::size_t kShown = 48;
    std::string t = text.size() > kShown ? text.substr(0, kShown) + "..." : text;
    for (char& c : t)
        if (c == '\n') c = ' ';
    return "\"" + t + "\"";
}

std::string figure(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.1f", v);
    return buf;
}
}  // namespace

TextMetrics textMetrics(text::TextField& field) {
    const auto& layout = field.layoutResult();
    TextMetrics m;
    m.boxWidth = field.fieldWidth();
    m.boxHeight = field.fieldHeight();
    m.lineHeight = layout.lineHeight;
    m.fontSize = layout.fontSize;
    if (field.displayText().empty()) return m;
    m.textWidth = layout.bounds.width;
    m.textHeight = layout.bounds.height;
    for (const Rect& line : layout.lines)
        if (line.width > 0) ++m.lines;
    return m;
}

std::vector<std::string> textFitProblems(DisplayObject& root) {
    std::vector<std::string> problems;
    for (DisplayObject* o : findVisible(root, [](DisplayObject& d) {
             return dynamic_cast<text::TextField*>(&d) != nullptr;
         })) {
        auto& field = static_cast<text::TextField&>(*o);
        if (field.displayText().empty()) continue;
        const TextMetrics m = textMetrics(field);
        const std::string what = quoted(field.displayText()) + " in " + where(field);
        if (m.lineHeight <= 0) {
            // Not even a fallback face: nothing is shown, and nothing could be measured.
            problems.push_back(what + ": no font could lay out its font \"" + field.fontName() +
                               "\"");
            continue;
        }
        if (m.textWidth > m.boxWidth + kSlack || m.textHeight > m.boxHeight + kSlack)
            problems.push_back(what + ": its text takes " + figure(m.textWidth) + " x " +
                               figure(m.textHeight) + " but its box is " + figure(m.boxWidth) +
                               " x " + figure(m.boxHeight));
        // One line high at the size the field asks for: a label shrunk onto two small lines
        // in a one-line box is as broken as one that spills.
        const float line = field.fontSize() > 0 && m.fontSize > 0
                               ? m.lineHeight * field.fontSize() / m.fontSize
                               : m.lineHeight;
        if (m.lines > 1 && m.boxHeight < 2 * line - kSlack)
            problems.push_back(what + ": it wraps onto " + std::to_string(m.lines) +
                               " lines in a box one line high (" + figure(m.boxHeight) +
                               " for lines of " + figure(line) + ")");
    }
    return problems;
}

}  // namespace engine::testing
