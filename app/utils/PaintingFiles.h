#pragma once
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <thread>
#include <vector>

#include "engine/render/Texture.h"

namespace utils {

// The child's paintings on disk: the one on the chalkboard now and the ones kept for the
// parent's gallery, each a PNG with a small picture of it beside it. Writing happens on a thread
// of its own, one job after another in the order asked, so a frame never waits for the disk;
// every file is written whole under a temporary name, synced and then renamed over the old one,
// so a crash at any moment leaves the old file or the new one, never half of one.
class PaintingFiles {
  public:
    // The gallery holds at most this many; keeping one more lets the oldest go.
    static constexpr std::size_t kMaxKept = 100;
    static constexpr int kThumbWidth = 192, kThumbHeight = 108;
    // Paintings larger than this are not read (no sensible screen makes one).
    static constexpr int kMaxSide = 8192;

    explicit PaintingFiles(std::filesystem::path folder);
    // Finishes every job asked for, then the writer ends.
    ~PaintingFiles();
    PaintingFiles(const PaintingFiles&) = delete;
    PaintingFiles& operator=(const PaintingFiles&) = delete;

    // The files of the store open now (its folder's "Paintings"); made again when another store
    // is opened.
    static PaintingFiles& current();
    // Every job done and the writer gone (at the end of the run).
    static void shutDown();
    // saveEverythingNow of the files in use, if any are.
    static void saveAllNow();

    const std::filesystem::path& folder() const { return folder_; }
    std::filesystem::path currentPath() const;
    std::filesystem::path keptPath(const std::string& name) const;
    std::filesystem::path thumbPath(const std::string& name) const;

    // --- jobs, done in order on the writer ---
    // The painting on the chalkboard; a save still waiting is replaced by this one. Pixels
    // straight from the GPU (colours premultiplied by alpha) are converted on the writer.
    enum class Alpha { Straight, Premultiplied };
    void saveCurrent(engine::PixelData pixels, Alpha alpha = Alpha::Straight);
    // The painting on the chalkboard joins the gallery (the oldest going past the limit), and
    // the chalkboard has none.
    void keepCurrent();
    void removeCurrent();
    void removeKept(const std::string& name);
    // Every painting, the one on the chalkboard and the gallery's, with their small pictures.
    void removeAll();
    // Waits until every job asked for so far is done.
    void finish();
    // Saves finished since the files were opened (tests, benchmarks).
    int savesDone() const;
    // Whether a job is waiting or being done.
    bool isWriting() const;

    // Someone with unsaved paint: called by saveEverythingNow before it waits for the writer.
    void setUnsavedWork(std::function<void()> saveNow) { unsaved_ = std::move(saveNow); }
    // The app may end or stay away: every painting reaches the disk before this returns.
    void saveEverythingNow();

    // --- reading, on the frame thread (after the jobs asked for are done) ---
    enum class Read { Missing, Ok, Damaged };
    struct Loaded {
        Read state = Read::Missing;
        engine::PixelData pixels;
    };
    // The painting on the chalkboard. A file that is not a whole PNG of a painting's shape is
    // moved aside as "current.damaged.png" and reads as Damaged, with a warning in the log.
    Loaded loadCurrent();
    // The kept paintings' names, newest first.
    std::vector<std::string> kept();
    Loaded loadKept(const std::string& name);
    // The small picture of a kept painting (made from the painting when it is missing).
    Loaded loadThumb(const std::string& name);

    // --- for the parent ---
    // The name the gallery gives the painting on the chalkboard.
    static constexpr const char* kCurrentName = "current";
    // The painting as it shows, on `board` (the chalkboard picture, stretched to its size).
    static engine::PixelData onChalkboard(const engine::PixelData& painting,
                                          const engine::PixelData& board);
    // The desktop's pictures folder: what `xdg-user-dir PICTURES` names, else ~/Pictures.
    static std::filesystem::path picturesFolder();
    // Writes the painting `name` (a kept one, or kCurrentName) as it shows on `board` into the
    // pictures folder; the file's path, or nothing (logged) when it could not be written.
    std::optional<std::filesystem::path> exportPainting(const std::string& name,
                                                        const engine::PixelData& board);

    // A new kept name for a painting set aside now: later names sort after earlier ones.
    static std::string newName();
    // Writes `bytes` to `path` whole or not at all: temporary file, sync, rename, sync of the
    // folder. False (logged) when the disk refused.
    static bool writeAtomically(const std::filesystem::path& path,
                                std::span<const std::uint8_t> bytes);
    // A painting reduced to `w` x `h` (each pixel the mean of the ones it covers).
    static engine::PixelData shrink(const engine::PixelData& pixels, int w, int h);
    // Reads a PNG with the shape of a painting (16:9, not larger than kMaxSide).
    static Loaded readPainting(const std::filesystem::path& path);
    // A PNG of `pixels` made for speed rather than size: the quickest deflate, each row told
    // against its left neighbour, a strip of rows at a time with the processor offered to the
    // frame's threads between strips. Empty when it could not be made.
    static std::vector<std::uint8_t> encode(const engine::PixelData& pixels);

  private:
    struct Job {
        enum Kind { Save, Keep, RemoveCurrent, RemoveKept, RemoveAll } kind;
        engine::PixelData pixels;
        std::string name;
        Alpha alpha = Alpha::Straight;
    };
    void post(Job job);
    void run();
    void perform(Job& job);
    void prune();
    std::vector<std::string> listKept() const;

    std::filesystem::path folder_;
    std::function<void()> unsaved_;
    mutable std::mutex mutex_;
    std::condition_variable wake_, idle_;
    std::deque<Job> jobs_;
    bool busy_ = false, stopping_ = false;
    int saves_ = 0;
    std::thread writer_;
};

}  // namespace utils
