#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/EventDispatcher.h"
#include "engine/render/Texture.h"

namespace engine {

class Juggler;

// Loads folders of assets beside the application, a few files a frame, reporting progress.
// Pictures become textures (a folder named "2x" gives scale factor 2) that are uploaded at once
// and read from their files again after a lost GL context or when drawn again after no screen
// drew them for a while (RootTexture::releaseUnused), so no decoded copy stays behind;
// sounds are kept as bytes, and other kinds go to handlers registered by extension (bitmap
// fonts, for instance).
class AssetManager : public EventDispatcher {
public:
    explicit AssetManager(float scaleFactor = 1, bool verbose = false);
    ~AssetManager() override;

    float scaleFactor() const { return scaleFactor_; }
    // Queues a folder; relative paths are resolved against the application's folder.
    void enqueue(const std::string& folder);
    std::size_t numQueuedFiles() const { return pending_.size(); }

    // Starts loading on `juggler`; `onProgress` gets a fraction from 0 to 1 once per frame and
    // always ends with exactly 1 (at once on the next frame when nothing is queued).
    void loadQueue(Juggler& juggler, std::function<void(float)> onProgress);
    bool isLoading() const { return loading_; }

    TexturePtr getTexture(const std::string& name) const;  // nullptr when unknown
    std::vector<std::string> getTextureNames(const std::string& prefix = {}) const;
    const std::vector<std::uint8_t>* getSound(const std::string& name) const;
    std::vector<std::string> getSoundNames() const;

    // A handler for files with an extension (lower case, with the dot: ".fnt"), called on the
    // frame thread with the file's name without extension and its full path.
    using FileHandler = std::function<void(const std::string& name, const std::filesystem::path& path)>;
    static void addFileHandler(const std::string& extension, FileHandler handler);

    // Files each frame.
    static constexpr int kFilesPerFrame = 4;
    // Pictures decoded ahead on worker threads; a few, since each may be many megabytes.
    static constexpr int kDecodesAhead = 2;
    // The folder of the running program.
    static std::filesystem::path applicationDir();

private:
    class Loader;
    struct Pending {
        std::filesystem::path path;
        // Pictures are decoded on worker threads a few files ahead of the frame thread, which
        // makes the textures in queue order.
        std::future<PixelData> decoded;
    };
    void loadFile(Pending& file);
    void decodeAhead();

    float scaleFactor_;
    bool verbose_;
    std::vector<Pending> pending_;
    std::size_t total_ = 0, done_ = 0;
    bool loading_ = false;
    std::map<std::string, TexturePtr> textures_;
    std::map<std::string, std::vector<std::uint8_t>> sounds_;
    static std::map<std::string, FileHandler>& handlers();
};

}  // namespace engine
