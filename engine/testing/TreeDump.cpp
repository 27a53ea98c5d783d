/*
 * Walks a display subtree depth first, either writing each object as JSON or gathering the visible
 * ones that satisfy a predicate. Visibility and enabled state depend on ancestors, so both entry
 * points first read the chain above the root and then pass the running result down as plain
 * arguments. That makes a dump of a subtree report the same flags as a dump of the whole tree.
 */
#include "engine/testing/TreeDump.h"

#include "engine/core/Json.h"
#include "engine/display/DisplayObjectContainer.h"
#include "engine/testing/TextFit.h"
#include "engine/text/TextField.h"

namespace engine::testing {

namespace {
// `usable`: no enclosing control is disabled (a disabled picker's own swatch button takes no
// touch either).
void dumpNode(DisplayObject& o, bool shown, bool usable, const DisplayObject* space,
              std::string& out) {
    // Hidden objects and their children are still written, with "visible" false; only collect()
    // leaves them out.
    shown = shown && o.visible();
    Rect b = o.getBounds(space);
    out += "{\"type\":" + json::quote(o.typeName());
    out += ",\"name\":" + json::quote(o.name());
    out += ",\"text\":" + json::quote(o.displayText());
    out += ",\"x\":" + json::number(o.x()) + ",\"y\":" + json::number(o.y());
    out += ",\"bounds\":[" + json::number(b.x) + "," + json::number(b.y) + "," +
           json::number(b.width) + "," + json::number(b.height) + "]";
    out += std::string(",\"visible\":") + json::boolean(shown);
    out += ",\"alpha\":" + json::number(o.alpha());
    out += std::string(",\"touchable\":") + json::boolean(o.touchable());
    // An empty result means the object is no control: it writes no "enabled" and hands `usable` on
    // unchanged. Under a disabled picker, an enabled button gets true && false and is written as
    // false.
    if (auto enabled = o.controlEnabled()) {
        usable = usable && *enabled;
        out += std::string(",\"enabled\":") + json::boolean(usable);
    }
    out += ",\"rotation\":" + json::number(o.rotation());
    out += ",\"scaleX\":" + json::number(o.scaleX()) + ",\"scaleY\":" + json::number(o.scaleY());
    auto color = o.displayColor();
    out += ",\"color\":" + (color ? json::number(*color) : std::string("null"));
    if (auto* field = dynamic_cast<text::TextField*>(&o)) {
        // What the laid-out text takes beside the box it was given, in the field's own units.
        const TextMetrics m = textMetrics(*field);
        out += ",\"textBox\":[" + json::number(m.boxWidth) + "," + json::number(m.boxHeight) + "]";
        out +=
            ",\"textSize\":[" + json::number(m.textWidth) + "," + json::number(m.textHeight) + "]";
        out += ",\"textLines\":" + json::number(m.lines);
        out += ",\"lineHeight\":" + json::number(m.lineHeight);
    }
    out += ",\"children\":[";
    if (auto* c = dynamic_cast<DisplayObjectContainer*>(&o)) {
        bool first = true;
        for (auto& ch : c->children()) {
            if (!first) out += ',';
            first = false;
            dumpNode(*ch, shown, usable, space, out);
        }
    }
    out += "]}";
}

// Puts a parent before its children. A hidden object ends its branch, so `pred` is not called on
// anything beneath it.
void collect(DisplayObject& o, bool shown, const std::function<bool(DisplayObject&)>& pred,
             std::vector<DisplayObject*>& out) {
    shown = shown && o.visible();
    if (!shown) return;
    if (pred(o)) out.push_back(&o);
    if (auto* c = dynamic_cast<DisplayObjectContainer*>(&o))
        for (auto& ch : c->children()) collect(*ch, shown, pred, out);
}
}  // namespace

bool isShown(const DisplayObject& object) {
    for (const DisplayObject* o = &object; o; o = o->parent())
        if (!o->visible()) return false;
    return true;
}

namespace {
bool ancestorsEnabled(const DisplayObject& object) {
    // Starts at the parent because dumpNode adds the object's own state. An empty optional never
    // equals false, so ancestors that are not controls don't count as disabled.
    for (const DisplayObject* o = object.parent(); o; o = o->parent())
        if (o->controlEnabled() == false) return false;
    return true;
}
}  // namespace

std::string dumpTree(DisplayObject& root) {
    std::string out;
    // The same base object goes to each node, which keeps all bounds in one coordinate space
    // whichever root is dumped.
    dumpNode(root, isShown(root), ancestorsEnabled(root), root.base(), out);
    out += '\n';
    return out;
}

std::vector<DisplayObject*> findVisible(DisplayObject& root,
                                        const std::function<bool(DisplayObject&)>& pred) {
    std::vector<DisplayObject*> out;
    if (isShown(root)) collect(root, true, pred, out);
    return out;
}

}  // namespace engine::testing
