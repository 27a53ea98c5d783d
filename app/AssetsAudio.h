#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "Assets.h"

// The built-in sounds and the ids they are played by through the sound manager.
class AssetsAudio {
  public:
    // The button sounds, registered when the root is built.
    static const std::string BUTTONSOUND;      // "ButtonSound": Switch, played by nobody
    static const std::string BUTTONDOWNSOUND;  // "ButtonStartSound": FilmSlate1, touch begins
    static const std::string BUTTONUPSOUND;    // "ButtonEndSound": FilmSlate3, touch ends

    // A built-in sound: its entry name, the entry of Assets that holds it, the id it is
    // registered under and its kind (empty: a kind of its own).
    struct BuiltIn {
        std::string entry;
        const Assets::SoundEntry* sound;
        std::string id;
        std::string kind = {};
    };
    static const std::vector<BuiltIn>& builtIns();
    // The id of an entry; empty for an entry that is not built in.
    static std::string idOf(std::string_view entry);
    // Where the entry's bytes are in the built-in files ("sounds/<entry>.wav"); empty for an
    // entry that is not built in.
    static std::string fileOf(std::string_view entry);

    // Decodes the bytes with the manager's sound system and registers them under the id.
    // False, with a message naming the sound, when there is no system or the bytes are not a
    // sound; the id then stays as it was.
    static bool registerSound(const std::string& id, const std::string& name,
                              std::span<const std::uint8_t> bytes, const std::string& kind = {});
    // Registers a built-in entry under its id; false, naming the file, when it is missing.
    static bool registerBuiltIn(std::string_view entry);
    // Global volume 1, then the three button sounds; false when one could not be registered.
    static bool registerButtonSounds();

  private:
    static const BuiltIn* find(std::string_view entry);
};
