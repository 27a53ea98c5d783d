#pragma once
#include <array>
#include <memory>
#include <string_view>

namespace sprites::bubbles {

class Bubble;

// The babies that bubbles carry, and the order in which the endless games bring them in.
// Each baby is one row of data: its name (which its bubble carries as node name), its picture
// and its behaviour; none of them needs code of its own.
struct BabyKind {
    std::string_view name;     // "BB_Back": boys are BB_, girls BG_
    std::string_view texture;  // picture of the second atlas
    int spinTurns;             // turns of the spin before the pop; 0 pops when the finger lifts
    bool clearsFilter;         // its completion takes any filter off first
};

class BubbleKinds {
  public:
    static constexpr int kBabies = 26;
    static constexpr int kListSize = 32;
    static constexpr int kParticleEntries = 6;  // the list begins with six particle bubbles
    static constexpr float kBabyScale = 0.7f;

    // The thirteen boys, then the thirteen girls, each family in the same order.
    static const std::array<BabyKind, kBabies>& babies();
    // The baby of an entry of the kind list, or -1 for a particle bubble.
    static int babyOfEntry(int entry);
    static bool isParticleEntry(int entry) { return babyOfEntry(entry) < 0; }
    // The index into babies() of a name, or -1.
    static int indexOf(std::string_view name);

    // A bubble of the baby with the colour (-1: plain shell; see Bubble).
    static std::shared_ptr<Bubble> makeBaby(int baby, int color = 0xFFFFFF);
    // A bubble of an entry of the kind list: a particle bubble or a baby.
    static std::shared_ptr<Bubble> makeEntry(int entry, int color);
};

}  // namespace sprites::bubbles
