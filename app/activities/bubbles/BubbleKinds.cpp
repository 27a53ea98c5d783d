/*
 * Turns a row of a fixed table, or a position in the games' longer list, into a finished bubble.
 * The list puts its particle bubbles ahead of the table's babies, and one offset translates
 * between the two. makeEntry sends a position through that translation, then either builds a
 * particle bubble or hands over to makeBaby, which reads picture and behaviour from the row. Row
 * order is what links an index to a baby.
 */
#include "activities/bubbles/BubbleKinds.h"

#include <stdexcept>
#include <string>

#include "Assets.h"
#include "activities/bubbles/Bubble.h"
#include "activities/bubbles/ParticleBubble.h"

namespace sprites::bubbles {

namespace {
// Cookie babies spin four turns, crying ones two, standing ones one; sitting and sleeping babies
// never show their smoke through the blur of a found bubble.
constexpr std::array<BabyKind, BubbleKinds::kBabies> kTable{{
    {"BB_Back", "BB-Back", 0, false},
    {"BB_Bath", "BB-Bath", 0, false},
    {"BB_Blocks", "BB-Blocks", 0, false},
    {"BB_Bottle", "BB-Bottle", 0, false},
    {"BB_Bunny", "BB-Bunny", 0, false},
    {"BB_Cookie", "BB-Cookie", 4, false},
    {"BB_Crawl", "BB-Crawl", 0, false},
    {"BB_Cry", "BB-Cry", 2, false},
    {"BB_Lay", "BB-Lay", 0, false},
    {"BB_NosePick", "BB-NosePick", 0, false},
    {"BB_Sit", "BB-Sit", 0, true},
    {"BB_Sleep", "BB-Sleep", 0, true},
    {"BB_Stand", "BB-Stand", 1, false},
    {"BG_Back", "BG-Back", 0, false},
    {"BG_Bath", "BG-Bath", 0, false},
    {"BG_Blocks", "BG-Blocks", 0, false},
    {"BG_Bottle", "BG-Bottle", 0, false},
    {"BG_Bunny", "BG-Bunny", 0, false},
    {"BG_Cookie", "BG-Cookie", 4, false},
    {"BG_Crawl", "BG-Crawl", 0, false},
    {"BG_Cry", "BG-Cry", 2, false},
    {"BG_Lay", "BG-Lay", 0, false},
    {"BG_NosePick", "BG-NosePick", 0, false},
    {"BG_Sit", "BG-Sit", 0, true},
    {"BG_Sleep", "BG-Sleep", 0, true},
    {"BG_Stand", "BG-Stand", 1, false},
}};
}  // namespace

const std::array<BabyKind, BubbleKinds::kBabies>& BubbleKinds::babies() {
    return kTable;
}

int BubbleKinds::babyOfEntry(int entry) {
    if (entry < 0 || entry >= kListSize) throw std::logic_error("No such bubble kind entry");
    // Entries 0 to 5 give -1; entry 6 is baby 0 and entry 31 is baby 25.
    return entry < kParticleEntries ? -1 : entry - kParticleEntries;
}

int BubbleKinds::indexOf(std::string_view name) {
    // The match is exact and case-sensitive.
    for (int i = 0; i < kBabies; ++i)
        if (kTable[i].name == name) return i;
    return -1;
}

std::shared_ptr<Bubble> BubbleKinds::makeBaby(int baby, int color) {
    // at() throws for an index outside the table, -1 from indexOf included, since the cast makes
    // that huge.
    const BabyKind& k = kTable.at(static_cast<std::size_t>(baby));
    auto b =
        Bubble::create(Assets::getAtlas2()->getTexture(std::string(k.texture)), kBabyScale, color);
    b->setKind(std::string(k.name), k.spinTurns, k.clearsFilter);
    return b;
}

std::shared_ptr<Bubble> BubbleKinds::makeEntry(int entry, int color) {
    const int baby = babyOfEntry(entry);
    if (baby < 0) return ParticleBubble::create(color);
    return makeBaby(baby, color);
}

}  // namespace sprites::bubbles
