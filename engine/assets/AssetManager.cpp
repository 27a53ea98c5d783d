/*
 * Queues the files of asset folders and turns them into textures and sound bytes a few per frame.
 * enqueue appends to pending_, loadQueue starts the first decodes and puts a Loader on the
 * juggler, and each step of the Loader takes files from the front, passes them to loadFile and
 * tops up the decoding. PNGs are decoded through futures stored in the queue, while textures are
 * created in the Loader's step, in queue order. Results are keyed by file name without folder or
 * extension, so a later file of the same kind and name replaces the earlier one.
 */
#include "engine/assets/AssetManager.h"

#include <SDL.h>

#include <algorithm>
#include <fstream>
#include <iterator>

#include "engine/BuildInfo.h"
#include "engine/anim/Juggler.h"
#include "engine/core/Log.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

// Pictures decode on threads of their own while earlier files load; a page has one thread, so
// there each is decoded when its turn comes.
#ifdef __EMSCRIPTEN__
constexpr std::launch kDecodeLaunch = std::launch::deferred;
#else
constexpr std::launch kDecodeLaunch = std::launch::async;
#endif
// The lambda takes unsigned char because std::tolower is undefined for negative values, which a
// plain char above 127 can be.
std::string lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
}

// "textures/2x" -> 2; other folders take the manager's factor.
float folderScale(const fs::path& folder, float fallback) {
    std::string leaf = folder.filename().string();
    if (leaf.size() >= 2 && (leaf.back() == 'x' || leaf.back() == 'X')) {
        try {
            // "2x" leaves "2" and gives 2. For "box", stof throws on "bo", and the empty catch
            // lets the fallback apply.
            float f = std::stof(leaf.substr(0, leaf.size() - 1));
            if (f > 0) return f;
        } catch (...) {
        }
    }
    return fallback;
}
}  // namespace

// Advances the queue a few files a frame.
class AssetManager::Loader : public Animatable {
public:
    Loader(AssetManager& m, std::function<void(float)> onProgress)
        : manager_(m), owner_(m.lifeToken()), onProgress_(std::move(onProgress)) {}
    void advanceTime(double) override {
        // The token is tested before manager_ is touched, since the reference dangles once the
        // manager is destroyed.
        if (done_ || owner_.expired()) return;
        auto& m = manager_;
        for (int i = 0; i < kFilesPerFrame && !m.pending_.empty(); ++i) {
            // Moved out and erased before loading, so a file handler that enqueues more files
            // cannot invalidate the entry being loaded.
            Pending file = std::move(m.pending_.front());
            m.pending_.erase(m.pending_.begin());
            m.loadFile(file);
            ++m.done_;
            m.decodeAhead();
        }
        // Ten files on a fresh manager report 0.4, 0.8 and then 1. An empty queue avoids the
        // division by zero and reports 1.
        float ratio = m.total_ ? static_cast<float>(m.done_) / m.total_ : 1.f;
        if (m.pending_.empty()) {
            ratio = 1;
            done_ = true;
            m.loading_ = false;
        }
        // Called last and through a local copy: the callback may start another queue or drop the
        // manager, and nothing of this object is used afterwards. It already sees isLoading() as
        // false on the final call.
        auto cb = onProgress_;
        if (cb) cb(ratio);
    }
    bool isComplete() const override { return done_ || owner_.expired(); }
    LifeToken owner() const override { return owner_; }

private:
    AssetManager& manager_;
    LifeToken owner_;
    std::function<void(float)> onProgress_;
    bool done_ = false;
};

AssetManager::AssetManager(float scaleFactor, bool verbose) : scaleFactor_(scaleFactor), verbose_(verbose) {}
// Futures from std::async wait in their destructor, so destroying the manager blocks until decodes
// already running have finished.
AssetManager::~AssetManager() = default;

std::map<std::string, AssetManager::FileHandler>& AssetManager::handlers() {
    // One table shared by all managers, built on first call so that static initialisers elsewhere
    // can register handlers.
    static std::map<std::string, FileHandler> h;
    return h;
}

void AssetManager::addFileHandler(const std::string& extension, FileHandler handler) {
    // Lower-cased to match the lookup in loadFile; registering an extension again replaces its
    // handler.
    handlers()[lower(extension)] = std::move(handler);
}

fs::path AssetManager::applicationDir() {
    // SDL hands over a string that the caller must free, or null when it cannot tell, in which
    // case the working directory serves.
    char* base = SDL_GetBasePath();
    fs::path p = base ? fs::path(base) : fs::current_path();
    SDL_free(base);
    return p;
}

void AssetManager::enqueue(const std::string& folder) {
    fs::path dir = folder;
    std::error_code ec;
    if (dir.is_relative()) {
        // beside the binary in a build tree; in the shared data folder once installed
        fs::path beside = applicationDir() / dir;
        fs::path installed = (applicationDir() / build::kDataFromBinary / dir).lexically_normal();
        // The installed folder is taken only when it exists and the one beside the binary does
        // not. If both are missing, the warning below names the one beside the binary.
        dir = fs::is_directory(beside, ec) || !fs::is_directory(installed, ec) ? beside : installed;
    }
    if (!fs::is_directory(dir, ec)) {
        Log::warning("assets: the folder " + dir.string() + " is missing; nothing is loaded from it");
        return;
    }
    std::vector<fs::path> files;
    // Subfolders are not entered; each needs its own enqueue.
    for (auto& e : fs::directory_iterator(dir, ec))
        if (e.is_regular_file()) files.push_back(e.path());
    // Pictures first (font pages among them), then everything else, each in name order.
    std::sort(files.begin(), files.end(), [](const fs::path& a, const fs::path& b) {
        bool pa = lower(a.extension().string()) == ".png", pb = lower(b.extension().string()) == ".png";
        if (pa != pb) return pa;
        return a.filename() < b.filename();
    });
    // The empty future marks a picture whose decoding has not started.
    for (auto& f : files) pending_.push_back({f, {}});
    total_ += files.size();
    if (verbose_) Log::info("assets: queued " + std::to_string(files.size()) + " files of " + dir.string());
}

// Counts the first kDecodesAhead pictures in the queue whether or not they have started. With a, b
// and c queued, the first call starts a and b; once a is taken, the next call leaves b alone and
// starts c. The task copies its path because queue entries move when the front is erased.
void AssetManager::decodeAhead() {
    int started = 0;
    for (auto& file : pending_) {
        if (lower(file.path.extension().string()) != ".png") continue;
        if (++started > kDecodesAhead) break;
        if (!file.decoded.valid())
            file.decoded = std::async(kDecodeLaunch, [path = file.path] {
                               return loadPngFile(path.string());
                           });
    }
}

void AssetManager::loadQueue(Juggler& juggler, std::function<void(float)> onProgress) {
    loading_ = true;
    decodeAhead();
    juggler.add(std::make_shared<Loader>(*this, std::move(onProgress)));
}

void AssetManager::loadFile(Pending& file) {
    const fs::path& path = file.path;
    std::string ext = lower(path.extension().string());
    std::string name = path.stem().string();
    if (verbose_) Log::info("assets: loading " + path.string());
    if (ext == ".png") {
        // A broken picture beside the application is a broken install: the caller reports it.
        // A broken picture's error (naming the file) comes out of the decoding here.
        PixelData pixels = file.decoded.valid() ? file.decoded.get() : loadPngFile(path.string());
        file.decoded = {};
        // Read out beforehand because pixels is moved from in the call below, where the order of
        // evaluating arguments is unspecified.
        int w = pixels.width, h = pixels.height;
        auto texture = Texture::fromSource(
            w, h, [source = path.string()] { return loadPngFile(source); },
            folderScale(path.parent_path(), scaleFactor_), path.string(), std::move(pixels));
        // The decoded pixels go with the upload. The manager keeps its pictures for the whole
        // run, so their GL copies go whenever no screen draws them (see RootTexture).
        texture->root().setReleasedWhenUnused(true);
        texture->root().uploadIfPossible();
        textures_[name] = std::move(texture);
    } else if (ext == ".wav" || ext == ".ogg" || ext == ".mp3") {
        std::ifstream f(path, std::ios::binary);
        // Sounds share one map whatever their format: with "hit.ogg" and "hit.wav" in one folder,
        // name order loads the wav last and it is kept.
        sounds_[name] = std::vector<std::uint8_t>(std::istreambuf_iterator<char>(f), {});
    }
    // Runs for every extension, so a handler for ".png" is called too, after its texture is
    // stored.
    auto it = handlers().find(ext);
    if (it != handlers().end() && it->second) it->second(name, path);
}

TexturePtr AssetManager::getTexture(const std::string& name) const {
    auto it = textures_.find(name);
    return it == textures_.end() ? nullptr : it->second;
}

// Searching only at position 0 makes rfind a prefix test; an empty prefix matches every name. The
// map yields the names sorted.
std::vector<std::string> AssetManager::getTextureNames(const std::string& prefix) const {
    std::vector<std::string> out;
    for (auto& [n, t] : textures_)
        if (n.rfind(prefix, 0) == 0) out.push_back(n);
    return out;
}

// The pointer stays valid while other sounds are added, as map nodes do not move, but loading the
// same name again replaces the bytes behind it.
const std::vector<std::uint8_t>* AssetManager::getSound(const std::string& name) const {
    auto it = sounds_.find(name);
    return it == sounds_.end() ? nullptr : &it->second;
}

std::vector<std::string> AssetManager::getSoundNames() const {
    std::vector<std::string> out;
    for (auto& [n, s] : sounds_) out.push_back(n);
    return out;
}

}  // namespace engine
