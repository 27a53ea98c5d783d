// A second process for the store tests: it reads and writes the store "Settings" in a data
// directory the way a later run of the app would.
//
//   store-probe dump DIR                     prints the store as JSON
//   store-probe write DIR KEY TYPE VALUE...  sets the values and flushes (exit 1 if that failed)
//   store-probe churn DIR FLUSHES KEYS PAD   rewrites KEYS keys with one generation number per
//                                            flush (texts padded to PAD bytes, so a commit
//                                            spans many pages) and reports each finished flush
//                                            on stdout
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/runtime/SharedStore.h"

namespace {

int churn(const char* dir, int flushes, int keyCount, std::size_t pad) {
    engine::SharedStore store("Settings", dir);
    double start = store.getNumber("n0").value_or(0);
    for (int i = 1; i <= flushes; ++i) {
        double generation = start + i;
        for (int k = 0; k < keyCount; ++k) {
            std::string n = std::to_string(k);
            store.setNumber("n" + n, generation);
            std::string text = "generation " + std::to_string(static_cast<long>(generation));
            text.resize(std::max(pad, text.size()), '.');
            store.setText("t" + n, text);
            store.setBool("b" + n, static_cast<long>(generation) % 2 == 1);
        }
        if (!store.flush()) return 1;
        std::string line = std::to_string(static_cast<long>(generation)) + "\n";
        // Unbuffered, so the parent knows exactly which flushes have finished.
        if (write(STDOUT_FILENO, line.data(), line.size()) < 0) return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) return 2;
    std::string mode = argv[1];
    const char* dir = argv[2];
    if (mode == "dump" && argc == 3) {
        engine::SharedStore store("Settings", dir);
        std::fputs(store.toJson().c_str(), stdout);
        return 0;
    }
    if (mode == "write" && argc >= 3 && (argc - 3) % 3 == 0) {
        engine::SharedStore store("Settings", dir);
        for (int i = 3; i < argc; i += 3) {
            if (!store.setFromText(argv[i], argv[i + 1], argv[i + 2])) return 2;
        }
        return store.flush() ? 0 : 1;
    }
    if (mode == "churn" && argc == 6) {
        return churn(dir, std::atoi(argv[3]), std::atoi(argv[4]),
                     static_cast<std::size_t>(std::atoi(argv[5])));
    }
    return 2;
}
