/*
 * Tracks the focused text input and moves the focus along a list. The state is three static
 * holders of weak pointers: inputs as registered, an optional explicit order, and the current
 * focus. Being weak, they never keep an input alive, and expired entries are pruned before a list
 * is built.
 */
#include "engine/ui/FocusManager.h"

#include <algorithm>

#include "engine/display/Stage.h"
#include "engine/ui/TextInput.h"

namespace engine::ui {
namespace {
std::vector<std::weak_ptr<TextInput>>& registry() {
    static std::vector<std::weak_ptr<TextInput>> inputs;
    return inputs;
}
std::vector<std::weak_ptr<TextInput>>& order() {
    static std::vector<std::weak_ptr<TextInput>> o;
    return o;
}
std::weak_ptr<TextInput>& current() {
    static std::weak_ptr<TextInput> f;
    return f;
}
void prune(std::vector<std::weak_ptr<TextInput>>& v) {
    v.erase(std::remove_if(v.begin(), v.end(), [](auto& w) { return w.expired(); }), v.end());
}
bool reachable(TextInput* t) {
    if (!t || t->isDisposed() || !t->enabled() || !t->stage()) return false;
    for (DisplayObject* o = t; o; o = o->parent())
        if (!o->visible()) return false;
    return true;
}
}  // namespace

TextInput* FocusManager::focus() {
    TextInput* f = current().lock().get();
    return f && !f->isDisposed() ? f : nullptr;
}

void FocusManager::setFocus(TextInput* input) {
    TextInput* old = focus();
    if (old == input) return;
    if (input && input->isDisposed()) input = nullptr;
    // The new focus is stored before either input is told, so both callbacks already see it
    // through focus().
    current() =
        input ? std::static_pointer_cast<TextInput>(input->self()) : std::weak_ptr<TextInput>();
    if (old) old->focusChanged(false);
    if (input) input->focusChanged(true);
}

void FocusManager::registerInput(const std::shared_ptr<TextInput>& input) {
    prune(registry());
    registry().push_back(input);
}

std::vector<TextInput*> FocusManager::candidates() {
    prune(registry());
    prune(order());
    std::vector<TextInput*> out;
    // An explicit order whose inputs have all gone is empty after pruning, so the registration
    // order applies again.
    for (auto& w : order().empty() ? registry() : order())
        if (auto t = w.lock()) out.push_back(t.get());
    return out;
}

void FocusManager::focusNext(bool wrap) {
    auto list = candidates();
    TextInput* f = focus();
    auto it = std::find(list.begin(), list.end(), f);
    std::size_t start =
        it == list.end() ? list.size() : static_cast<std::size_t>(it - list.begin());
    std::size_t n = list.size();
    for (std::size_t k = 1; k <= n; ++k) {
        // With no focus in the list, start equals n and the search begins at index 0. From the
        // last of three, k = 1 gives i = 3: that wraps to 0, or without wrap ends the loop and
        // clears the focus.
        std::size_t i = start == n ? k - 1 : start + k;
        if (i >= n) {
            if (!wrap) break;
            i %= n;
        }
        if (reachable(list[i]) && list[i] != f) {
            setFocus(list[i]);
            return;
        }
    }
    if (!wrap) setFocus(nullptr);
}

void FocusManager::focusPrevious() {
    auto list = candidates();
    TextInput* f = focus();
    auto it = std::find(list.begin(), list.end(), f);
    std::size_t n = list.size();
    std::size_t start = it == list.end() ? 0 : static_cast<std::size_t>(it - list.begin());
    for (std::size_t k = 1; k <= n; ++k) {
        // Adding n before subtracting k keeps the unsigned index from underflowing. From index 0
        // of three, k = 1 gives 2, so this direction always wraps; if no other input is reachable,
        // the focus stays.
        std::size_t i = (start + n - k) % n;
        if (reachable(list[i]) && list[i] != f) {
            setFocus(list[i]);
            return;
        }
    }
}

void FocusManager::setFocusOrder(const std::vector<std::shared_ptr<TextInput>>& o) {
    order().assign(o.begin(), o.end());
}

void FocusManager::clearFocusOrder() {
    order().clear();
}

}  // namespace engine::ui
