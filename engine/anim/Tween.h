#pragma once
// Tween is provided by the animation library; the juggler only needs its target.
#include "engine/anim/Juggler.h"
namespace engine {
class Tween : public Animatable {
public:
    virtual const DisplayObject* target() const = 0;
};
}  // namespace engine
