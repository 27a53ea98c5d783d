#pragma once
#include <memory>
#include <string>

#include "shell/Scene.h"

namespace scenes {

// One live page of an engine feature (textures, touches, text, filters, ...), reached from the
// settings hub's test panel under a debugging runtime, with the home button to leave. The pages
// are a library of their own (plimsy-demo-pages): a program that links it has them among its
// screens, one without offers none of them on the panel.
class DemoScene : public Scene {
public:
    // The engine's demo page of that name; an unknown name shows an empty page with its
    // home button.
    static std::shared_ptr<DemoScene> create(const std::string& page);
    const std::string& pageName() const { return page_; }

protected:
    DemoScene() = default;

private:
    std::string page_;
};

}  // namespace scenes
