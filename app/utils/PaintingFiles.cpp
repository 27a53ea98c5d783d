/*
 * Keeps the paintings as PNG files: the current one, the kept ones under "kept" and small versions
 * under "thumbs". Public calls that change files post jobs to a queue, and one writer thread
 * carries them out in order; in a browser build post() does the work itself. Calls that read first
 * wait in finish() until the queue is empty and no job is running, so they see the result of what
 * was posted before. The queue, busy_, stopping_ and saves_ are shared between threads under
 * mutex_, which is released while a job touches the disk.
 */
#include "utils/PaintingFiles.h"

#include <fcntl.h>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <fstream>
#include <memory>
#include <system_error>

#ifndef __EMSCRIPTEN__
#include <zlib.h>
#endif

#include "settings/Settings.h"
#include "engine/core/Log.h"

namespace utils {

namespace fs = std::filesystem;
using engine::Log;

namespace {
constexpr const char* kCurrent = "current";
constexpr const char* kPng = ".png";

std::unique_ptr<PaintingFiles>& instance() {
    static std::unique_ptr<PaintingFiles> files;
    return files;
}
// The Settings::openings() count for which instance() was made; when the two differ, current()
// builds anew.
unsigned& instanceOpening() {
    static unsigned opening = 0;
    return opening;
}

// Flushes the folder's own entries: after a rename or removal, fsync on the file alone does not
// make the change of name last through a power cut.
bool syncFolder(const fs::path& folder) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return false;
    bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

// A page's files are in memory: the browser's database keeps the paintings, as it keeps the
// store beside them (web/store.js), after every change of the folder. Nothing to do elsewhere.
void keepInBrowser([[maybe_unused]] const fs::path& folder) {
#ifdef __EMSCRIPTEN__
    EM_ASM({ if (Module.keepFolder) Module.keepFolder(UTF8ToString($0), true); }, folder.c_str());
#endif
}

// True means the rename was done. Whether the folder could be flushed as well is not reported.
bool renameSynced(const fs::path& from, const fs::path& to) {
    std::error_code ec;
    fs::rename(from, to, ec);
    if (ec) return false;
    syncFolder(to.parent_path());
    return true;
}
}  // namespace

PaintingFiles::PaintingFiles(fs::path folder) : folder_(std::move(folder)) {
#ifndef __EMSCRIPTEN__
    // Started in the body, when all members the thread uses are already constructed.
    writer_ = std::thread([this] { run(); });
#endif
}

// Drains the queue rather than dropping it: run() leaves its loop only when stopping_ is set and
// no job is left, so the join can take as long as the pending writes.
PaintingFiles::~PaintingFiles() {
    {
        // Set under the lock, so the writer cannot miss it between testing its condition and going
        // to sleep.
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    if (writer_.joinable()) writer_.join();
}

// Gives the object for the store now open, making it on first use. When another store has been
// opened the old object is destroyed, so a reference from an earlier call must not be held on to.
PaintingFiles& PaintingFiles::current() {
    auto& files = instance();
    // Each store has its paintings beside it.
    if (!files || instanceOpening() != Settings::openings()) {
        // The old writer finishes its queue in the old folder before the new one starts.
        files.reset();
        instanceOpening() = Settings::openings();
        files = std::make_unique<PaintingFiles>(
            Settings::store().filePath().parent_path() / "Paintings");
    }
    return *files;
}

// Waits for the queued jobs through the destructor. A later current() would make a new object.
void PaintingFiles::shutDown() { instance().reset(); }

// Does nothing when no object exists, rather than making one just to save.
void PaintingFiles::saveAllNow() {
    if (auto& files = instance()) files->saveEverythingNow();
}

fs::path PaintingFiles::currentPath() const { return folder_ / (std::string(kCurrent) + kPng); }
// The ending is appended, not set with replace_extension: names from newName() hold a dot before
// the milliseconds, and that part would be lost.
fs::path PaintingFiles::keptPath(const std::string& name) const {
    return folder_ / "kept" / (name + kPng);
}
fs::path PaintingFiles::thumbPath(const std::string& name) const {
    return folder_ / "thumbs" / (name + kPng);
}

// Adds a job at the end of the queue. Only the last entry is compared, so Save, Save becomes one
// job while Save, Keep, Save stays three: the Keep must find the picture saved before it.
void PaintingFiles::post(Job job) {
    {
        std::lock_guard lock(mutex_);
        // Only the newest picture of the chalkboard matters: a save not yet begun gives way.
        if (job.kind == Job::Save && !jobs_.empty() && jobs_.back().kind == Job::Save)
            jobs_.back() = std::move(job);
        else
            jobs_.push_back(std::move(job));
    }
#ifdef __EMSCRIPTEN__
    // A page has one thread: the job is done here and now.
    std::unique_lock lock(mutex_);
    while (!jobs_.empty()) {
        Job next = std::move(jobs_.front());
        jobs_.pop_front();
        lock.unlock();
        perform(next);
        lock.lock();
        if (next.kind == Job::Save) ++saves_;
    }
    lock.unlock();
    keepInBrowser(folder_);
#else
    wake_.notify_all();
#endif
}

// Empty pixels are dropped here, so they never replace a painting on disk. The alpha kind travels
// with the job because the conversion is left to perform().
void PaintingFiles::saveCurrent(engine::PixelData pixels, Alpha alpha) {
    if (pixels.empty()) return;
    post({Job::Save, std::move(pixels), {}, alpha});
}
// The name is made at the call, so it carries the time of keeping and not the time the writer gets
// to it.
void PaintingFiles::keepCurrent() { post({Job::Keep, {}, newName()}); }
void PaintingFiles::removeCurrent() { post({Job::RemoveCurrent, {}, {}}); }
void PaintingFiles::removeKept(const std::string& name) { post({Job::RemoveKept, {}, name}); }
void PaintingFiles::removeAll() { post({Job::RemoveAll, {}, {}}); }

// Blocks until the queue is empty and the job in hand is done. It must not be called from
// perform() on the writer thread, which would wait for itself.
void PaintingFiles::finish() {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return jobs_.empty() && !busy_; });
}

// Counts the Save jobs that have been run. One that gave way to a newer save in the queue is not
// counted.
int PaintingFiles::savesDone() const {
    std::lock_guard lock(mutex_);
    return saves_;
}

bool PaintingFiles::isWriting() const {
    std::lock_guard lock(mutex_);
    return busy_ || !jobs_.empty();
}

// The unsaved_ hook, if set, runs first, so a save it posts is waited for too.
void PaintingFiles::saveEverythingNow() {
    if (unsaved_) unsaved_();
    finish();
}

void PaintingFiles::run() {
    // Encoding a painting takes a good part of a core for a while: the frames come first, but
    // not so far first that a busy machine leaves the painting unwritten for seconds (at the
    // lowest priority a loaded machine kept it waiting past a kill one second later).
#ifndef __EMSCRIPTEN__
    setpriority(PRIO_PROCESS, static_cast<id_t>(::syscall(SYS_gettid)), 5);
#endif
    std::unique_lock lock(mutex_);
    for (;;) {
        // Tested again at each wake-up, as a condition variable may wake without a notice.
        wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
        if (jobs_.empty()) break;  // stopping, with nothing left to do
        Job job = std::move(jobs_.front());
        jobs_.pop_front();
        // Set before the lock is released: the queue may be empty now, and without this finish()
        // would return while the job is still being written.
        busy_ = true;
        lock.unlock();
        perform(job);
        lock.lock();
        busy_ = false;
        if (job.kind == Job::Save) ++saves_;
        if (jobs_.empty()) idle_.notify_all();
    }
    idle_.notify_all();
}

// Does one job on the disk, without holding mutex_. Most file errors go into ec and are passed
// over; a failed write, encoding or keeping is logged.
void PaintingFiles::perform(Job& job) {
    std::error_code ec;
    // Made again for each job, since RemoveAll deletes both folders.
    fs::create_directories(folder_ / "kept", ec);
    fs::create_directories(folder_ / "thumbs", ec);
    switch (job.kind) {
    case Job::Save: {
        if (job.alpha == Alpha::Premultiplied) engine::unpremultiply(job.pixels);
        // The small picture first: a painting on disk always has its own beside it.
        auto thumb = encode(shrink(job.pixels, kThumbWidth, kThumbHeight));
        // Both pictures are encoded before either is written, so a painting that fails to encode
        // leaves the earlier files untouched.
        auto png = encode(job.pixels);
        if (png.empty()) {
            Log::warning("the painting could not be encoded");
            return;
        }
        writeAtomically(thumbPath(kCurrent), thumb);
        writeAtomically(currentPath(), png);
        break;
    }
    case Job::Keep: {
        // Nothing to keep, for example when the current painting was already moved away by an
        // earlier Keep.
        if (!fs::exists(currentPath())) return;
        std::string name = job.name;
        // A taken name gets a number: "a" becomes "a-2", then "a-3".
        for (int n = 2; fs::exists(keptPath(name)); ++n) name = job.name + "-" + std::to_string(n);
        renameSynced(thumbPath(kCurrent), thumbPath(name));
        // The painting is moved, not copied, so afterwards there is no current one.
        if (!renameSynced(currentPath(), keptPath(name)))
            Log::warning("the painting could not be kept in " + keptPath(name).string());
        // Runs after the move, so the painting just kept counts towards the limit.
        prune();
        break;
    }
    case Job::RemoveCurrent:
        // A file that is not there is no error to fs::remove, so removing twice does no harm.
        fs::remove(currentPath(), ec);
        fs::remove(thumbPath(kCurrent), ec);
        syncFolder(folder_);
        break;
    case Job::RemoveKept:
        // Only names the gallery made: nothing outside the folder is ever touched.
        if (job.name.empty() || job.name.find('/') != std::string::npos || job.name[0] == '.')
            return;
        fs::remove(keptPath(job.name), ec);
        fs::remove(thumbPath(job.name), ec);
        syncFolder(folder_ / "kept");
        break;
    case Job::RemoveAll:
        // The current painting's small picture lies in "thumbs" as well and goes with it.
        for (const char* sub : {"kept", "thumbs"}) fs::remove_all(folder_ / sub, ec);
        fs::remove(currentPath(), ec);
        fs::remove(folder_ / "current.damaged.png", ec);
        syncFolder(folder_);
        break;
    }
}

// Removes the oldest paintings beyond kMaxKept. It uses listKept() because kept() would call
// finish() on the writer thread.
void PaintingFiles::prune() {
    std::vector<std::string> names = listKept();
    // The list is newest first, so everything from index kMaxKept on is the oldest part.
    for (std::size_t i = kMaxKept; i < names.size(); ++i) {
        std::error_code ec;
        fs::remove(keptPath(names[i]), ec);
        fs::remove(thumbPath(names[i]), ec);
    }
}

std::vector<std::string> PaintingFiles::kept() {
    finish();
    return listKept();
}

std::vector<std::string> PaintingFiles::listKept() const {
    std::vector<std::string> names;
    std::error_code ec;
    // A missing folder sets ec and gives an empty list; an error on the way ends the walk with the
    // names found so far.
    for (fs::directory_iterator it(folder_ / "kept", ec), end; !ec && it != end; it.increment(ec)) {
        const fs::path& p = it->path();
        // A leftover "x.png.tmp" has the extension ".tmp" and is skipped. stem() cuts only the
        // last ending, so the milliseconds in a name stay.
        if (p.extension() == kPng && it->is_regular_file(ec)) names.push_back(p.stem().string());
    }
    // Names from newName() begin with the date, largest unit first, so descending text order puts
    // the newest first.
    std::sort(names.begin(), names.end(), std::greater<>());
    return names;
}

std::string PaintingFiles::newName() {
    using namespace std::chrono;
    // Names made one after another sort in that order, even within one millisecond.
    static std::int64_t last = 0;
    std::int64_t ms = duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
    // Each name is at least one millisecond past the last: after 1000, a clock reading of 1000, or
    // of 990 when set back, gives 1001.
    ms = last = std::max(ms, last + 1);
    std::time_t t = static_cast<std::time_t>(ms / 1000);
    std::tm tm{};
    localtime_r(&t, &tm);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H-%M-%S", &tm);
    char out[48];
    // Padded to three digits, or ".9" would sort after ".10".
    std::snprintf(out, sizeof out, "%s.%03d", text, static_cast<int>(ms % 1000));
    return out;
}

// Writes a temporary file, flushes it and renames it over the target, so a reader finds the old
// contents or the new, not half of them. On failure the temporary file is removed and the target
// keeps what it had.
bool PaintingFiles::writeAtomically(const fs::path& path, std::span<const std::uint8_t> bytes) {
    // In the same folder as the target, because a rename cannot cross file systems.
    const fs::path temp = path.string() + ".tmp";
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    bool ok = fd >= 0;
    std::size_t done = 0;
    while (ok && done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        // Interrupted by a signal before anything was written: the same bytes are tried again.
        if (n < 0 && errno == EINTR) continue;
        ok = n > 0;
        // write() may take fewer bytes than asked; the loop goes on from there.
        if (ok) done += static_cast<std::size_t>(n);
    }
    // The bytes are on the disk before the name points at them.
    if (ok) ok = ::fsync(fd) == 0;
    // A late write error may be reported only by close(), so its result counts as well.
    if (fd >= 0 && ::close(fd) != 0) ok = false;
    if (ok) ok = renameSynced(temp, path);
    if (!ok) {
        std::error_code ec;
        fs::remove(temp, ec);
        Log::warning("could not write " + path.string());
    }
    return ok;
}

// Packs the picture as a PNG strip by strip, yielding the processor between strips. Gives an empty
// vector for an empty picture or when packing fails.
std::vector<std::uint8_t> PaintingFiles::encode(const engine::PixelData& pixels) {
    if (pixels.empty()) return {};
#ifdef __EMSCRIPTEN__
    // The page has no zlib of its own.
    return engine::encodePng(pixels);
#else
    const std::size_t rowBytes = std::size_t(pixels.width) * 4;
    // A strip takes well under a millisecond to pack.
    constexpr int kStripRows = 16;
    z_stream z{};
    if (deflateInit(&z, Z_BEST_SPEED) != Z_OK) return {};
    // Room for the worst case of all rows, each with its filter byte, so the output never has to
    // grow between strips.
    std::vector<std::uint8_t> packed(deflateBound(&z, uLong((rowBytes + 1) * pixels.height)));
    std::vector<std::uint8_t> rows((rowBytes + 1) * kStripRows);
    z.next_out = packed.data();
    z.avail_out = uInt(packed.size());
    bool ok = true;
    for (int y0 = 0; y0 < pixels.height && ok; y0 += kStripRows) {
        const int count = std::min(kStripRows, pixels.height - y0);
        for (int r = 0; r < count; ++r) {
            // Filter "sub": each byte less the same byte of the pixel to its left.
            const std::uint8_t* in = &pixels.rgba[std::size_t(y0 + r) * rowBytes];
            std::uint8_t* out = &rows[std::size_t(r) * (rowBytes + 1)];
            // Each PNG row begins with its filter type; 1 stands for "sub".
            out[0] = 1;
            std::copy(in, in + 4, out + 1);
            // Taken from the unfiltered input and wrapped at 256: 13 after 10 gives 3, and 5 after
            // 10 gives 251. The first pixel has no left neighbour and was copied as it is.
            for (std::size_t i = 4; i < rowBytes; ++i) out[1 + i] = std::uint8_t(in[i] - in[i - 4]);
        }
        z.next_in = rows.data();
        z.avail_in = uInt(std::size_t(count) * (rowBytes + 1));
        // With 40 rows the strips are 16, 16 and 8, and only the third closes the stream.
        const bool last = y0 + count >= pixels.height;
        const int result = deflate(&z, last ? Z_FINISH : Z_NO_FLUSH);
        ok = last ? result == Z_STREAM_END : result == Z_OK;
        if (!last) std::this_thread::yield();
    }
    const std::size_t packedSize = z.total_out;
    deflateEnd(&z);
    if (!ok) return {};
    return engine::pngOfDeflatedRows(pixels.width, pixels.height, packed.data(), packedSize);
#endif
}

// Scales to w by h by averaging the box of source pixels under each target pixel. The proportions
// are not kept; the caller chooses a fitting size.
engine::PixelData PaintingFiles::shrink(const engine::PixelData& pixels, int w, int h) {
    if (pixels.empty() || w <= 0 || h <= 0) return {};
    engine::PixelData out(w, h);
    for (int y = 0; y < h; ++y) {
        // Five rows shrunk to two give the boxes 0 to 2 and 2 to 5, end excluded, with no gap or
        // overlap. The max keeps at least one row when the source is smaller than the target.
        const int y0 = y * pixels.height / h, y1 = std::max(y0 + 1, (y + 1) * pixels.height / h);
        for (int x = 0; x < w; ++x) {
            const int x0 = x * pixels.width / w, x1 = std::max(x0 + 1, (x + 1) * pixels.width / w);
            // Colours weighted by their alpha, so a transparent pixel adds no dark fringe.
            std::uint64_t r = 0, g = 0, b = 0, a = 0, n = 0;
            for (int sy = y0; sy < y1; ++sy)
                for (int sx = x0; sx < x1; ++sx) {
                    const std::uint8_t* p = &pixels.rgba[(std::size_t(sy) * pixels.width + sx) * 4];
                    r += p[0] * p[3];
                    g += p[1] * p[3];
                    b += p[2] * p[3];
                    a += p[3];
                    ++n;
                }
            std::uint8_t* q = &out.rgba[(std::size_t(y) * w + x) * 4];
            // An opaque pixel of red 200 beside a transparent one gives 200 * 255 / 255 = 200 with
            // alpha 255 / 2 = 127. When the whole box is transparent the sum is 0 and must not
            // divide.
            if (a) {
                q[0] = std::uint8_t(r / a);
                q[1] = std::uint8_t(g / a);
                q[2] = std::uint8_t(b / a);
            }
            q[3] = std::uint8_t(a / n);
        }
    }
    return out;
}

// Reads and checks one PNG. A file that cannot be opened leaves the state as Loaded begins; one
// that opens but fails a check or the decoder is Damaged.
PaintingFiles::Loaded PaintingFiles::readPainting(const fs::path& path) {
    Loaded out;
    std::ifstream in(path, std::ios::binary);
    if (!in) return out;
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
    // Set ahead of the checks, so every early way out below reports damage.
    out.state = Read::Damaged;
    try {
        // The size is checked before the pixels are decoded, so an oversized picture is refused
        // early. For the shape, 1921 by 1080 differs by 9 and passes, 1922 by 1080 differs by 18
        // and does not.
        auto [w, h] = engine::pngSize(bytes.data(), bytes.size(), path.string());
        // 16:9 within a pixel, as every canvas is.
        if (w <= 0 || h <= 0 || w > kMaxSide || h > kMaxSide || std::abs(w * 9 - h * 16) > 16)
            return out;
        out.pixels = engine::decodePng(bytes.data(), bytes.size(), path.string());
        out.state = Read::Ok;
    } catch (const std::runtime_error&) {
        out.pixels = {};
    }
    return out;
}

// Loads the current painting and moves a damaged one aside, so the next load does not meet it
// again. The caller still gets the Damaged state this once.
PaintingFiles::Loaded PaintingFiles::loadCurrent() {
    finish();
    Loaded out = readPainting(currentPath());
    if (out.state == Read::Damaged) {
        Log::warning("the saved painting " + currentPath().string() +
                     " is damaged: the chalkboard starts clean");
        std::error_code ec;
        // Only one damaged file is kept: the rename replaces an earlier one.
        fs::rename(currentPath(), folder_ / "current.damaged.png", ec);
        fs::remove(thumbPath(kCurrent), ec);
        // or the damaged file would come back with every visit
        keepInBrowser(folder_);
    }
    return out;
}

PaintingFiles::Loaded PaintingFiles::loadKept(const std::string& name) {
    finish();
    return readPainting(keptPath(name));
}

// Prefers the stored small picture. If that is missing or does not decode, one is made from the
// full painting, but not written back.
PaintingFiles::Loaded PaintingFiles::loadThumb(const std::string& name) {
    finish();
    Loaded thumb;
    std::ifstream in(thumbPath(name), std::ios::binary);
    if (in) {
        std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
        try {
            thumb.pixels = engine::decodePng(bytes.data(), bytes.size(), thumbPath(name).string());
            thumb.state = Read::Ok;
            return thumb;
        } catch (const std::runtime_error&) {
        }
    }
    Loaded full = readPainting(name == kCurrentName ? currentPath() : keptPath(name));
    // Without a readable painting either, the caller gets the painting's own state.
    if (full.state != Read::Ok) return full;
    thumb.state = Read::Ok;
    thumb.pixels = shrink(full.pixels, kThumbWidth, kThumbHeight);
    return thumb;
}

// Lays the painting over the board and returns an opaque picture of the painting's size. If either
// is empty the painting comes back unchanged, its transparency included.
engine::PixelData PaintingFiles::onChalkboard(const engine::PixelData& painting,
                                              const engine::PixelData& board) {
    if (painting.empty() || board.empty()) return painting;
    engine::PixelData out(painting.width, painting.height);
    for (int y = 0; y < painting.height; ++y) {
        // The nearest board row at or before this place: with 1080 painting rows on 540 board
        // rows, row 1079 takes row 539.
        const int by = y * board.height / painting.height;
        for (int x = 0; x < painting.width; ++x) {
            const int bx = x * board.width / painting.width;
            const std::uint8_t* p = &painting.rgba[(std::size_t(y) * painting.width + x) * 4];
            const std::uint8_t* b = &board.rgba[(std::size_t(by) * board.width + bx) * 4];
            std::uint8_t* q = &out.rgba[(std::size_t(y) * painting.width + x) * 4];
            const int a = p[3];
            // Adding 127 rounds to the nearest: 200 over 100 at alpha 129 is 38400 / 255 = 150.6
            // and gives 151, where plain division would give 150.
            for (int k = 0; k < 3; ++k) q[k] = std::uint8_t((p[k] * a + b[k] * (255 - a) + 127) / 255);
            q[3] = 255;
        }
    }
    return out;
}

// Asks the desktop's xdg-user-dir tool and takes its first line. An answer that is empty, not
// absolute or the home folder itself gives way to "Pictures" under HOME, or to an empty path when
// HOME is not set.
fs::path PaintingFiles::picturesFolder() {
    const char* home = std::getenv("HOME");
    const fs::path fallback = home && *home ? fs::path(home) / "Pictures" : fs::path();
    std::string answer;
    if (FILE* p = ::popen("xdg-user-dir PICTURES 2>/dev/null", "r")) {
        char line[4096];
        if (std::fgets(line, sizeof line, p)) answer = line;
        ::pclose(p);
    }
    while (!answer.empty() && (answer.back() == '\n' || answer.back() == '\r')) answer.pop_back();
    // Without a pictures folder of its own the tool names the home folder itself.
    if (answer.empty() || answer[0] != '/' || (home && fs::path(answer) == fs::path(home)))
        return fallback;
    return answer;
}

// Writes the painting, laid on the board, as a new picture outside the paintings folder. Returns
// its path, or nothing when any needed step fails; a browser build returns just the file name.
std::optional<fs::path> PaintingFiles::exportPainting(const std::string& name,
                                                      const engine::PixelData& board) {
    const bool current = name == kCurrentName;
    finish();
    Loaded loaded = readPainting(current ? currentPath() : keptPath(name));
    if (loaded.state != Read::Ok) return std::nullopt;
#ifdef __EMSCRIPTEN__
    // A page's files are in memory, out of the parent's reach: the picture is offered as a
    // download instead (web/page.js), under the name it would have had in the pictures folder.
    const fs::path folder = "/tmp";
#else
    const fs::path folder = picturesFolder();
#endif
    if (folder.empty()) return std::nullopt;
    std::error_code ec;
    fs::create_directories(folder, ec);
    // The current painting has no name of its own yet, so it gets one from the present time.
    const std::string stem = "Plimsy Painting " + (current ? newName() : name);
    fs::path path = folder / (stem + kPng);
    // An earlier export is not overwritten: the second of the same name ends in " (2)".
    for (int n = 2; fs::exists(path); ++n) path = folder / (stem + " (" + std::to_string(n) + ")" + kPng);
    auto png = engine::encodePng(onChalkboard(loaded.pixels, board));
    if (png.empty() || !writeAtomically(path, png)) return std::nullopt;
#ifdef __EMSCRIPTEN__
    const bool offered = EM_ASM_INT({ return Module.offerDownload ? Module.offerDownload(UTF8ToString($0)) : 0; },
                                    path.c_str());
    // The file in memory served only the download and goes whether or not it was offered.
    fs::remove(path, ec);
    if (!offered) return std::nullopt;
    return path.filename();
#else
    return path;
#endif
}

}  // namespace utils
